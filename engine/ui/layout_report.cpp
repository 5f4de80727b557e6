/*
 * Walks the drawing order once, then compares pairs of widgets. layoutProbe picks the screen rules
 * from the platform and hands a cached font to checkLayout, which reports edges, sizes and text
 * overflow as it goes and collects rectangles for the overlap test at the end. Those rectangles
 * carry pointers into the drawing order, so that vector must stay unchanged until the findings are
 * made. Widget rectangles are in canvas units while insets and the fingertip size are in screen
 * units; the canvas scale factor converts between them.
 */
#include "engine/ui/layout_report.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/minimap_overlay.h"
#include "engine/render/font.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/follows_world.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace rp {
namespace {

constexpr float kSlack = 1;  // canvas units of touching that do not count as overlapping

struct Seen {
  const DrawItem* item;
  Rect rect;  // the text's ink, or the widget's rectangle
};

constexpr float kOpaque = 0.95f;

// A later opaque image over the whole of it hides it (a lock over a level's button, say).
bool coveredLater(const std::vector<DrawItem>& order, const DrawItem* item, const Rect& rect) {
  // `item` must point into `order`, since the scan steps from it to the vector's end. Items on
  // other canvases are passed over, as are backdrops.
  for (const DrawItem* later = item + 1; later != order.data() + order.size(); ++later) {
    if (later->backdrop || later->canvas != item->canvas) continue;
    auto* image = later->object->getComponent<Image>();
    if (image && image->enabled() && image->displayColor().a >= kOpaque &&
        later->rect.min.x <= rect.min.x && later->rect.min.y <= rect.min.y &&
        later->rect.max().x >= rect.max().x && later->rect.max().y >= rect.max().y)
      return true;
  }
  return false;
}

// Text made only of spaces and newlines, or faded to an alpha of 0.05 or less, counts as unseen.
bool visibleText(const Text& t) {
  return t.enabled() && !t.destroyed() && t.displayColor().a > 0.05f &&
         t.text.find_first_not_of(" \n") != std::string::npos;
}

const Selectable* interactiveOn(const GameObject& o) {
  if (auto* b = o.getComponent<Button>(); b && b->enabled()) return b;
  // A bar that only shows a value (the speed meter) is not for touching.
  if (auto* s = o.getComponent<Slider>(); s && s->enabled() && s->interactable) return s;
  return nullptr;
}

Rect inkOf(const Font& font, const Text& text, const Rect& box) {
  std::vector<GlyphQuad> quads;
  font.layout(text.text, float(text.fontSize), box, text.alignment, quads);
  // No glyphs give a zero-sized rectangle at the box's centre, which overlaps nothing, so the
  // sentinel bounds below never leak out.
  if (quads.empty()) return {box.center(), Vec2(0)};
  Vec2 lo(1e9f), hi(-1e9f);
  for (const GlyphQuad& q : quads) {
    lo = glm::min(lo, q.min);
    hi = glm::max(hi, q.max);
  }
  return {lo, hi - lo};
}

// The shared span must exceed the slack on both axes: spans 0 to 100 and 99 to 200 share 1 unit
// and pass, while 98 to 200 shares 2 and counts. Separate rectangles give a negative span.
bool overlaps(const Rect& a, const Rect& b) {
  float w = std::min(a.max().x, b.max().x) - std::max(a.min.x, b.min.x);
  float h = std::min(a.max().y, b.max().y) - std::max(a.min.y, b.min.y);
  return w > kSlack && h > kSlack;
}

// The slack works outwards here, so an inner rectangle may stick out by up to one unit on each
// side.
bool inside(const Rect& inner, const Rect& outer) {
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.max().x <= outer.max().x + kSlack && inner.max().y <= outer.max().y + kSlack;
}

bool followsWorld(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o->getComponent<FollowsWorld>()) return true;
  return false;
}

// The walk starts at `inner` itself, so an object also holds itself.
bool holds(const GameObject& outer, const GameObject& inner) {
  for (const GameObject* o = &inner; o; o = o->parent())
    if (o == &outer) return true;
  return false;
}

std::string describe(const Rect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "[%.0f,%.0f %.0fx%.0f]", double(r.min.x), double(r.min.y),
                double(r.size.x), double(r.size.y));
  return text;
}

// What the player can reach: the last open panel and what it holds, or every widget.
std::vector<DrawItem>::const_iterator topLayer(const std::vector<DrawItem>& order) {
  // Searching from the back finds the last backdrop first; the layer starts just after it, which
  // may be the end when that panel drew nothing.
  for (auto it = order.end(); it != order.begin();) {
    --it;
    if (it->backdrop) return it + 1;
  }
  return order.begin();
}

}  // namespace

LayoutScreen phoneScreen(Vec2 screen) {
  LayoutScreen s;
  // A square screen takes the landscape insets, and the top inset stays 0 there.
  s.phone = true;
  // A notch and rounded corners on the long sides, the home bar along the bottom edge.
  if (screen.x >= screen.y) {
    s.left = s.right = 44;
    s.bottom = 21;
  } else {
    s.top = 47;
    s.bottom = 34;
  }
  return s;
}

