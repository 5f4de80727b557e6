/*
 * Flattens the active UI into one back-to-front list. findCanvases gathers the root canvases,
 * Collector walks each one's widgets into `base` and sets open panels aside, and uiDrawOrder sorts
 * the panels by opening time and appends them after all the base items.
 */
#include "engine/ui/draw_order.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/modal_panel.h"
#include "engine/ui/ui_layout.h"

namespace rp {
namespace {

struct OpenPanel {
  const ModalPanel* panel;
  std::vector<DrawItem> items;
};

// A panel that is switched off or destroyed yields null here; if its object is still active, it is
// then listed like an ordinary widget.
const ModalPanel* openPanelOn(const GameObject& object) {
  auto* m = object.getComponent<ModalPanel>();
  return m && m->isActiveAndEnabled() && !m->destroyed() ? m : nullptr;
}

class Collector {
 public:
  std::vector<DrawItem> base;
  std::vector<OpenPanel> panels;

  void canvas(const Canvas& c) {
    const GameObject& root = c.gameObject();
    WidgetLayout layout{c.rect(), UiMap{}};
    base.push_back({&c, const_cast<GameObject*>(&root), layout.rect});
    children(c, root, layout, base);
  }

 private:
  // Panels collect into their own lists; `out` is a reference into `base` or into a panel
  // entry, so a nested panel's list is appended first and the entry taken afterwards.
  void children(const Canvas& c, const GameObject& object, const WidgetLayout& layout,
                std::vector<DrawItem>& out) {
    for (const auto& child : object.children()) {
      // Skipping the child skips its whole subtree.
      if (!child->activeInHierarchy() || child->destroyed()) continue;
      WidgetLayout own = childLayout(layout, *child);
      if (const ModalPanel* panel = openPanelOn(*child)) {
        // The backdrop comes first and spans the canvas; the panel's own rectangle follows, then
        // its children.
        std::vector<DrawItem> items{{&c, child.get(), c.rect(), panel},
                                    {&c, child.get(), own.canvasRect(), nullptr}};
        children(c, *child, own, items);
        panels.push_back({panel, std::move(items)});
        continue;
      }
      out.push_back({&c, child.get(), own.canvasRect(), nullptr});
      children(c, *child, own, out);
    }
  }
};

void findCanvases(GameObject& object, std::vector<const Canvas*>& out) {
  if (!object.activeInHierarchy() || object.destroyed()) return;
  if (auto* c = object.getComponent<Canvas>(); c && c->enabled() && c->isRoot()) {
    out.push_back(c);
    return;  // canvases inside it are laid out as its widgets
  }
  for (auto& child : object.children()) findCanvases(*child, out);
}

}  // namespace

std::vector<DrawItem> uiDrawOrder(const Runtime& rt) {
  std::vector<const Canvas*> canvases;
  rt.forEachRoot([&](GameObject& root) { findCanvases(root, canvases); });
  // Stability keeps canvases of equal order as found: A, B and C with orders 0, 1 and 0 become A,
  // C, B.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  Collector collect;
  for (const Canvas* c : canvases) collect.canvas(*c);
  // Panels of all canvases are sorted together, so sortingOrder gives way to opening time: one
  // opened at 5 on a canvas of order 10 lies under one opened at 9 on a canvas of order 0.
  std::stable_sort(collect.panels.begin(), collect.panels.end(),
                   [](const OpenPanel& a, const OpenPanel& b) {
                     return a.panel->openedAt() < b.panel->openedAt();
                   });
  std::vector<DrawItem> order = std::move(collect.base);
  for (auto& p : collect.panels) order.insert(order.end(), p.items.begin(), p.items.end());
  return order;
}

}  // namespace rp
