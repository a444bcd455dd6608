/*
 * Runs a story achievement's conversation from opening to closing. ShowWithAchivement picks the
 * dialogue and pushes the screen; OnEnable then starts the player, whose events bring lines to a
 * speech panel and options to the options box, while taps go to the current actor, which continues
 * the player. The end of the conversation, a pause and the Skip button lead to Finish, which hides
 * the panel, reports a first view and hands over to OnDone for the banner, the pop and onComplete.
 * Handlers are disconnected before the player is stopped, so that one showing finishes once.
 */
#include "social/profile/StoryDialogController.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/achievements/AchivementsLayer.h"
#include "progression/achievements/ZbStoryAchivementBase.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "social/profile/ChoiceUI.h"
#include "social/profile/PlayerSettingsLayer.h"
#include "social/profile/StoryActor.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

Ref<StoryActor> BuildPanel(const Ref<GameObject>& parent, const std::string& name, Vector3 position) {
  auto go = UITools::Child(parent, name, position);
  auto actor = go->AddComponent<StoryActor>();
  actor->textBackground = screen_parts::AddSprite(go, "Background", "dialog-bck-down", {}, 1400, 260, 20);
  actor->actorSprite = screen_parts::AddSprite(go, "Portrait", "white", {-560, 200, 0}, 260, 260, 21);
  actor->name = screen_parts::AddLabel(go, "Name", "", {-500, 100, 0}, 22);
  actor->text = screen_parts::AddLabel(go, "Text", "", {0, 0, 0}, 22);
  actor->continueWidget =
      screen_parts::AddSprite(go, "Continue", "arrow-down", {640, -100, 0}, 60, 60, 22)->gameObject();
  actor->Init();
  return actor;
}

Ref<ChoiceButton> BuildChoice(const Ref<engine::Transform>& parent, const std::string& name) {
  auto sprite = screen_parts::AddSprite(parent->gameObject(), name, "btn-blue", {}, 900, 110, 41);
  sprite->gameObject()->AddComponent<ui::Collider>();
  auto button = sprite->gameObject()->AddComponent<ChoiceButton>();
  button->sprite = sprite;
  button->text = screen_parts::AddLabel(sprite->gameObject(), "Caption", "", {}, 42);
  sprite->gameObject()->AddComponent<ui::Button>()->onClick.push_back([button] {
    if (button) button->OnClick();
  });
  return button;
}

}  // namespace

Ref<StoryDialogController> StoryDialogController::Build(const Ref<GameObject>& root, const std::string& name,
                                                        Ref<PlayerSettingsLayer> settings,
                                                        Ref<AchivementDialogUI> banner) {
  auto screen = screen_parts::AddScreen(root, name, "");
  auto story = screen->AddComponent<StoryDialogController>();
  story->escActivatesPop = false;
  story->achivementUI = std::move(banner);
  if (auto heading = screen->transform()->Find("Title"))
    story->title = heading->gameObject()->GetComponent<ui::Label>();

  // A tap anywhere goes to the speaking actor.
  auto tap = screen_parts::AddSprite(screen, "TapArea", "clear", {960, 540, 0}, 1920, 1080, 5);
  tap->gameObject()->AddComponent<ui::Collider>();
  // The click handlers hold this reference and test it, so a tap after the controller is gone does
  // nothing.
  const Ref<StoryDialogController> self = story;
  tap->gameObject()->AddComponent<ui::Button>()->onClick.push_back([self] {
    if (self) self->OnClick();
  });

  auto conversations = UITools::Child(screen, "Conversations")->AddComponent<Conversations>();
  story->conversations = conversations;
  if (auto asset = engine::Resources::Load<StoryConversations>(StoryConversations::kAssetName)) {
    conversations->Load(*asset);
  }

  const Ref<StoryActor> left = BuildPanel(screen, "LeftActor", {960, 240, 0});
  const Ref<StoryActor> right = BuildPanel(screen, "RightActor", {960, 240, 0});
  const Ref<StoryActor> centre = BuildPanel(screen, "CenterActor", {960, 540, 0});
  auto nameActor = UITools::Child(screen, "SelectName")->AddComponent<NameCountryActor>();
  nameActor->settings = std::move(settings);
  // GetStoryActor falls back to the first entry, so the left panel has to stay first.
  story->actors = {{ZbActorSetup::Actor::LeftActor, left},
                   {ZbActorSetup::Actor::RightActor, right},
                   {ZbActorSetup::Actor::CenterActor, centre},
                   {ZbActorSetup::Actor::SelectName, nameActor}};

  auto box = UITools::Child(screen, "Choices", {960, 540, 0})->AddComponent<ChoiceUI>();
  box->titleBck = screen_parts::AddSprite(box->gameObject(), "TitleBackground", "white", {0, 300, 0}, 1000, 120, 40);
  box->title = screen_parts::AddLabel(box->gameObject(), "Title", "", {0, 300, 0}, 41);
  box->dialogTable = UITools::Child(box->gameObject(), "Table")->transform();
  box->buttonTemplate = BuildChoice(box->dialogTable, "Choice0");
  box->copyTemplate = [box](const Ref<engine::Transform>& parent) -> Ref<ChoiceButton> {
    if (!box) return {};
    return BuildChoice(parent, "Choice");
  };
  box->Init();
  story->choiceUI = box;

  screen_parts::AddButton(screen, "Skip", "Skip", {1750, 980, 0}, [self] {
    if (self) self->OnSkip();
  });
  return story;
}

