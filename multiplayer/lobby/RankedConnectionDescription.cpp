/*
 * Turns the ranked matchmaking schedule into usable values: it picks the schedule and the step in
 * force, computes the skill band of a join attempt and writes it as a room filter. GetDefault and
 * StepAt fall back to defaults on empty lists, so a caller gets a step even from an empty asset.
 * The from_json overloads fill the three nested levels.
 */
#include "multiplayer/lobby/RankedConnectionDescription.h"

#include <algorithm>
#include <cmath>

#include "engine/Json.h"

std::string RankedConnectionDescription::SkillBand::Filter() const {
  return "C0 > " + std::to_string(lower) + " AND C0 < " + std::to_string(upper);
}

RankedConnectionDescription::SkillBand RankedConnectionDescription::ConnectionTry::Band(float v, int k) const {
  const int n = numConnectionTries;
  // With fewer than two tries the band has its full width at once, which also avoids dividing by
  // zero. Attempts past n stay at full width.
  const float share = n < 2 ? 1.0f : std::min(static_cast<float>(k) / static_cast<float>(n), 1.0f);
  const float d = maxSkillLevelDifference * share;
  // Rounding outwards never narrows the band. With the default step and v = 1500, attempt 5 of 10
  // gives d = 500 and the band 1000 to 2000.
  SkillBand band{static_cast<int>(std::floor(v - d)), static_cast<int>(std::ceil(v + d))};
  // The filter excludes both bounds, so a gap below 2 holds no whole number. Attempt 0 at 1500
  // gives 1500 to 1500, widened to 1499 to 1501, which admits 1500.
  if (band.upper - band.lower < 2) {
    band.lower -= 1;
    band.upper += 1;
  }
  return band;
}

RankedConnectionDescription::ConnectionTry RankedConnectionDescription::ConnectionDescription::StepAt(int s) const {
  // Must precede the clamp, whose upper limit would be -1 for an empty list.
  if (connectionTry.empty()) return {};
  return connectionTry[static_cast<size_t>(std::clamp(s, 0, static_cast<int>(connectionTry.size()) - 1))];
}

RankedConnectionDescription::ConnectionDescription RankedConnectionDescription::GetDefault() const {
  return connect.empty() ? ConnectionDescription{} : connect.front();
}

void from_json(const nlohmann::json& j, RankedConnectionDescription::ConnectionTry& step) {
  using Step = RankedConnectionDescription::ConnectionTry;
  // Built on the first call and reused by later ones.
  static const engine::json::Fields<Step> fields = engine::json::Fields<Step>()
                                                       .Add("numConnectionTries", &Step::numConnectionTries)
                                                       .Add("timeBetweenConnectTries", &Step::timeBetweenConnectTries)
                                                       .Add("maxSkillLevelDifference", &Step::maxSkillLevelDifference)
                                                       .Add("waitInRoom", &Step::waitInRoom)
                                                       .Add("repeatTimes", &Step::repeatTimes)
                                                       .Add("serverType", &Step::serverType)
                                                       .Add("answerTimeout", &Step::answerTimeout);
  fields.Read(j, step);
}

void from_json(const nlohmann::json& j, RankedConnectionDescription::ConnectionDescription& schedule) {
  using Schedule = RankedConnectionDescription::ConnectionDescription;
  static const engine::json::Fields<Schedule> fields =
      engine::json::Fields<Schedule>().Add("connectionTry", &Schedule::connectionTry);
  fields.Read(j, schedule);
}

void from_json(const nlohmann::json& j, RankedConnectionDescription& description) {
  static const engine::json::Fields<RankedConnectionDescription> fields =
      engine::json::Fields<RankedConnectionDescription>().Add("connect", &RankedConnectionDescription::connect);
  fields.Read(j, description);
}
