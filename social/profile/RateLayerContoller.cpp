/*
 * Runs the rating prompt as a small state machine of yes/no steps. A press on Yes or No goes
 * through Answer to the active step's callback, which either picks the next step and sets
 * shouldContinue or clears that flag to finish. Answer reads the flag afterwards to redraw the
 * texts or pop the layer. Each time the layer is enabled, the showing is recorded and the flow
 * goes back to its first step.
 */
#include "social/profile/RateLayerContoller.h"

#include "core/config/ConfigBase.h"
#include "platform/ZbSupportMenu.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "social/profile/RateSettings.h"
#include "ui/Button.h"
#include "ui/Label.h"

namespace {

// Records the rating in two places: the saved player model and the rate settings. The settings
// part is skipped when no instance is set.
void MarkPlayerRated() {
  ZbPlayerSettings& player = ZbPlayerSettings::instance();
  player.Model().playerRatedApp = true;
  player.Save();
  if (auto settings = RateSettings::instance()) settings->OnUserRated();
}

}  // namespace

// The step callbacks capture this builder's address, so it must not be copied or moved while they
// are in use; the layer holds it through a unique_ptr, which keeps the address fixed. The steps
// are made once and reused for later showings.
RateLayerContoller::RateDialogFlowBuilder::RateDialogFlowBuilder(RateLayerContoller&)
    : firstScreen(GetNewEnjoyingGameDialog()),
      suggestionScreen(GetNewSuggestionDialog()),
      rateScreen(GetNewRateDialog()) {
  currentScreen = firstScreen;
}

std::shared_ptr<RateLayerContoller::RateDialogFlowScreen>
RateLayerContoller::RateDialogFlowBuilder::GetNewEnjoyingGameDialog() {
  auto screen = std::make_shared<RateDialogFlowScreen>();
  screen->message = "Are you enjoying Vellmark?";
  screen->onComplete = [this](bool liked) { OnAskWhetherEnjoying(liked); };
  return screen;
}

std::shared_ptr<RateLayerContoller::RateDialogFlowScreen>
RateLayerContoller::RateDialogFlowBuilder::GetNewSuggestionDialog() {
  auto screen = std::make_shared<RateDialogFlowScreen>();
  screen->message = "Sorry to hear that:( Do you want to comment how we can improve it?";
  screen->canDifferAction = true;
  screen->yesButtonLabel = "Improve it!";
  screen->onComplete = [this](bool yes) { OnSuggestionDialog(yes); };
  return screen;
}

std::shared_ptr<RateLayerContoller::RateDialogFlowScreen>
RateLayerContoller::RateDialogFlowBuilder::GetNewRateDialog() {
  auto screen = std::make_shared<RateDialogFlowScreen>();
  screen->message = "Support this game by rating it on the store?";
  screen->canDifferAction = true;
  screen->yesButtonLabel = "Support Us!";
  screen->noButtonLabel = "Later";
  screen->onComplete = [this](bool yes) { OnRateDialog(yes); };
  return screen;
}

// Both answers lead to a second step, so the flow continues either way; only the choice of step
// differs.
void RateLayerContoller::RateDialogFlowBuilder::OnAskWhetherEnjoying(bool liked) {
  currentScreen = liked ? rateScreen : suggestionScreen;
  shouldContinue = true;
  if (auto settings = RateSettings::instance()) settings->OnUserEnjoying(liked);
}

// A no, labelled "Later" on this step, records nothing here. The showing itself was already
// reported in OnEnable.
void RateLayerContoller::RateDialogFlowBuilder::OnRateDialog(bool wantsToRate) {
  if (wantsToRate) {
    ZbSupportMenu::instance().showRateApp(ConfigBase::instance().rateProvider);
    MarkPlayerRated();
  }
  shouldContinue = false;
}

// Agreeing to comment also marks the player as rated, just as agreeing to rate does. Without a
// backend the feedback goes out with an empty player id.
void RateLayerContoller::RateDialogFlowBuilder::OnSuggestionDialog(bool hasSuggestion) {
  if (hasSuggestion) {
    const auto backend = ZbServerRequestsBackend::instance();
    ZbSupportMenu::instance().SubmitFeedback(ZbPlayerSettings::instance().GetName(), ConfigBase::instance().appName,
                                             backend ? backend->cachedPlayerId() : std::string());
    MarkPlayerRated();
  }
  shouldContinue = false;
}

RateLayerContoller::RateLayerContoller() : rateBuilder(std::make_unique<RateDialogFlowBuilder>(*this)) {}

RateLayerContoller::~RateLayerContoller() = default;

engine::Ref<RateLayerContoller> RateLayerContoller::Build(const engine::Ref<engine::GameObject>& root,
                                                          const std::string& name) {
  auto screen = screen_parts::AddScreen(root, name, "", 200);
  auto layer = screen->AddComponent<RateLayerContoller>();
  layer->textLabel = screen_parts::AddLabel(screen, "Text", "", {960, 640, 0}, 201);
  const engine::Ref<RateLayerContoller> self = layer;
  auto yes = screen_parts::AddButton(screen, "Yes", "Yes", {760, 420, 0}, [self] {
    if (self) self->OnYes();
  });
  auto no = screen_parts::AddButton(screen, "No", "No", {1160, 420, 0}, [self] {
    if (self) self->OnNo();
  });
  auto later = screen_parts::AddButton(screen, "Later", "Later", {960, 260, 0}, [self] {
    if (self) self->OnLater();
  });
  // Finds the text label under a button by the child name "Caption", so DisplayDialog can change
  // the wording at each step. Gives an empty ref if there is no such child.
  auto caption = [](const engine::Ref<ui::Button>& button) -> engine::Ref<ui::Label> {
    auto found = button->transform()->Find("Caption");
    return found ? found->gameObject()->GetComponent<ui::Label>() : engine::Ref<ui::Label>();
  };
  layer->yesLabel = caption(yes);
  layer->noLabel = caption(no);
  layer->askLaterButton = later->gameObject();
  return layer;
}

void RateLayerContoller::OnEnable() {
  if (auto settings = RateSettings::instance()) settings->OnRateDialogShown();
  // Must come before DisplayDialog: the builder outlives a showing, so without the reset a
  // reopened prompt would start on the step where it was last left.
  rateBuilder->ResetScreensToStart();
  DisplayDialog();
}

void RateLayerContoller::DisplayDialog() {
  const auto& screen = rateBuilder->GetActiveScreen();
  if (!screen) return;
  UITools::ChangeText(textLabel, screen->GetMessage());
  UITools::ChangeText(yesLabel, screen->yesButtonLabel);
  UITools::ChangeText(noLabel, screen->noButtonLabel);
}

void RateLayerContoller::Answer(bool answer) {
  // Copies the pointer instead of binding to the returned reference, because the callback may
  // reassign currentScreen while this step's own function is still running.
  const auto screen = rateBuilder->GetActiveScreen();
  if (screen) screen->DoOnComplete(answer);
  // For example, Yes on the first step sets the flag and the rate texts are drawn; Yes on the rate
  // step clears it and the layer is popped.
  if (rateBuilder->shouldContinue) {
    DisplayDialog();
    return;
  }
  if (auto nav = NavigationManager::instance()) nav->Pop(true, true);
}

void RateLayerContoller::OnYes() { Answer(true); }

void RateLayerContoller::OnNo() { Answer(false); }

// Closes the prompt from any step without calling the step's callback, so neither an opinion nor a
// rating is recorded.
void RateLayerContoller::OnLater() {
  if (auto nav = NavigationManager::instance()) nav->Pop(true, true);
}
