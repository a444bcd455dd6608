#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
}  // namespace ui

// The rating prompt: "Are you enjoying Vellmark?", then the rate step for a yes or the
// suggestion step for a no.
class RateLayerContoller : public UILayer {
 public:
  // One step of the prompt.
  class RateDialogFlowScreen {
   public:
    std::string message;
    bool canDifferAction = false;
    std::function<void(bool)> onComplete;
    std::string yesButtonLabel = "Yes";
    std::string noButtonLabel = "No";

    const std::string& GetMessage() const { return message; }
    bool ShouldShowAskLaterButton() const { return canDifferAction; }
    void DoOnComplete(bool answer) const {
      if (onComplete) onComplete(answer);
    }
  };

  // The three steps, built once, and which one shows.
  class RateDialogFlowBuilder {
   public:
    explicit RateDialogFlowBuilder(RateLayerContoller& owner);
    std::shared_ptr<RateDialogFlowScreen> currentScreen;
    std::shared_ptr<RateDialogFlowScreen> firstScreen;
    std::shared_ptr<RateDialogFlowScreen> suggestionScreen;
    std::shared_ptr<RateDialogFlowScreen> rateScreen;
    bool shouldContinue = false;

    void ResetScreensToStart() {
      currentScreen = firstScreen;
      shouldContinue = false;
    }
    const std::shared_ptr<RateDialogFlowScreen>& GetActiveScreen() const { return currentScreen; }
    std::shared_ptr<RateDialogFlowScreen> GetNewEnjoyingGameDialog();
    std::shared_ptr<RateDialogFlowScreen> GetNewSuggestionDialog();
    std::shared_ptr<RateDialogFlowScreen> GetNewRateDialog();

   private:
    void OnAskWhetherEnjoying(bool liked);
    void OnRateDialog(bool wantsToRate);
    void OnSuggestionDialog(bool hasSuggestion);
  };

  engine::Ref<ui::Label> textLabel;
  engine::Ref<ui::Label> yesLabel;
  engine::Ref<ui::Label> noLabel;
  engine::Ref<engine::GameObject> askLaterButton;
  std::unique_ptr<RateDialogFlowBuilder> rateBuilder;

  RateLayerContoller();
  ~RateLayerContoller() override;

  // Builds the prompt layer (hidden) under root: the text, Yes, No and Later.
  static engine::Ref<RateLayerContoller> Build(const engine::Ref<engine::GameObject>& root, const std::string& name);

  void DisplayDialog();
  void OnYes();
  void OnNo();
  void OnLater();
  void OnEnable() override;

 private:
  void Answer(bool answer);
};
