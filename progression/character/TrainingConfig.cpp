/*
 * Answers lookups on the loaded trainings and fills them from JSON. The finders scan the lists in
 * order and return pointers into the vectors, so a result holds only while those lists stay
 * unchanged and the asset stays alive. Choosing a training game runs from one training's list of
 * names, through a counter shared by the trainings, to the definitions of the current asset
 * instance. Boost totals depend on the player's inventory at the time of the call, not on anything
 * stored here.
 */
#include "progression/character/TrainingConfig.h"

#include <algorithm>

#include "engine/Json.h"
#include "progression/seasons/SkillDifferenceDisplay.h"
#include "progression/store/PlayerInventory.h"

// With the trainer owned, a boost of 1.5 totals 3; without it the total stays 1.5. The factor does
// not depend on the boost itself.
float TrainingConfig::StatUpdateInfo::multiplier() const {
  return PlayerInventory::instance().isOwned(PlayerInventory::Item::Trainer) ? 2.0f : 1.0f;
}

std::string TrainingConfig::StatUpdateInfo::GetStatName() const {
  return trainingType == TrainingType::Skill ? NameOf(skillType) : NameOf(attrType);
}

// Entries are not merged: with Speed 3 listed before Speed 7 the answer is 3. A result of 0 can
// mean either no entry or an entry whose value is 0.
int32_t TrainingConfig::Training::GetAttrPrereq(AttributeType attrType) const {
  for (const AttributePrerequisite& p : attrPrerequisites) {
    if (p.attrType == attrType) return p.attrVal;
  }
  return 0;
}

// Starting from 1 covers a training without boosts.
float TrainingConfig::Training::maxMultiplier() const {
  float most = 1.0f;
  for (const StatUpdateInfo& s : statUpdateInfo) most = std::max(most, s.multiplier());
  return most;
}

// Although const, a call moves the shared static counter on when the training has a list, so
// asking twice can give two different games. Keep the returned pointer if the same game is needed
// again.
const TrainingConfig::TrainingGameDefinition* TrainingConfig::Training::GetTrainingGameDefinition() const {
  std::string name;
  if (!availableTrainings.empty()) {
    const auto n = static_cast<int32_t>(availableTrainings.size());
    // The double remainder keeps the index within the list even for a negative counter: with n = 3
    // and a counter of -1, -1 % 3 is -1, plus 3 is 2, and 2 % 3 is 2.
    name = availableTrainings[static_cast<size_t>(((trainingInt % n) + n) % n)].gameDefinitionName;
    ++trainingInt;
  }
  // The shared pointer holds the asset only during this call; the returned raw pointer does not
  // extend its life.
  const std::shared_ptr<TrainingConfig> config = TrainingConfig::instance();
  return config ? config->GetTrainingGameDefinition(name) : nullptr;
}

std::vector<const TrainingConfig::Training*> TrainingConfig::GetTrainingsForSkill(SkillType skillType) const {
  std::vector<const Training*> found;
  for (const Training& t : skillTrainings) {
    // The kind must be tested as well as the skill, because skillType has a default value (Attack)
    // even in an attribute boost. any_of gives one yes or no per training, so two boosts of the
    // same skill still add it once.
    const bool boosts = std::any_of(t.statUpdateInfo.begin(), t.statUpdateInfo.end(), [skillType](const auto& s) {
      return s.trainingType == TrainingType::Skill && s.skillType == skillType;
    });
    if (boosts) found.push_back(&t);
  }
  return found;
}

// An unknown name does not fail but yields the front definition, so a caller who must know whether
// the name exists has to compare the name of the result.
const TrainingConfig::TrainingGameDefinition* TrainingConfig::GetTrainingGameDefinition(const std::string& name) const {
  for (const TrainingGameDefinition& d : trainingGameDefinitions) {
    if (d.name == name) return &d;
  }
  return trainingGameDefinitions.empty() ? nullptr : &trainingGameDefinitions.front();
}

