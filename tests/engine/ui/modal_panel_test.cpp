// An open modal panel draws above everything outside it and stops every press that misses it;
// panels stack in the order they opened, and the drawing order is the order presses are taken.
#include "engine/ui/modal_panel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/draw_order.h"
#include "engine/ui/event_system.h"
#include "tests/engine/ui/ui_test_support.h"

namespace rp::testing {
namespace {

using Heard = std::vector<std::string>;

class ModalPanels : public UiTest {
 protected:
  // A panel in the middle of the canvas, shut until opened.
  GameObject& panel(const std::string& name, Vec2 min) {
    GameObject& p = image(name, nullptr, min, {300, 200}).gameObject();
    p.addComponent<ModalPanel>();
    p.setActive(false);
    return p;
  }
  size_t drawnAt(const GameObject& object) {
    auto order = uiDrawOrder(rt);
    auto it = std::find_if(order.begin(), order.end(),
                           [&](const DrawItem& d) { return d.object == &object && !d.backdrop; });
    EXPECT_NE(it, order.end()) << object.path() << " is not drawn";
    return size_t(it - order.begin());
  }
  void click(GameObject& widget) {
    EventSystem::of(rt).clickWidget(widget);
    frame();
  }
};

TEST_F(ModalPanels, AnOpenPanelStopsPressesOutsideItAndTakesThoseInsideIt) {
  Button& under = button("Under", nullptr, {900, 50}, {200, 80});  // beside the panel
  GameObject& settings = panel("Settings", {400, 300});
  Button& close = button("Close", &settings, {50, 20}, {200, 60});
  settings.setActive(true);
  frame();
  click(under.gameObject());
  click(close.gameObject());
  EXPECT_EQ(heard(), (Heard{"Close press", "Close release", "Close click"}));
  settings.setActive(false);
  frame();
  click(under.gameObject());
  EXPECT_EQ(heard().back(), "Under click");
}

TEST_F(ModalPanels, APanelOpenedLaterDrawsAndTakesPressesAboveOneOpenedEarlier) {
  GameObject& later = panel("Later", {400, 300});  // first in the hierarchy
  GameObject& earlier = panel("Earlier", {400, 300});
  Button& laterButton = button("LaterButton", &later, {50, 20}, {200, 60});
  button("EarlierButton", &earlier, {50, 20}, {200, 60});
  earlier.setActive(true);
  frame();
  later.setActive(true);
  frame();
  EXPECT_GT(drawnAt(later), drawnAt(earlier));
  click(laterButton.gameObject());
  EXPECT_EQ(heard().front(), "LaterButton press");
}

TEST_F(ModalPanels, PanelsOpenedInOneFrameKeepTheirHierarchyOrder) {
  GameObject& complete = panel("Complete", {400, 300});
  GameObject& rate = panel("Rate", {400, 300});
  rate.setActive(true);  // opened first, but in the same frame and later in the hierarchy
  complete.setActive(true);
  frame();
  EXPECT_GT(drawnAt(rate), drawnAt(complete));
}

TEST_F(ModalPanels, NoticesOnLaterCanvasesNeverDrawOverAnOpenPanel) {
  GameObject& pause = panel("Pause", {400, 300});
  GameObject& notices = rt.createObject("NoticeCanvas");
  notices.addComponent<Canvas>().sortingOrder = 5;
  GameObject& notice = placed("Notice", &notices, {300, 400}, {600, 80});
  notice.addComponent<Image>().raycastTarget = false;
  EXPECT_GT(drawnAt(notice), drawnAt(canvas));
  pause.setActive(true);
  frame();
  EXPECT_GT(drawnAt(pause), drawnAt(notice));
}

}  // namespace
}  // namespace rp::testing
