#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

// The end-of-match result screen.
class MultiplayerGameDone : public engine::Component {
 public:
  using OnDone = std::function<void()>;

  struct GameParams {
    std::string player1Name;
    std::string player2Name;
    int player1Flag = 0;
    int player2Flag = 0;
    int winnerIndex = 0;
    int winnings = 0;
    bool showPlayerStars = true;
    std::string levelName1;
    std::string levelName2;
    float prevLevel = 0;
    float curLevel = 0;
    OnDone onDone;

    // From the current match parameters.
    static GameParams FromMatchParameters();
    GameParams& SetWinnerIndex(int index) {
      winnerIndex = index;
      return *this;
    }
    GameParams& SetWinnings(int amount) {
      winnings = amount;
      return *this;
    }
    GameParams& HidePlayerStars() {
      showPlayerStars = false;
      return *this;
    }
    GameParams& SetLevelNames(std::string l1, std::string l2) {
      levelName1 = std::move(l1);
      levelName2 = std::move(l2);
      return *this;
    }
    GameParams& SetLevels(float prev, float cur) {
      prevLevel = prev;
      curLevel = cur;
      return *this;
    }
    GameParams& SetDelegate(OnDone done) {
      onDone = std::move(done);
      return *this;
    }
  };

  bool buttonsDisabled = false;
  bool shown = false;
  GameParams shownParams;

  // Hides the rematch buttons.
  void DisableButtons() { buttonsDisabled = true; }
  // Fills and shows the screen; Close calls its done callback.
  void ShowAnim(GameParams p);
  void Close();
};
