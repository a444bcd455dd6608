#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui

// A speech bubble standing next to a scene point (a fixed world point or a moving transform),
// opening to the side away from the screen's edge and kept below the screen's top; it shows a
// text for a while and hides itself (real time).
class MessageBubble : public engine::Component {
 public:
  using Callback = std::function<void()>;

  engine::Ref<ui::Label> label;       // text of Show
  engine::Ref<ui::Label> label2;      // text of Read
  engine::Ref<ui::Label> label3;      // small text of ShowOnSmall
  engine::Ref<ui::Label> titleLabel;  // title of Show; may be absent
  engine::Ref<ui::Widget> mWidget;    // the body, whose corners set the bubble's size
  engine::Ref<engine::Transform> label2Container;
  float scaleStart = 1.5f;
  float scaleEnd = 1.0f;
  engine::Ref<ui::Sprite> bubbleSprite;  // may be absent
  std::string bubbleSpriteNameLeft;
  std::string bubbleSpriteNameRight;
  engine::Ref<engine::Transform> tracked;
  engine::Vector3 worldPos;
  engine::Vector3 worldDisplace;
  engine::Ref<engine::Camera> camWorld;
  engine::Ref<engine::Camera> camUI;
  engine::Vector3 trDisplace;
  engine::Vector3 blDisplace;
  float width = 0.0f;
  bool isAwake = false;
  bool initialized = false;
  // Pauses of the letter-by-letter statement (0: none).
  float durationBetweenLetters = 0.0f;
  float durationInterpunction = 0.0f;
  float durationComma = 0.0f;
  float endDuration = 0.0f;

  // The coach's speech in label2: pops in, hides hideIn seconds later, then calls back. With a
  // tracked transform pos is the offset from it, else the world point.
  engine::RoutineHandle Read(const std::string& text, engine::Ref<engine::Transform> trackedTransform,
                             engine::Vector3 pos, Callback callback, float hideIn);
  // A title and a coloured text: calls back once the text has popped in (0.25 s) and hides
  // hideIn seconds after that.
  engine::RoutineHandle Show(const std::string& title, const std::string& text, engine::Color textColour,
                             engine::Ref<engine::Transform> trackedTransform, engine::Vector3 pos, Callback callback,
                             float hideIn);
  void ShowOnSmall(const std::string& text, engine::Ref<engine::Transform> trackedTransform, engine::Vector3 pos);
  void Hide();
  void HideSmall();
  // The first call hides the small text and the bubble.
  void Init();
  engine::RoutineHandle RealTimeWaitForSeconds(float seconds);
  // The Read routine adding the text letter by letter.
  engine::Routine ProcessStatement(std::string statement, Callback callback, float hideIn);
  // Places the bubble by its scene point.
  void UpdateWorldPos();

  // Takes the cameras and the body's size.
  void Awake() override;
  void Update() override { UpdateWorldPos(); }

 private:
  void Track(engine::Ref<engine::Transform> trackedTransform, engine::Vector3 pos);
  engine::Vector3 ToScreen(engine::Vector3 world) const;
  engine::Vector3 ToOverlay(engine::Vector3 screen) const;
  engine::Routine ReadRoutine(std::string text, Callback callback, float hideIn);
  engine::Routine ShowRoutine(std::string text, Callback callback, float hideIn);
  engine::Routine Wait(float seconds);
};
