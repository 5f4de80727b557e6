/*
 * Reads a pixel budget from the page's address and resizes the canvas's backing store to the
 * capped size for its CSS size and device pixel ratio.
 */
#include "app/web/canvas_fit.h"

#include <emscripten/html5.h>

#include <cstdlib>

#include "engine/platform/device_query.h"

namespace rp {

namespace {

constexpr const char* kCanvas = "#canvas";

// A positive number, or `fallback` for anything else.
float positive(const std::string& text, float fallback) {
  if (text.empty()) return fallback;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The whole text must be a number: "2x" stops at the x and gives the fallback, as do "0" and
  // "-1".
  return end && *end == '\0' && value > 0 ? float(value) : fallback;
}

}  // namespace

BackingBudget budgetFromQuery(const std::string& query) {
  BackingBudget budget;
  budget.maxRatio = positive(queryValue(query, "maxdpr"), budget.maxRatio);
  budget.maxPixels = positive(queryValue(query, "megapixels"), budget.maxPixels / 1e6f) * 1e6f;
  return budget;
}

void fitCanvas(const BackingBudget& budget) {
  double cssWidth = 0, cssHeight = 0;
  if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS)
    return;
  const glm::ivec2 want = cappedBackingSize(Vec2(float(cssWidth), float(cssHeight)),
                                            float(emscripten_get_device_pixel_ratio()), budget);
  int width = 0, height = 0;
  emscripten_get_canvas_element_size(kCanvas, &width, &height);
  // Setting a canvas's size clears it even when the size is unchanged, so it is set only on a
  // difference.
  if (width != want.x || height != want.y) emscripten_set_canvas_element_size(kCanvas, want.x, want.y);
}

}  // namespace rp
