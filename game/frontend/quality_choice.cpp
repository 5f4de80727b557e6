/*
 * Cycles the stored render quality and shows its name. The store is the only state: it is read
 * again for each press and each label update.
 */
#include "game/frontend/quality_choice.h"

#include "engine/core/runtime.h"
#include "engine/render/render_quality.h"
#include "engine/ui/text.h"

namespace rp {

RP_REGISTER(QualityChoice)

void QualityChoice::reflect(Reflect<QualityChoice>& r) {
  r.field("label", &QualityChoice::label).op("next", &QualityChoice::next);
}

void QualityChoice::start() { show(); }

void QualityChoice::next() {
  SettingsStore& store = runtime().store();
  const int stored = int(renderQualityFrom(store.getInt(kRenderQualityKey, 0)));
  // Relies on Low being the last value: with Low at 3 the count is 4, and (3 + 1) % 4 wraps to 0.
  const int count = int(RenderQuality::Low) + 1;
  store.setInt(kRenderQualityKey, (stored + 1) % count);
  show();
}

void QualityChoice::show() {
  if (!label) return;
  label->text = renderQualityName(renderQualityFrom(runtime().store().getInt(kRenderQualityKey, 0)));
}

}  // namespace rp
