#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "match/table/HitObjectTag.h"

class TableTennisGameStartScript;
class TableTennisMatchController;
class TableTennisPlayerBase;
struct AwardPointParams;
struct HitBallParamsPhysicsFlight;

// Logs a headless match: one line per point (server, strokes in the rally, how it ended, the
// score) and, once the match is won, the result; then quits the run with success. For a drill:
// the targets hit of the balls fired, and the stars.
class MatchReport : public engine::Component {
 public:
  // How a rally ended, from the contacts after its last stroke.
  enum class Ending { NotReturned, Net, Long, Wide, OwnHalf, ServeFault, TimeOut };
  static const char* EndingName(Ending ending);

  struct Contact {
    HitObjectTag tag = HitObjectTag::None;
    engine::Vector3 position;
  };
  // The ending of a point that the hitter (on hitterSide) won or lost, judged from the contacts
  // after the hitter's stroke.
  static Ending Classify(const std::vector<Contact>& contacts, int hitterSide, bool hitterWon, bool serve,
                         bool timeOut);

  engine::Ref<TableTennisGameStartScript> starter;
  bool quitWhenDone = true;
  std::string drillName;           // a drill's report when set
  bool matchComplete = false;      // the match's delegate heard that it ended
  std::vector<std::string> lines;  // every line logged, in order

  // Points won by team tag over the whole match, and the games' final scores in order.
  std::array<int, 2> pointsWon{};
  std::array<int, 2> gamesWon{};
  std::vector<std::pair<int, int>> gameScores;
  int rallies = 0;
  int strokes = 0;  // over the whole match
  bool finished = false;

  void Awake() override;
  void Update() override;

 private:
  void Bind(const engine::Ref<TableTennisMatchController>& match);
  void OnStroke(TableTennisPlayerBase& player, const HitBallParamsPhysicsFlight& params);
  void OnContact(HitObjectTag tag, engine::Vector3 position);
  void OnPoint(const AwardPointParams& point);
  void Finish();
  void Print(std::string line);
  std::string NameOf(int teamTag) const;

  // How long a match marked done may take to name its winner before the report goes out anyway.
  static constexpr float kWinnerWaitSeconds = 10.0f;
  float waitedForWinner_ = 0;
  engine::Ref<TableTennisMatchController> match_;
  std::array<engine::ScopedConnection, 3> connections_;
  std::vector<Contact> contacts_;
  std::array<int, 2> gamePoints_{};
  int serverTag_ = -1;
  int hitterTag_ = -1;
  int hitterSide_ = 0;
  bool lastStrokeServe_ = false;
  int rallyStrokes_ = 0;
};