std::vector<LayoutFinding> checkLayout(const Runtime& rt, const Font& font,
                                       const LayoutScreen& screen) {
  std::vector<LayoutFinding> findings;
  const std::vector<DrawItem> order = uiDrawOrder(rt);
  std::vector<Seen> seen;
  for (auto it = topLayer(order); it != order.end(); ++it) {
    if (it->backdrop) continue;
    const GameObject& o = *it->object;
    const float scale = it->canvas->scaleFactor();
    const Rect canvasRect = it->canvas->rect();
    // A widget showing one unit or less at the canvas's edge is also skipped, so it gets no
    // "outside" finding.
    if (!overlaps(it->rect, canvasRect)) continue;  // put away off the screen
    if (followsWorld(o)) continue;
    if (interactiveOn(o)) {
      seen.push_back({&*it, it->rect});
      // Insets are divided by the scale to reach canvas units. On a landscape phone at scale 2,
      // the left inset of 44 becomes 22 and the bottom 21 becomes 10.5, and the size shrinks by 44
      // across and 10.5 up.
      Rect safe{Vec2(screen.left, screen.bottom) / scale,
                canvasRect.size - Vec2(screen.left + screen.right, screen.top + screen.bottom) / scale};
      if (!inside(it->rect, safe))
        findings.push_back({"outside", o.path(), describe(it->rect) + " is not inside the " +
                                                     (screen.phone ? "safe area " : "screen ") +
                                                     describe(safe)});
      Vec2 onScreen = it->rect.size * scale;
      // Half a pixel is forgiven for rounding: a button 22 units wide at scale 2 is 44 pixels and
      // passes, one 20 units wide is 40 and is reported.
      if (screen.phone && (onScreen.x < kFingertip - 0.5f || onScreen.y < kFingertip - 0.5f)) {
        char size[64];
        std::snprintf(size, sizeof size, "%.0f x %.0f", double(onScreen.x), double(onScreen.y));
        findings.push_back({"small", o.path(),
                            std::string(size) + " screen pixels, under a fingertip's 44"});
      }
    }
    // The map is drawn over the widgets, so nothing may lie under it either.
    if (auto* map = o.getComponent<MinimapOverlay>(); map && map->enabled())
      seen.push_back({&*it, it->rect});
    // Text is entered by its ink, not its box, so a roomy box over a neighbour is no overlap
    // unless the glyphs touch it. A button that also has text on its own object enters twice.
    if (auto* t = o.getComponent<Text>(); t && visibleText(*t)) {
      Rect ink = inkOf(font, *t, it->rect);
      seen.push_back({&*it, ink});
      if (!inside(ink, it->rect))
        findings.push_back({"overflow", o.path(),
                            "\"" + t->text + "\" needs " + describe(ink) + ", its box is " +
                                describe(it->rect)});
    }
  }
  // Hidden entries leave only the overlap test; the findings already made about them above stay.
  std::vector<Seen> shown;
  for (const Seen& s : seen)
    if (!coveredLater(order, s.item, s.rect)) shown.push_back(s);
  seen.swap(shown);
  // Entries keep the drawing order, so the second of a pair is drawn later and is named as the one
  // covering the first.
  for (size_t i = 0; i < seen.size(); ++i) {
    for (size_t j = i + 1; j < seen.size(); ++j) {
      const GameObject& a = *seen[i].item->object;
      const GameObject& b = *seen[j].item->object;
      if (seen[i].item->canvas == seen[j].item->canvas && (holds(a, b) || holds(b, a))) continue;
      if (&a == &b) continue;  // a button's own label
      if (!overlaps(seen[i].rect, seen[j].rect)) continue;
      findings.push_back({"overlap", b.path(), "covers " + a.path() + " " +
                                                   describe(seen[i].rect) + " with " +
                                                   describe(seen[j].rect)});
    }
  }
  return findings;
}

namespace {

class LayoutFont : public Service {
 public:
  static LayoutFont& of(Runtime& rt) {
    // The service is kept even when loading fails, so the font is tried once per runtime and its
    // error stays for later probes.
    if (auto* f = rt.service<LayoutFont>()) return *f;
    auto& f = rt.addService(std::make_unique<LayoutFont>());
    if (!f.font.loadDefault(f.error)) rt.log().warn("layout: " + f.error);
    return f;
  }
  Font font;
  std::string error;
};

}  // namespace

std::vector<std::string> layoutProbe(Runtime& rt) {
  LayoutFont& f = LayoutFont::of(rt);
  // Without a font no text can be measured, so the error is returned as the only entry.
  if (!f.error.empty()) return {"font " + f.error};
  const Platform p = Device::of(rt).platform();
  LayoutScreen screen;
  // Other platforms keep zero insets, which makes the safe area the whole canvas.
  if (p == Platform::Android || p == Platform::IPhone) screen = phoneScreen(Input::of(rt).screenSize());
  std::vector<std::string> out;
  for (const LayoutFinding& finding : checkLayout(rt, f.font, screen))
    out.push_back(finding.kind + " " + finding.path + ": " + finding.detail);
  return out;
}

}  // namespace rp
