#pragma once
// Checks what the player sees of the UI at the current screen size, in the drawing order: on the
// top layer (the last open panel, or everything when none is open) no visible text or button
// overlaps another, unless one holds the other; every button and slider lies wholly inside the
// screen and its safe area; on a phone every one is at least a fingertip wide and high; and
// every text fits its box. Widgets wholly off the screen count as put away (a panel slid out);
// widgets marked FollowsWorld are the game's to place, not the layout's.
#include <string>
#include <vector>

#include "engine/ui/rect.h"

namespace rp {

class Font;
class Runtime;

struct LayoutFinding {
  std::string kind;  // "overlap", "outside", "small", "overflow"
  std::string path;
  std::string detail;
};

struct LayoutScreen {
  bool phone = false;  // touch screen: fingertip sizes and the safe area apply
  // Insets of the safe area from the screen's edges, in screen units (CSS pixels).
  float left = 0, right = 0, top = 0, bottom = 0;
};

// The safe area a phone's browser reserves, for a screen of this size.
LayoutScreen phoneScreen(Vec2 screen);

constexpr float kFingertip = 44;  // screen units (CSS pixels) a touch target needs each way

std::vector<LayoutFinding> checkLayout(const Runtime& rt, const Font& font,
                                       const LayoutScreen& screen);

// The `layout` probe: the findings on the screen as it is now, each as "KIND PATH: DETAIL", a
// phone's rules applying on a phone platform. The font is read on the first look.
std::vector<std::string> layoutProbe(Runtime& rt);

}  // namespace rp
