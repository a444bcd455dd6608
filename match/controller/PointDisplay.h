#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "match/setup/MatchParameters.h"

// What a game type shows of the score and of the match's widgets (the in-match display lives
// above this module). Every operation does nothing when the display lacks that part; the two
// that end in a callback answer false when they cannot show, and the caller goes on itself.
class PointDisplay {
 public:
  using OnDone = std::function<void()>;

  virtual ~PointDisplay() = default;

  // The points on a team's scoreboard and the games of both teams.
  virtual void SetScores(int teamTag, const std::string& points) = 0;
  virtual void UpdateSets(int games0, int games1) = 0;
  // The name on a team's scoreboard; empty without one.
  virtual std::string PlayerName(int teamTag) const = 0;
  // The old score fades into the new one with the second line; onDone once it is over.
  virtual bool ShowScoreChange(const std::string& prefix, int score1, int score2, int tagThatWonPoint,
                               const std::string& secondLine, OnDone onDone) = 0;
  // A notice for some seconds before onDone (a time-out, a disconnect).
  virtual bool ShowNotice(const std::string& text, OnDone onDone, float seconds) = 0;

  // The widgets of play: the timing bar and the pause button on, the connection's speed only
  // online, the camera button off.
  virtual void ShowPlayWidgets(bool online) = 0;
  // Every widget of play off (while the versus intro shows), the single player panel too.
  virtual void HidePlayWidgets() = 0;
  virtual bool isSinglePlayerPanelShown() const = 0;
  virtual void SetSinglePlayerPanelShown(bool shown) = 0;
  // The versus intro of the two players; false when the display has none.
  virtual bool hasVersusIntro() const = 0;
  virtual bool ShowVersusIntro(const MatchParameters::MatchParams& params, engine::Ref<engine::Component> match,
                               OnDone onDone) = 0;
  // The intro's note that these two have played lately.
  virtual void SetPlayedRecentlyShown(bool shown) = 0;
  // The pause dialog with its question; its answer goes to the match.
  virtual void ShowPauseDialog(const std::string& title, const std::string& text, const std::string& yes,
                               const std::string& no) = 0;
};