// Order matters: isReported is read before ReportAll makes it true, and dialogue and achivement
// are set before Push, because showing the screen runs OnEnable, which starts the player on them.
// Without a conversation the achievement is still reported, but no screen opens and onComplete
// isn't called. With push false the caller has to show the screen.
void StoryDialogController::ShowWithAchivement(ZbStoryAchivementBase& achievement, bool report, bool push) {
  firstView = !achievement.isReported();
  achievement.ReportAll();
  auto tree = conversations ? conversations->GetDialogueTreeForAchivement(achievement) : nullptr;
  if (!tree) {
    engine::Log::Info("No story conversation for " + achievement.name);
    return;
  }
  dialogue = std::move(tree);
  // Kept as a plain pointer and used again in Finish and OnDone, so the achievement has to outlive
  // the showing.
  achivement = &achievement;
  reportAchivement = report;
  if (push) {
    if (auto nav = NavigationManager::instance()) nav->Push(gameObject(), true);
  }
  UITools::ChangeText(title, achievement.name);
}

std::shared_ptr<engine::dialogue::Blackboard> StoryDialogController::blackboard() const {
  return conversations ? conversations->blackboard : nullptr;
}

// Goes from the actor's name to its object, to the setup on that object, to the panel with the
// same tag. An actor with no object, no setup or an unlisted tag gets the first panel; an empty
// list gives a null reference.
Ref<StoryActorBase> StoryDialogController::GetStoryActor(const engine::dialogue::DialogueActor& actor) const {
  if (actors.empty()) return {};
  const Ref<GameObject> object = conversations ? conversations->ActorObject(actor.name) : Ref<GameObject>();
  if (object) {
    if (auto setup = object->GetComponent<ZbActorSetup>()) {
      for (const ActorDef& def : actors) {
        if (def.actor == setup->actor) return def.storyActor;
      }
    }
  }
  return actors.front().storyActor;
}

