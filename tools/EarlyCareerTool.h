#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "tools/TournamentDefinitions.h"

class Career;
class Tournament;

// The early career tool scene's settings, the asset "EarlyCareerTool": the tournament
// definitions the scene can lay out.
class EarlyCareerToolSettings : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "EarlyCareerTool";
  std::vector<TournamentDefinitions::TournamentDefinition> tournaments;
};
// Refuses an empty tournament list.
void from_json(const nlohmann::json& j, EarlyCareerToolSettings& settings);

// The tool scene "EarlyCareerTool" (`tabletennis-tools tournament --definition=N`): a Tournament
// and an empty Career; on its first frame the tournament lays out definition N, and the report
// lists its stages and the tournament players of "TournamentDefinitions", then the run quits.
class EarlyCareerTool : public engine::Component {
 public:
  static constexpr const char* kScene = "EarlyCareerTool";
  static void Register();

  engine::Ref<Tournament> tournament;
  engine::Ref<Career> career;

  void Start() override;
};
