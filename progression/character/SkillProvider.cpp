/*
 * Turns raw skill values into effective ones, using a table that says which skills are built from
 * others. GetSkillValue takes the own value from DoGetSkillValue and, for a composite skill,
 * compares it with the mean from GetCompositeSkillValue, which calls GetSkillValue again for each
 * part. The recursion ends because neither table built here has a cycle; if Attack listed Topspin
 * while Topspin listed Attack, it would never return.
 */
#include "progression/character/SkillProvider.h"

#include <algorithm>
#include <cmath>

using SkillType = PlayerStatsManager::SkillType;

SkillConfig SkillConfig::OriginalPlayerConfig() {
  SkillConfig c;
  c.config[SkillType::Attack] = {"Attack", {}};
  c.config[SkillType::Topspin] = {"Topspin", {SkillType::Attack}};
  c.config[SkillType::Backspin] = {"Backspin", {SkillType::Attack}};
  c.config[SkillType::Serve] = {"Serve", {SkillType::Attack}};
  c.config[SkillType::Defence] = {"Defense", {}};
  c.config[SkillType::Racket] = {"Racket", {}};
  c.config[SkillType::Speed] = {"Speed", {}};
  c.displaySkills = {SkillType::Attack, SkillType::Defence, SkillType::Racket, SkillType::Speed};
  return c;
}

SkillConfig SkillConfig::ExtendedPlayerConfig() {
  SkillConfig c;
  c.config[SkillType::Attack] = {"Attack", {SkillType::Topspin, SkillType::Backspin, SkillType::Serve}};
  c.config[SkillType::Topspin] = {"Topspin", {}};
  c.config[SkillType::Backspin] = {"Backspin", {}};
  c.config[SkillType::Serve] = {"Serve", {}};
  c.config[SkillType::Defence] = {"Defense", {}};
  c.config[SkillType::Racket] = {"Racket", {}};
  c.config[SkillType::Speed] = {"Speed", {}};
  c.displaySkills = {SkillType::Topspin, SkillType::Backspin, SkillType::Serve,
                     SkillType::Defence, SkillType::Racket,   SkillType::Speed};
  return c;
}

const SkillDescription* SkillConfig::GetSkillDescrption(SkillType type) const {
  auto it = config.find(type);
  return it == config.end() ? nullptr : &it->second;
}

float SkillProvider::GetSkillValue(SkillType type) const {
  const float own = DoGetSkillValue(type);
  const SkillDescription* description = skillConfig.GetSkillDescrption(type);
  // A skill missing from the table keeps its own value, just like one without parts.
  if (description == nullptr || !description->isComposite()) return own;
  return std::max(own, GetCompositeSkillValue(*description));
}

float SkillProvider::GetCompositeSkillValue(const SkillDescription& description) const {
  // Guards the division below when a caller passes a description without parts.
  if (description.compositeList.empty()) return 0.0f;
  float sum = 0.0f;
  for (SkillType part : description.compositeList) sum += GetSkillValue(part);
  return sum / static_cast<float>(description.compositeList.size());
}

std::string SkillProvider::GetSkillValueCountString(SkillType type, float gain) const {
  return std::to_string(static_cast<long long>(std::floor((GetSkillValue(type) + gain) * 100.0f)));
}

// A total of 30 gives 0.5, and one above 60 gives more than 1.
float SkillProvider::GetFillProgress(SkillType type, float gain) const { return (GetSkillValue(type) + gain) / 60.0f; }
