#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/dialogue/DialoguePlayer.h"
#include "screens/navigation/UILayer.h"
#include "social/profile/Conversations.h"

namespace ui {
class Label;
}  // namespace ui

class AchivementDialogUI;
class ChoiceUI;
class PlayerSettingsLayer;
class StoryActorBase;
class ZbStoryAchivementBase;

// The story screen: plays the conversation of a story achievement, routing each line to the
// on-screen actor its actor object is tagged for, the options to the options box, and ends with
// the achievement's banner when asked.
class StoryDialogController : public UILayer {
 public:
  struct ActorDef {
    ZbActorSetup::Actor actor = ZbActorSetup::Actor::LeftActor;
    engine::Ref<StoryActorBase> storyActor;
  };

  engine::Ref<ChoiceUI> choiceUI;
  engine::Ref<AchivementDialogUI> achivementUI;
  std::shared_ptr<const engine::dialogue::DialogueTree> dialogue;
  engine::dialogue::DialoguePlayer player;
  engine::Ref<Conversations> conversations;
  engine::Ref<ui::Label> title;
  // The first entry is the fallback.
  std::vector<ActorDef> actors;
  std::optional<engine::dialogue::DialogueActor> talkingActor;
  engine::Ref<StoryActorBase> storyActor;
  std::function<void()> onComplete;
  ZbStoryAchivementBase* achivement = nullptr;
  bool reportAchivement = false;
  bool firstView = false;
  int lookedAtParts = 0;
  bool skipped = false;

  // Builds the screen (hidden) under root: the tap area, the left, right and centre speech
  // panels, the name and flag actor over `settings`, the options box and the skip button; the
  // conversations come from the asset "StoryConversations".
  static engine::Ref<StoryDialogController> Build(const engine::Ref<engine::GameObject>& root, const std::string& name,
                                                  engine::Ref<PlayerSettingsLayer> settings,
                                                  engine::Ref<AchivementDialogUI> banner);

  // Reports the achievement whole; opens its conversation when it has one.
  void ShowWithAchivement(ZbStoryAchivementBase& achievement, bool report, bool push);
  void SetOnComplete(std::function<void()> callback) { onComplete = std::move(callback); }
  std::shared_ptr<engine::dialogue::Blackboard> blackboard() const;
  engine::Ref<StoryActorBase> GetStoryActor(const engine::dialogue::DialogueActor& actor) const;

  void OnClick();
  void OnSkip();
  void OnDone();
  void OnActorSpeaking(const engine::dialogue::SpeechEvent& speech);
  void OnDialogueOptions(const engine::dialogue::OptionsEvent& options);
  void OnDialogueStarted() {}
  void OnDialoguePaused() { OnDialogueFinished(); }
  void OnDialogueFinished();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void StopListening();
  void Finish();

  std::vector<engine::ScopedConnection> listening_;
};