// Starts the conversation afresh at each showing. The handlers are connected before Start, since
// Start can deliver the first line at once, and the name is on the board by then for that line to
// use.
void StoryDialogController::OnEnable() {
  for (const ActorDef& def : actors) {
    if (def.storyActor) def.storyActor->blackboard = blackboard();
  }
  lookedAtParts = 0;
  skipped = false;
  // A stopped earlier run's finished event must not reach this showing.
  StopListening();
  player.Stop();
  player.SetTree(dialogue);
  player.SetBlackboard(blackboard());
  listening_.push_back(
      player.onActorSpeaking.Connect([this](const engine::dialogue::SpeechEvent& speech) { OnActorSpeaking(speech); }));
  listening_.push_back(player.onDialogueOptions.Connect(
      [this](const engine::dialogue::OptionsEvent& options) { OnDialogueOptions(options); }));
  listening_.push_back(player.onDialogueStarted.Connect([this] { OnDialogueStarted(); }));
  listening_.push_back(player.onDialoguePaused.Connect([this] { OnDialoguePaused(); }));
  listening_.push_back(player.onDialogueFinished.Connect([this] { OnDialogueFinished(); }));
  if (auto board = blackboard()) board->SetValue("PlayerName", ZbPlayerSettings::instance().GetName());
  // With no talking actor the first line counts as a change, so its panel plays the appearing.
  talkingActor.reset();
  storyActor = {};
  player.Start();
  Ads::instance().hideBanner(true);
}

// Handlers go first, so the Stop isn't taken for the end of the conversation. Clearing firstView
// here means only a new ShowWithAchivement can make a showing count as first.
void StoryDialogController::OnDisable() {
  StopListening();
  player.Stop();
  Ads::instance().hideBanner(false);
  firstView = false;
}

void StoryDialogController::StopListening() { listening_.clear(); }

void StoryDialogController::OnActorSpeaking(const engine::dialogue::SpeechEvent& speech) {
  engine::Log::Info("ON SPEAKING");
  ++lookedAtParts;
  // Actors are compared by name: for lines by Coach Mara, Coach Mara and Stranger this is true,
  // false, true.
  const bool changeActor = !talkingActor || talkingActor->name != speech.actor.name;
  if (changeActor) {
    // The old panel is hidden before the new one is looked up and shown, as two actors can share a
    // panel; hidden afterwards, it would vanish with the new line on it.
    if (storyActor) storyActor->Hide();
    talkingActor = speech.actor;
    storyActor = GetStoryActor(speech.actor);
  }
  if (!storyActor) return;
  const Ref<GameObject> object = conversations ? conversations->ActorObject(speech.actor.name) : Ref<GameObject>();
  storyActor->OnActorSpeaking(StorySpeech{speech, object}, changeActor);
}

void StoryDialogController::OnDialogueOptions(const engine::dialogue::OptionsEvent& options) {
  if (choiceUI) choiceUI->ShowChoices(options);
}

void StoryDialogController::OnClick() {
  if (storyActor) storyActor->OnClick();
}

void StoryDialogController::OnSkip() {
  skipped = true;
  // Comes before the player stops, so the stop's own finished event can't run Finish again and
  // call onComplete twice.
  StopListening();
  player.Stop();
  Finish();
}

void StoryDialogController::OnDialogueFinished() {
  // Finish once: nothing of this run reaches the screen after it.
  StopListening();
  Finish();
}

void StoryDialogController::Finish() {
  StopAllCoroutines();
  if (storyActor) {
    storyActor->Hide();
    if (choiceUI) choiceUI->Hide();
  }
  // With no current actor, taps do nothing while the banner is up.
  storyActor = {};
  // Only a first view is reported, with the count of lines spoken so far. This comes before
  // OnDone, whose pop can clear firstView through OnDisable.
  if (firstView && achivement != nullptr) {
    if (auto analytics = Analytics::instance()) analytics->ReportStoryShow(achivement->index, skipped, lookedAtParts);
  }
  OnDone();
}

void StoryDialogController::OnDone() {
  const Ref<StoryDialogController> self(this);
  auto close = [self] {
    if (!self) return;
    if (auto nav = NavigationManager::instance()) nav->Pop(false, true);
    if (self->onComplete) self->onComplete();
  };
  // With the banner the screen stays open until the banner calls close; otherwise it closes at
  // once. Either way the pop precedes onComplete, so the callback sees the screen already closed.
  if (reportAchivement && achivementUI && achivement != nullptr) {
    achivementUI->ShowAchivement(*achivement, close);
  } else {
    close();
  }
}
