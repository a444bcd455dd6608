#pragma once

#include "progression/career/CareerResultScreens.h"

// The career's result screens in the match scene: the result dialog of the match's display,
// after the classic game type's statistics when asked, and the trainer's message.
class CareerResultScreensInMatch : public CareerResultScreens {
 public:
  void Show(MatchControllerInterface& match, const Result& result) override;
  void ShowTrainer(MatchControllerInterface& match, const std::string& title, const std::string& text,
                   const std::string& button) override;
};
