/*
 * Shows the same rating bands as the bar, but as fills on a dial with a turning needle. The
 * inherited Awake calls this SetRanges, which takes layers from the shared LayerAt pool, and
 * LayerAt in turn calls this MakeLayer when the pool is short. Colour, depth and fill go through
 * each layer's QualityDisplayRotLayer to its two handles.
 */
#include "presentation/hud/QualityDisplayRot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "match/shot/HitParamsDB.h"
#include "presentation/hud/QualityDisplayRotLayer.h"
#include "ui/Sprite.h"

engine::Ref<ui::Sprite> QualityDisplayRot::MakeLayer() {
  const ui::Sprite& from = *layerTemplate;
  auto sprite =
      CopySprite(from, from.transform()->parent(), from.gameObject()->name() + " " + std::to_string(layers.size()));
  auto layer = sprite->gameObject()->AddComponent<QualityDisplayRotLayer>();
  if (auto model = from.GetComponent<QualityDisplayRotLayer>()) {
    layer->maxRange = model->maxRange;
    // CopySprite does not copy children, so each handle is copied on its own under the new layer;
    // otherwise the layers would share the template's handles. A handle the template lacks stays
    // null.
    if (model->leftHandle) layer->leftHandle = CopySprite(*model->leftHandle, sprite->transform(), "Left");
    if (model->rightHandle) layer->rightHandle = CopySprite(*model->rightHandle, sprite->transform(), "Right");
  }
  return sprite;
}

void QualityDisplayRot::SetRanges(float skillDifference, float timing, float maxTiming, bool /*showThumb*/) {
  const std::shared_ptr<HitParamsDB> rules = HitParamsDB::instance();
  int index = 0;
  if (rules) {
    const auto& bands = rules->timing.ranges;
    const int bandCount = static_cast<int>(bands.size());
    const int baseDepth = container ? container->depth() : 0;
    for (const HitParamsDB::TimingRange& band : bands) {
      if (std::min(band.timingRange.min, band.timingRange.max) < 0.0f) continue;
      ui::Sprite* sprite = LayerAt(index);
      if (sprite == nullptr) break;
      sprite->gameObject()->SetActive(true);
      if (auto layer = sprite->GetComponent<QualityDisplayRotLayer>()) {
        const FloatRange window = band.GetSkillDifferenceModifiedTimingRange(skillDifference, *rules);
        layer->SetColor(band.colorTimer);
        layer->SetDepth(baseDepth + bandCount - index + 10);
        // Takes the end farther from zero, whatever its sign: a window of 0 to 0.3 passes 0.3.
        layer->SetRange(std::max(std::fabs(window.min), std::fabs(window.max)));
      }
      ++index;
    }
  }
  for (size_t i = static_cast<size_t>(index); i < layers.size(); ++i) {
    if (layers[i]) layers[i]->gameObject()->SetActive(false);
  }
  const float t = rules ? rules->timing.GetNormTiming(timing, maxTiming) : 0.0f;
  if (arrowRotator) {
    // A normalised timing of -0.5 gives 0.25 x 88 - 44 = -22 degrees; the clamp keeps the needle
    // within 44 degrees of the middle.
    const float angle = std::clamp((t + 1.0f) / 2.0f, 0.0f, 1.0f) * 88.0f - 44.0f;
    arrowRotator->SetLocalRotation(engine::Quaternion::AngleAxis(angle, engine::Vector3::forward()));
  }
  PlaceThumb(t);
}

// Does not call the base method, so the thumb's pop-in never starts here.
void QualityDisplayRot::StartThumbAnimation() { StopAllCoroutines(); }
