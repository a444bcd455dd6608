#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "shell/MatchReport.h"

namespace firstgen {

class GameStartScript;
class MatchController;
class PlayerBase;
struct AwardPointParams;

// Logs a headless first-generation match like the current one's report: a line per point
// (server, strokes, how it ended, the score) and the result once the match is won; then quits the
// run with success. The lines are built in one buffer and kept in strings made when the match
// begins, so a point's line allocates nothing.
class FirstGenerationReport : public engine::Component {
 public:
  static constexpr const char* kTypeName = "FirstGenerationReport";

  engine::Ref<GameStartScript> starter;
  bool quitWhenDone = true;
  std::vector<std::string> lines;
  std::array<int, 2> gamesWon{};
  std::vector<std::pair<int, int>> gameScores;
  int rallies = 0;
  int strokes = 0;
  bool finished = false;

  void Update() override;

 private:
  void Bind(const engine::Ref<MatchController>& match);
  void OnStroke(PlayerBase& player, bool serve);
  void OnPoint(const AwardPointParams& point);
  void Finish();
  // Appends the parts to the line being built.
  template <typename... Parts>
  void Append(const Parts&... parts) {
    (AppendPart(parts), ...);
  }
  void AppendPart(std::string_view part);
  void AppendPart(int number);
  void AppendScore(int a, int b);
  void Print(std::string_view line);
  std::string_view NameOf(int teamTag) const;

  engine::Ref<MatchController> match_;
  std::array<engine::ScopedConnection, 3> connections_;
  std::vector<MatchReport::Contact> contacts_;
  std::array<int, 2> gamePoints_{};
  int serverTag_ = -1;
  int hitterTag_ = -1;
  int hitterSide_ = 0;
  bool lastStrokeServe_ = false;
  int rallyStrokes_ = 0;
  // The line being built, and the stored lines' strings made ahead (each keeps its capacity).
  std::string line_;
  std::vector<std::string> spareLines_;
};

}  // namespace firstgen
