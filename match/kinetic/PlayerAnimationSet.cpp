#include "match/kinetic/PlayerAnimationSet.h"

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"

std::shared_ptr<const engine::AnimatorController> PlayerAnimationSet::controller() {
  if (!controller_) {
    controller_ = std::make_shared<engine::AnimatorController>();
    controller_->clips = clips;
    controller_->blendStates = blendStates;
    controller_->Build();
  }
  return controller_;
}

void from_json(const nlohmann::json& j, PlayerAnimationSet::ImportSettings& s) {
  using S = PlayerAnimationSet::ImportSettings;
  static const engine::json::Fields<S> fields =
      engine::json::Fields<S>()
          .Add("clip", &S::clip)
          .Custom("list",
                  [](const nlohmann::json& v, S& settings) {
                    static const char* const kNames[] = {"move", "hit", "serveMove", "serveHit"};
                    for (int i = 0; i < 4; ++i) {
                      if (v.is_string() && v.get<std::string>() == kNames[i]) {
                        settings.list = static_cast<PlayerAnimationSet::List>(i);
                        return;
                      }
                    }
                    throw engine::json::SchemaError(
                        "", "expected move, hit, serveMove or serveHit, got " + engine::json::detail::Describe(v));
                  })
          .Add("xAdjustRange", &S::xAdjustRange)
          .Add("zAdjustRange", &S::zAdjustRange)
          .Add("angleAdjustRange", &S::angleAdjustRange)
          .Add("animationSpeedRange", &S::animationSpeedRange)
          .Add("adjustmentsTimeWindow", &S::adjustmentsTimeWindow)
          .Add("xHitAdjustRange", &S::xHitAdjustRange)
          .Add("yHitAdjustRange", &S::yHitAdjustRange)
          .Add("zHitAdjustRange", &S::zHitAdjustRange)
          .Add("minDistanceFromTable", &S::minDistanceFromTable);
  fields.Read(j, s);
}

void from_json(const nlohmann::json& j, PlayerAnimationSet& set) {
  static const engine::json::Fields<PlayerAnimationSet> fields =
      engine::json::Fields<PlayerAnimationSet>()
          .Add("clips", &PlayerAnimationSet::clips)
          .Add("blendStates", &PlayerAnimationSet::blendStates)
          .Add("kinetic", &PlayerAnimationSet::kinetic)
          .Add("globalPosInfluenceWithIKWeight", &PlayerAnimationSet::globalPosInfluenceWithIKWeight);
  fields.Read(j, set);
}
