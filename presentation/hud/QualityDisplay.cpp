/*
 * Draws the timing bar by fitting a pool of coloured layers to the rating bands of HitParamsDB.
 * Awake runs SetRanges once with neutral values, so the first layers exist before a real timing
 * arrives; later calls resize, recolour and reorder those sprites and switch spare ones off.
 * SetRanges ends by handing the normalised timing to PlaceThumb, while a coroutine animates the
 * thumb's scale and alpha. The bar's side follows the saved handedness at each enable and window
 * resize.
 */
#include "presentation/hud/QualityDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/shot/HitParamsDB.h"
#include "presentation/hud/QualityLayer.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "ui/Sprite.h"
#include "ui/UICamera.h"

QualityDisplay::~QualityDisplay() = default;

void QualityDisplay::Awake() { SetRanges(0.0f, 0.0f, 200.0f, false); }

void QualityDisplay::OnEnable() {
  if (!container) return;
  PlaceForHandedness(ZbPlayerSettings::instance().Model().handedness);
  // Its anchors are the window's edges.
  const engine::Ref<QualityDisplay> self(this);
  // Held in resized_ so that OnDisable can drop it. The handler reads the handedness afresh, so a
  // hand changed since OnEnable counts at the next resize.
  resized_ = ui::UICamera::onScreenResize().Connect([self] {
    if (self) self->PlaceForHandedness(ZbPlayerSettings::instance().Model().handedness);
  });
}

void QualityDisplay::OnDisable() { resized_ = {}; }

// Uses only the sizes of the two offsets, so repeated calls do not drift: 20 and 120 become -120
// and -20 from the right edge for the left hand, and 20 and 120 from the left edge otherwise.
void QualityDisplay::PlaceForHandedness(HandednessSettings handedness) {
  if (!container) return;
  const int l = std::abs(container->leftAnchor.absolute);
  const int r = std::abs(container->rightAnchor.absolute);
  if (handedness == HandednessSettings::LeftHand) {
    container->leftAnchor = {1.0f, -std::max(l, r)};
    container->rightAnchor = {1.0f, -std::min(l, r)};
  } else {
    container->leftAnchor = {0.0f, std::min(l, r)};
    container->rightAnchor = {0.0f, std::max(l, r)};
  }
  container->UpdateHorizontalAnchors();
}

engine::Ref<ui::Sprite> QualityDisplay::CopySprite(const ui::Sprite& from, const engine::Ref<engine::Transform>& parent,
                                                   const std::string& name) {
  auto go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(from.transform()->localPosition());
  go->transform()->SetLocalRotation(from.transform()->localRotation());
  go->transform()->SetLocalScale(from.transform()->localScale());
  auto sprite = go->AddComponent<ui::Sprite>();
  sprite->SetAtlas(from.atlas());
  sprite->SetSpriteName(from.spriteName());
  sprite->SetDimensions(from.width(), from.height());
  sprite->SetPivot(from.pivot());
  sprite->SetColor(from.color());
  sprite->type = from.type;
  sprite->SetFillAmount(from.fillAmount());
  return sprite;
}

engine::Ref<ui::Sprite> QualityDisplay::MakeLayer() {
  const ui::Sprite& from = *layerTemplate;
  // The pool's size is read before LayerAt appends the copy, so the name suffixes count from 0.
  auto sprite =
      CopySprite(from, from.transform()->parent(), from.gameObject()->name() + " " + std::to_string(layers.size()));
  auto layer = sprite->gameObject()->AddComponent<QualityLayer>();
  layer->sprite = sprite;
  if (auto model = from.GetComponent<QualityLayer>()) layer->duration = model->duration;
  return sprite;
}

// Adds at most one layer per call, so a caller must count up from 0 without gaps, as both
// SetRanges versions do.
ui::Sprite* QualityDisplay::LayerAt(int index) {
  if (index >= static_cast<int>(layers.size())) {
    if (!layerTemplate) return nullptr;
    layers.push_back(MakeLayer());
  }
  const engine::Ref<ui::Sprite>& layer = layers[static_cast<size_t>(index)];
  return layer ? layer.get() : nullptr;
}