const TrainingConfig::Training* TrainingConfig::FindTraining(const std::string& name) const {
  // The skill list comes first, so a name present in both lists resolves to the skill training.
  // Looping over addresses avoids copying the vectors.
  for (const auto* list : {&skillTrainings, &attributeTrainings}) {
    for (const Training& t : *list) {
      if (t.trainingName == name) return &t;
    }
  }
  return nullptr;
}

std::string TrainingConfig::NameOf(SkillType type) { return SkillDifferenceDisplay::SkillName(type); }

std::string TrainingConfig::NameOf(AttributeType type) {
  switch (type) {
    case AttributeType::None: return "None";
    case AttributeType::Strength: return "Strength";
    case AttributeType::Speed: return "Speed";
    case AttributeType::Popularity: return "Popularity";
  }
  // Reached only by a value outside the enumerators above, such as a number cast to the type.
  return "";
}

// The JSON library finds these overloads by argument type. Each builds its field table once, on
// the first call, and reuses it for later objects; the key strings must match the asset's JSON.
void from_json(const nlohmann::json& j, TrainingConfig::StatUpdateInfo& s) {
  using S = TrainingConfig::StatUpdateInfo;
  static const engine::json::Fields<S> fields = engine::json::Fields<S>()
                                                    .Add("trainingType", &S::trainingType)
                                                    .Add("attrType", &S::attrType)
                                                    .Add("skillType", &S::skillType)
                                                    .Add("boost", &S::boost);
  fields.Read(j, s);
}

void from_json(const nlohmann::json& j, TrainingConfig::TrainingGameDefinitionId& id) {
  using I = TrainingConfig::TrainingGameDefinitionId;
  static const engine::json::Fields<I> fields =
      engine::json::Fields<I>().Add("gameDefinitionName", &I::gameDefinitionName);
  fields.Read(j, id);
}

void from_json(const nlohmann::json& j, TrainingConfig::TrainingGameDefinition& d) {
  using D = TrainingConfig::TrainingGameDefinition;
  static const engine::json::Fields<D> fields = engine::json::Fields<D>()
                                                    .Add("name", &D::name)
                                                    .Add("title", &D::title)
                                                    .Add("description", &D::description)
                                                    .Custom("gameParameters", [](const nlohmann::json& v, D& def) {
                                                      // Reads into the object that the default initialiser
                                                      // made, so gameParameters must not be null here.
                                                      // Copies of a definition share that one object
                                                      // through the pointer.
                                                      engine::json::ReadValue(v, *def.gameParameters);
                                                    });
  fields.Read(j, d);
}

void from_json(const nlohmann::json& j, TrainingConfig::Training::AttributePrerequisite& p) {
  using P = TrainingConfig::Training::AttributePrerequisite;
  static const engine::json::Fields<P> fields =
      engine::json::Fields<P>().Add("attrType", &P::attrType).Add("attrVal", &P::attrVal);
  fields.Read(j, p);
}

void from_json(const nlohmann::json& j, TrainingConfig::Training& t) {
  using T = TrainingConfig::Training;
  // trainingInt is not in the table: it is running state common to the trainings, not authored
  // data.
  static const engine::json::Fields<T> fields = engine::json::Fields<T>()
                                                    .Add("trainingName", &T::trainingName)
                                                    .Add("text", &T::text)
                                                    .Add("levelRequired", &T::levelRequired)
                                                    .Add("price", &T::price)
                                                    .Add("currencyType", &T::currencyType)
                                                    .Add("durationInMinutes", &T::durationInMinutes)
                                                    .Add("energyCost", &T::energyCost)
                                                    .Add("attrPrerequisites", &T::attrPrerequisites)
                                                    .Add("statUpdateInfo", &T::statUpdateInfo)
                                                    .Add("availableTrainings", &T::availableTrainings);
  fields.Read(j, t);
}

void from_json(const nlohmann::json& j, TrainingConfig& c) {
  static const engine::json::Fields<TrainingConfig> fields =
      engine::json::Fields<TrainingConfig>()
          .Add("skillTrainings", &TrainingConfig::skillTrainings)
          .Add("attributeTrainings", &TrainingConfig::attributeTrainings)
          .Add("trainingGameDefinitions", &TrainingConfig::trainingGameDefinitions);
  fields.Read(j, c);
}
