#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Particle2D.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

// The header's flight of sprite particles between a button and a counter, while the counter's
// number and fill count from the old to the new value. During a flight the header's panel draws
// above the button, a full-screen blocker takes every touch and the back key is off.
class PanelLayerControl : public engine::Component {
 public:
  using Completion = std::function<void()>;

  engine::Ref<ui::Panel> panel;
  engine::Ref<engine::GameObject> screenInteractionBlock;
  engine::Ref<ui::Particle2D> particles;

  // A gain flies from the visible widget to the source sprite, a loss (the to fill below the from
  // fill) the other way; the label counts through the template ("{0}" for the number) and the fill
  // sprite moves, each over the flight's time. Returns at once; the completion runs at the end.
  void ShowParticlesOnFill(engine::Ref<ui::Widget> visible, engine::Ref<ui::Widget> source,
                           engine::Ref<ui::Sprite> fill, engine::Ref<ui::Label> label, int from, int to,
                           std::string stringTemplate, float fromFill, float toFill, float duration,
                           std::string spriteName, Completion completion);
  // The flight alone between two points.
  void ShowParticles(engine::Ref<ui::Widget> visible, engine::Vector3 from, engine::Vector3 to, std::string spriteName,
                     float duration, Completion completion);
  // The flight's length: the particles' longest life plus the emission time.
  float FlightTime(float duration) const;

  void Awake() override;

 private:
  void AnimationStart(const engine::Ref<ui::Widget>& visible);
  void AnimationEnd();
  void StartEmitter(engine::Vector3 from, engine::Ref<engine::Transform> to, float duration,
                    const std::string& spriteName);
  engine::Routine Flight(engine::Ref<ui::Widget> visible, engine::Ref<ui::Widget> source, engine::Ref<ui::Sprite> fill,
                         engine::Ref<ui::Label> label, int from, int to, std::string stringTemplate, float fromFill,
                         float toFill, float duration, std::string spriteName, Completion completion);
  engine::Routine PointFlight(engine::Ref<ui::Widget> visible, engine::Vector3 from, engine::Vector3 to,
                              std::string spriteName, float duration, Completion completion);

  int panelDepth_ = 0;
};
