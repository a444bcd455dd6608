#pragma once

#include <functional>

#include "engine/Ref.h"

class MatchBall;
class TableTennisIntroPlayer;
class TableTennisPlayerBase;

// What the versus intro and the statistics screen ask of the match they show: its players and
// ball, a demo rally of its players with a ball of its own, the intro camera and the online entry.
// The match controller implements it.
class VersusIntroHost {
 public:
  // A running demo rally: its ball, and how to end it (its player copies, ball and controller gone).
  struct DemoRally {
    engine::Ref<MatchBall> ball;
    std::function<void()> end;
  };

  virtual ~VersusIntroHost() = default;

  // The match's player with that team tag, its ball; empty when there is none.
  virtual engine::Ref<TableTennisPlayerBase> IntroPlayer(int teamTag) = 0;
  virtual engine::Ref<MatchBall> IntroBall() = 0;
  // A demo rally of the match's players with its own ball; firstServer serves first. Empty when
  // none could be made.
  virtual DemoRally StartDemoRally(int firstServer) = 0;
  // The match starter's camera controller switches to the intro camera.
  virtual void ShowIntroCamera() = 0;
  // Online: the controller may start sending its init-game sync.
  virtual void AllowInitGameSync() {}
  // The longest online entry wait, seconds.
  virtual float maxIntroEntrySeconds() { return 5.0f; }
  // A demo-rally controller puts an intro-player copy of the player among its players without
  // resetting it; any other match gives none.
  virtual engine::Ref<TableTennisIntroPlayer> AddIntroPlayer(TableTennisPlayerBase& /*player*/) { return {}; }
};
