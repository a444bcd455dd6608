#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/dialogue/DialoguePlayer.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class PlayerSettingsLayer;

// A line handed to an on-screen actor: the player's event and the speaking actor's object.
struct StorySpeech {
  engine::dialogue::SpeechEvent speech;
  engine::Ref<engine::GameObject> actorObject;
};

// Base of the story screen's on-screen actors. Init hides the object the first time only.
class StoryActorBase : public engine::Component {
 public:
  std::shared_ptr<engine::dialogue::Blackboard> blackboard;
  bool initialized = false;

  virtual void Init();
  virtual void Hide() {}
  virtual void OnActorSpeaking(const StorySpeech& speech, bool changeActor);
  virtual void OnClick() {}
  engine::Ref<engine::GameObject> actorObject() const { return gameObject(); }
};

// A speech panel: the actor appears (scale tween), the line is typed letter by letter, and a tap
// first completes the line, then continues the conversation.
class StoryActor : public StoryActorBase {
 public:
  static constexpr float kLetterDelay = 0.05f;
  static constexpr float kStopDelay = 0.5f;  // after ".", "!" or "?"
  static constexpr float kCommaDelay = 0.1f;
  static constexpr float kEdgeDelay = 0.25f;  // before the first letter and after the last
  static constexpr float kAppearTime = 0.25f;

  engine::Ref<ui::Label> text;
  engine::Ref<ui::Label> name;
  engine::Ref<ui::Sprite> actorSprite;
  engine::Ref<ui::Sprite> textBackground;
  engine::Ref<engine::GameObject> continueWidget;
  std::optional<StorySpeech> speech;
  bool speechDone = false;
  bool actorShown = false;

  void Hide() override;
  void OnActorSpeaking(const StorySpeech& speech, bool changeActor) override;
  void OnClick() override;

  // Routines: the appearing, then the typing of a line; each calls done at its end.
  engine::Routine ShowActor(std::string line);
  engine::Routine ProcessStatement(std::string line);
  void SpeechDone();

 private:
  void ShowText(const std::string& shown);
};

// Turns a line into the name and flag screen: titled with the line, the conversation goes on
// once that screen is done, with the new name on the blackboard.
class NameCountryActor : public StoryActorBase {
 public:
  engine::Ref<PlayerSettingsLayer> settings;

  void Hide() override {}
  void OnActorSpeaking(const StorySpeech& speech, bool changeActor) override;
};
