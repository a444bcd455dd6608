/*
 * Taps the game's controls for the headless commands. The menu functions are called frame after
 * frame and start at most one tap, key press or wait per call; while the tapper is busy they do
 * nothing but step it, so the screen is judged again once that step is over. The caller keeps the
 * tapper between calls, since it holds the state of the running step. MatchTaps works the same way
 * from its own Update in a match scene, with a tapper of its own.
 */
#include "shell/HeadlessTaps.h"

#include <string>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "matchscene/rules/SummaryTutorial.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/screens/IntroLayer.h"
#include "screens/dialogs/TrainerDialogLayer.h"
#include "screens/dialogs/UIDialog.h"
#include "shell/menu/IntroScreen.h"
#include "shell/menu/MenuScene.h"
#include "shell/menu/TableTennisMainNavigation.h"

namespace {

bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

// In a match on the autopilot: taps the versus intro's continue control whenever an intro shows
// it, and the tutorial's last reminders once read.
class MatchTaps : public engine::Component {
 public:
  void Update() override {
    if (engine::Application::quitRequested()) return;
    if (tapper_.busy()) {
      HeadlessTaps::Step(tapper_);
      return;
    }
    // The match HUD's intro, built with the scene (and looked for in its first frames only).
    if (!intro_ && looks_ < kLooks) {
      // Ten looks at most, with looks_ going from 0 to 10, so a match without an intro is not
      // searched on each later frame.
      ++looks_;
      intro_ = FindIntro();
    }
    // Comes before the intro: it is true while the reminders are still being read as well, which
    // holds the intro's tap back.
    if (TapSummary()) return;
    const engine::Ref<IntroLayer> intro = intro_;
    if (!intro || !intro->gameObject()->activeInHierarchy() || !Shown(intro->touchToContinue)) return;
    const engine::Ref<IntroLayer> shown = intro;
    // The step is over when the control hides or the intro is destroyed; the check holds its own
    // reference to tell the two.
    tapper_.Tap(ControlTapper::PathOf(intro->touchToContinue), "the match after the intro",
                [shown] { return !shown || !Shown(shown->touchToContinue); });
  }

 private:
  // The tutorial's last reminders: their Ok, once they have been read. True while it runs.
  bool TapSummary() {
    const engine::Ref<UIDialog> dialog = UIDialog::instance();
    if (!engine::Object::FindObjectOfType<SummaryTutorial>() || !dialog || !Shown(dialog->dialogSceneObject) ||
        !Shown(dialog->okObject)) {
      // A dialog that closes and opens again is read from zero.
      read_ = 0.0f;
      return false;
    }
    // Unscaled time, so the reading goes on even while the game's time scale is slowed or zero.
    read_ += engine::Time::unscaledDeltaTime();
    if (read_ < SummaryTutorial::kAutopilotReadSeconds) return true;
    read_ = 0.0f;
    tapper_.Tap(ControlTapper::PathOf(dialog->okObject), "the end of the tutorial",
                [dialog] { return !dialog || !Shown(dialog->dialogSceneObject); });
    return true;
  }

  static constexpr int kLooks = 10;
  float read_ = 0.0f;
  ControlTapper tapper_;
  engine::Ref<IntroLayer> intro_;
  int looks_ = 0;

  // Inactive until shown: found through the HUD hub that holds it.
  static engine::Ref<IntroLayer> FindIntro() {
    for (const auto& hud : engine::Object::FindObjectsOfType<MatchUI>()) {
      if (hud && hud->intro) return hud->intro;
    }
    return {};
  }
};

}  // namespace

bool HeadlessTaps::Step(ControlTapper& tapper) {
  switch (tapper.Update()) {
    case ControlTapper::State::Done: return true;
    // Stop ends the command; false keeps a failed step from passing for a finished one.
    case ControlTapper::State::Failed: ControlTapper::Stop(tapper.error()); return false;
    default: return false;
  }
}

bool HeadlessTaps::PassStartScreens(ControlTapper& tapper) {
  if (tapper.busy()) {
    // Even a step that finishes here gives false: the top screen is read on the next call, after
    // the change.
    Step(tapper);
    return false;
  }
  if (engine::Application::quitRequested()) return false;
  const engine::Ref<TableTennisMainNavigation> nav = TableTennisMainNavigation::instance();
  if (!nav || !nav->loadingOver) return false;
  const engine::Ref<engine::GameObject> top = nav->TopLayer();
  const std::string name = top ? top->name() : std::string();
  // A tap has worked once the top layer is another than the one seen now; while there is no
  // navigation it counts as not yet done.
  const auto left = [top] {
    const engine::Ref<TableTennisMainNavigation> now = TableTennisMainNavigation::instance();
    return now && !(now->TopLayer() == top);
  };
  if (name == MenuScene::kIntro) {
    const engine::Ref<IntroScreen> intro = nav->introScreen;
    if (intro && intro->canContinueWidget && !Shown(intro->canContinueWidget->gameObject())) {
      // Its tap counts once "Tap to continue" shows.
      tapper.WaitFor("the intro's Tap to continue", [intro] {
        return !intro || (intro->canContinueWidget && intro->canContinueWidget->gameObject()->activeInHierarchy());
      });
      return false;
    }
    tapper.Tap(std::string(MenuScene::kIntro) + "/TapArea", "the screen after the intro", left);
    return false;
  }
  // The trainer's word on a screen (the look screen greets a new player): its Ok.
  const engine::Ref<TrainerDialogLayer> trainer = TrainerDialogLayer::instance();
  // The dialog must itself be the top layer. okLabel is just the text, so the tap goes to its
  // parent.
  if (trainer && top && top == trainer->dialogSceneObject && trainer->okLabel) {
    tapper.Tap(ControlTapper::PathOf(trainer->okLabel->transform()->parent()->gameObject()),
               "the screen below the trainer's message", left);
    return false;
  }
  if (name == MenuScene::kCustomisation || name == MenuScene::kNameAndFlag) {
    tapper.Tap(name + "/Back", "the screen below " + name, left);
    return false;
  }
  return true;
}

bool HeadlessTaps::BackToMainMenu(ControlTapper& tapper) {
  // True here means the navigation was found and has loaded, which is why nav is used below
  // without a null check.
  if (!PassStartScreens(tapper)) return false;
  const engine::Ref<TableTennisMainNavigation> nav = TableTennisMainNavigation::instance();
  const engine::Ref<engine::GameObject> top = nav->TopLayer();
  if (top && top->name() == MenuScene::kMainMenu) return true;
  // One Escape per call: with two screens over the main menu the first press leaves one, and a
  // later call presses again for the other.
  tapper.PressKey(engine::KeyCode::Escape, "Escape", "the screen below " + (top ? top->name() : std::string("the top")),
                  [top] {
                    const engine::Ref<TableTennisMainNavigation> now = TableTennisMainNavigation::instance();
                    return now && !(now->TopLayer() == top);
                  });
  return false;
}

void HeadlessTaps::AddMatchTaps() {
  if (!TableTennisHumanPlayer::AutopilotRequested()) return;
  // Not marked to survive a scene load, so a later match gets its own object, with looks_ at zero
  // and its own intro to find.
  engine::GameObject::Create("HeadlessMatchTaps")->AddComponent<MatchTaps>();
}
