/*
 * Places two providers' skill values on a common scale and animates two bars towards the result.
 * Init takes one reading of both providers and fixes targets and colours from it; Update then just
 * moves the fill amounts, so a later change in a skill needs another Init to show. The range and
 * the values placed on it both come from GetScaledSkillValue, which keeps online rows consistent.
 */
#include "progression/seasons/SkillDifferenceDisplay.h"

#include <algorithm>

#include "engine/Time.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "progression/character/SkillProvider.h"
#include "progression/store/StoreItemsConfig.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

const char* SkillDifferenceDisplay::SkillName(SkillType type) {
  switch (type) {
    case PlayerStatsManager::SkillType::Attack: return "Attack";
    case PlayerStatsManager::SkillType::Defence: return "Defence";
    case PlayerStatsManager::SkillType::Racket: return "Racket";
    case PlayerStatsManager::SkillType::Speed: return "Speed";
    case PlayerStatsManager::SkillType::Topspin: return "Topspin";
    case PlayerStatsManager::SkillType::Backspin: return "Backspin";
    case PlayerStatsManager::SkillType::Serve: return "Serve";
  }
  // Reached by a value without a case above; the row's name is then blank.
  return "";
}

float SkillDifferenceDisplay::GetScaledSkillValue(SkillType type, const SkillProvider& provider,
                                                  const OnlineScaling* online) {
  const float v = provider.GetSkillValue(type);
  if (online == nullptr) return v;
  if (type != SkillType::Racket && type != SkillType::Speed)
    return v * online->skillPointsScale + online->skillPointsOffset;
  const auto rooms = MultiplayerRooms::instance();
  const auto catalogue = StoreItemsConfig::instance();
  const MultiplayerRooms::RoomInfo* room = rooms ? rooms->FindRoomByType(online->roomType) : nullptr;
  if (room == nullptr || !catalogue) return v;
  const bool racket = type == SkillType::Racket;
  const auto items =
      catalogue->GetItemsForType(racket ? StoreItemsConfig::ItemType::Racket : StoreItemsConfig::ItemType::Shoe, true);
  if (items.empty()) return v;
  // The first item returned is the baseline, so the catalogue's order decides the result.
  const float d = items.front()->NormalizedVisualSpeed();
  const float f = std::clamp(racket ? room->racketInfluence : room->shoeInfluence, 0.0f, 1.0f);
  // Influence 0 gives the baseline, 1 the player's own gear: d 0.4, v 1 and f 0.5 show 0.7.
  return d + (v - d) * f;
}

void SkillDifferenceDisplay::Init(SkillType type, const SkillProvider& left, const SkillProvider& right, bool canFill,
                                  const OnlineScaling* online) {
  skillType = type;
  const float a = GetScaledSkillValue(type, left, online);
  const float b = GetScaledSkillValue(type, right, online);
  // The row's own values seed the range because the type need not be among the display skills
  // scanned below.
  float lo = std::min({a, b, -0.7f});
  float hi = std::max({a, b, 3.0f});
  if (type == SkillType::Racket || type == SkillType::Speed) {
    // Gear values are normalised.
    lo = 0.0f;
    hi = 1.0f;
  } else {
    // One scale for every skill row.
    for (const SkillType s : left.displaySkills()) {
      // Gear lives on its own 0 to 1 scale and must not stretch this one.
      if (s == SkillType::Racket || s == SkillType::Speed) continue;
      for (const float v : {GetScaledSkillValue(s, left, online), GetScaledSkillValue(s, right, online)}) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
    }
  }
  const auto target = [lo, hi](float v) {
    if (lo == hi) return 0.1f;
    return 0.1f + 0.79999995f * std::clamp((v - lo) / (hi - lo), 0.0f, 1.0f);
  };
  leftTarget = target(a);
  rightTarget = target(b);
  filling = canFill;
  if (nameLabel) nameLabel->SetText(SkillName(type));
  const engine::Color green{0, 1, 0, 1};
  const engine::Color red{1, 0, 0, 1};
  const engine::Color tie{1, 0.92156863f, 0.015686275f, 1};
  // Raw values are compared, not targets: racket values 1.5 and 1.2 both fill to 0.9 yet still
  // show a leader.
  const engine::Color leftColor = a > b ? green : (b > a ? red : tie);
  const engine::Color rightColor = a > b ? red : (b > a ? green : tie);
  if (leftFill) {
    leftFill->SetFillAmount(0);
    leftFill->SetColor(leftColor);
  }
  if (rightFill) {
    rightFill->SetFillAmount(0);
    rightFill->SetColor(rightColor);
  }
}

void SkillDifferenceDisplay::Update() {
  if (!filling) return;
  // Each frame closes a share of the remaining gap. The cap at 1 stops a long frame from
  // overshooting: at speed 5, 0.2 seconds or more lands exactly on the target.
  const float step = std::clamp(engine::Time::unscaledDeltaTime() * speed, 0.0f, 1.0f);
  if (leftFill) leftFill->SetFillAmount(leftFill->fillAmount() + step * (leftTarget - leftFill->fillAmount()));
  if (rightFill) rightFill->SetFillAmount(rightFill->fillAmount() + step * (rightTarget - rightFill->fillAmount()));
}
