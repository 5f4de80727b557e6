/*
 * Paints the device's own layers over a frame and turns a tap on the advert's close button into a
 * close request. Both public functions look their services up in the Runtime on each call, and a
 * service that is absent means nothing is drawn or routed. Drawing and tap routing take the
 * button's place from the same helper, so the button a player sees is the area that reacts.
 */
#include "engine/render/overlay_painter.h"

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/adverts.h"
#include "engine/platform/progress_files.h"
#include "engine/platform/share_sheet.h"
#include "engine/render/font.h"
#include "engine/render/ui_painter.h"
#include "engine/ui/rect.h"

namespace rp {
namespace {

const Color kShade{0.02f, 0.02f, 0.04f, 0.96f};
const Color kText{1, 1, 1, 1};
const Color kButton{0.85f, 0.85f, 0.85f, 0.95f};
const Color kNoticeBack{0.05f, 0.1f, 0.18f, 0.9f};

// The close button in window units, from its top-left placement in fractions of the screen.
Rect closeButtonRect(Vec2 window) {
  // The button's fractions count down from the top while window units count up from the bottom, so
  // offset and height are both subtracted to reach the lower edge. With a window 1000 high, an
  // offset of 0.05 and a height of 0.1 would put that edge at 850.
  const Vec2 size(AdCloseButton::kWidth * window.x, AdCloseButton::kHeight * window.y);
  const Vec2 min(AdCloseButton::kX * window.x,
                 window.y - (AdCloseButton::kY + AdCloseButton::kHeight) * window.y);
  return Rect{min, size};
}

void drawText(UiPainter& painter, const Font& font, GLuint fontTexture, const std::string& text,
              float size, const Rect& rect) {
  std::vector<GlyphQuad> glyphs;
  font.layout(text, size, rect, TextAnchor::MiddleCenter, glyphs);
  for (const GlyphQuad& g : glyphs)
    painter.quad(g.min, g.max, g.uvMin, g.uvMax, kText, fontTexture, UiPainter::Mode::Glyphs);
}

void drawAdvert(const AdOverlay& ad, UiPainter& painter, const Font& font, GLuint fontTexture,
                Vec2 window) {
  painter.fill(Vec2(0), window, kShade);
  const float big = window.y * 0.08f;
  const std::string line = ad.rewardEarned ? "Reward earned - close to go on"
                                           : "Advert - " + std::to_string(ad.countdown) + " s";
  drawText(painter, font, fontTexture, line, big,
           Rect{Vec2(0, window.y * 0.4f), Vec2(window.x, window.y * 0.2f)});
  const Rect close = closeButtonRect(window);
  painter.fill(close.min, close.max(), kButton);
  drawText(painter, font, fontTexture, "X", close.size.y * 0.6f, close);
}

// `lines` is how many lines the box has room for; a longer text wraps within it.
void drawNotice(const std::string& text, int lines, UiPainter& painter, const Font& font,
                GLuint fontTexture, Vec2 window) {
  // One line gets a box 2.2 text sizes tall and each further line adds 1.3. In a window 1000 high
  // the text is 35, so one line gives a box of 77 and three lines give 168.
  const float size = window.y * 0.035f;
  const float height = size * (2.2f + 1.3f * float(lines - 1));
  const Rect box{Vec2(window.x * 0.2f, window.y * 0.06f), Vec2(window.x * 0.6f, height)};
  painter.fill(box.min, box.max(), kNoticeBack);
  drawText(painter, font, fontTexture, text, size, box);
}

}  // namespace

// Order matters, as later layers cover earlier ones: both notices start at the same spot, so the
// progress notice lies over the share notice, and the advert's shade covers both.
void drawDeviceOverlays(Runtime& rt, UiPainter& painter, const Font& font, GLuint fontTexture,
                        Vec2 window) {
  if (auto* sheet = rt.service<ShareSheet>(); sheet && sheet->noticeShowing())
    drawNotice(sheet->noticeText(), 1, painter, font, fontTexture, window);
  constexpr int kProgressNoticeLines = 3;  // it names a file, which may wrap
  if (auto* files = rt.service<ProgressFiles>(); files && files->notice().showing())
    drawNotice(files->notice().text(), kProgressNoticeLines, painter, font, fontTexture, window);
  if (auto* ads = rt.service<Adverts>()) {
    const AdOverlay ad = ads->overlay();
    if (ad.showing) drawAdvert(ad, painter, font, fontTexture, window);
  }
}

bool routeAdvertCloseTap(Runtime& rt, Vec2 window) {
  auto* ads = rt.service<Adverts>();
  auto* input = rt.service<Input>();
  if (!ads || !input || !ads->overlay().showing) return false;
  const Rect close = closeButtonRect(window);
  // Input positions are screen pixels; the window may be drawn at another scale (high DPI).
  const Vec2 screen = input->screenSize();
  // The floor of 1 avoids a division by zero when the screen size reads zero. For a screen 1600
  // pixels wide and a window of 800 units the factor is 0.5, so pixel 1500 becomes unit 750.
  const Vec2 toWindow(window.x / std::max(1.0f, screen.x), window.y / std::max(1.0f, screen.y));
  // Mouse and touches are folded into one flag, so a press reported as both still calls
  // closePressed() just once.
  bool tapped = input->mouseButtonDown(0) && close.contains(input->mousePosition() * toWindow);
  for (const Touch& t : input->touches())
    tapped = tapped || (t.phase == TouchPhase::Began && close.contains(t.position * toWindow));
  return tapped && ads->closePressed();
}

}  // namespace rp