void QualityDisplay::SetRanges(float skillDifference, float timing, float maxTiming, bool showThumb) {
  const std::shared_ptr<HitParamsDB> rules = HitParamsDB::instance();
  int index = 0;
  if (rules) {
    const auto& bands = rules->timing.ranges;
    const int bandCount = static_cast<int>(bands.size());
    const int baseDepth = container ? container->depth() : 0;
    const float containerHeight = container ? static_cast<float>(container->height()) : 0.0f;
    for (const HitParamsDB::TimingRange& band : bands) {
      // A skipped band does not advance index, so the layers in use stay packed at the front of
      // the pool.
      if (std::min(band.timingRange.min, band.timingRange.max) < 0.0f) continue;
      ui::Sprite* sprite = LayerAt(index);
      if (sprite == nullptr) break;
      sprite->gameObject()->SetActive(true);
      sprite->SetColor(band.color);
      // Earlier bands lie above later ones, so a wide band cannot cover a narrow one listed before
      // it: of three bands, the first gets the container's depth plus 13, the second plus 12.
      sprite->SetDepth(baseDepth + bandCount - index + 10);
      const FloatRange window = band.GetSkillDifferenceModifiedTimingRange(skillDifference, *rules);
      // A window ending at 0.25 in a container 600 high gives 150; the cast drops any fraction.
      const int target = static_cast<int>(std::max(window.min, window.max) * containerHeight);
      if (auto layer = sprite->GetComponent<QualityLayer>()) {
        layer->SetDesiredHeight(target, 0.0f);
      } else {
        sprite->SetDimensions(sprite->width(), target);
      }
      ++index;
    }
  }
  // Without rules index is still 0, so every layer is switched off.
  for (size_t i = static_cast<size_t>(index); i < layers.size(); ++i) {
    if (layers[i]) layers[i]->gameObject()->SetActive(false);
  }
  PlaceThumb(rules ? rules->timing.GetNormTiming(timing, maxTiming) : 0.0f);
  if (thumb) thumb->SetAlpha(showThumb ? endAlpha : 0.0f);
}

void QualityDisplay::PlaceThumb(float normTiming) {
  if (!thumb || !container) return;
  const auto corners = container->worldCorners();
  const float bottom = corners[0].y;
  const float top = corners[1].y;
  // A normalised timing of -0.5 gives 0.75 of the height and 0.5 gives 0.25; values beyond -1 and
  // 1 stop at the ends.
  const float f = std::clamp((1.0f - normTiming) / 2.0f, 0.0f, 1.0f);
  engine::Vector3 position = thumb->transform()->position();
  position.y = bottom + f * (top - bottom);
  thumb->transform()->SetPosition(position);
}

void QualityDisplay::StartThumbAnimation() {
  if (!gameObject()->activeInHierarchy()) return;
  // A pop-in still running would write the same scale and alpha as the new one.
  StopAllCoroutines();
  StartCoroutine(ThumbPopIn());
}

engine::Routine QualityDisplay::ThumbPopIn() {
  float elapsed = 0.0f;
  // With the default values, 0.125 s gives f = 0.5, an x scale of 1.5 and an alpha of 0.2. A
  // duration of zero skips the loop and so the division.
  while (elapsed < thumbDuration) {
    const float f = std::clamp(elapsed / thumbDuration, 0.0f, 1.0f);
    if (thumb) {
      thumb->transform()->SetLocalScale(startScale + (engine::Vector3::one() - startScale) * f);
      thumb->SetAlpha(startAlpha + (endAlpha - startAlpha) * f);
    }
    co_await engine::NextFrame{};
    elapsed += engine::Time::unscaledDeltaTime();
  }
  // The loop leaves before f is set to 1, so the end values are written outright.
  if (thumb) {
    thumb->transform()->SetLocalScale(engine::Vector3::one());
    thumb->SetAlpha(endAlpha);
  }
}
