#include "multiplayer/lobby/MultiplayerRooms.h"

#include "engine/Json.h"

const MultiplayerRooms::RoomInfo* MultiplayerRooms::FindRoomByType(MultiplayerRoomType room) const {
  for (const auto& info : rooms) {
    if (info.room == room) return &info;
  }
  return nullptr;
}

bool MultiplayerRooms::KFactorRange::CanUse(float rating, int numberOfMatchesPlayed) const {
  if (rating < minRating || rating > maxRating) return false;
  if (!useMultiplayerMatchesRange) return true;
  return numberOfMatchesPlayed >= minMatchesPlayed && numberOfMatchesPlayed <= maxMatchesPlayed;
}

const MultiplayerRooms::KFactorRange* MultiplayerRooms::GetKFactorRange(float rating, int numberOfMatchesPlayed) const {
  const KFactorRange* best = nullptr;
  for (const auto& range : kFactorRanges) {
    if (!range.CanUse(rating, numberOfMatchesPlayed)) continue;
    if (best == nullptr || range.priority > best->priority) best = &range;
  }
  if (best != nullptr) return best;
  for (const auto& range : kFactorRanges) {
    if (range.isDefault) return &range;
  }
  return kFactorRanges.empty() ? nullptr : &kFactorRanges.front();
}

// Fees, prizes and rating are settled by the online rooms' screens, which are not part of this build yet.
void MultiplayerRooms::StartMatch(MatchControllerInterface&) {}
void MultiplayerRooms::MatchComplete(MatchControllerInterface&) {}

void from_json(const nlohmann::json& j, MultiplayerRooms::RoomInfo& room) {
  using Room = MultiplayerRooms::RoomInfo;
  static const engine::json::Fields<Room> fields = engine::json::Fields<Room>()
                                                       .Add("roomSprite", &Room::roomSprite)
                                                       .Add("useRibbonSprite", &Room::useRibbonSprite)
                                                       .Add("ribbonSprite", &Room::ribbonSprite)
                                                       .Add("ribbonColor", &Room::ribbonColor)
                                                       .Add("coinSprite", &Room::coinSprite)
                                                       .Add("fee", &Room::fee)
                                                       .Add("prize", &Room::prize)
                                                       .Add("room", &Room::room)
                                                       .Add("roomName", &Room::roomName)
                                                       .Add("overrideWinMsgOnCard", &Room::overrideWinMsgOnCard)
                                                       .Add("overrideFeeMsgOnCard", &Room::overrideFeeMsgOnCard)
                                                       .Add("arenaName", &Room::arenaName)
                                                       .Add("maxStarRankForEntry", &Room::maxStarRankForEntry)
                                                       .Add("influenceOfSkill", &Room::influenceOfSkill)
                                                       .Add("skillOffset", &Room::skillOffset)
                                                       .Add("inflounceOfEquipment", &Room::inflounceOfEquipment)
                                                       .Add("shouldReportToServer", &Room::shouldReportToServer)
                                                       .Add("shouldShowIntro", &Room::shouldShowIntro)
                                                       .Add("racketInfluence", &Room::racketInfluence)
                                                       .Add("shoeInfluence", &Room::shoeInfluence)
                                                       .Add("score", &Room::score)
                                                       .Add("EloRatingK", &Room::EloRatingK)
                                                       .Add("maxSkillDifference", &Room::maxSkillDifference);
  fields.Read(j, room);
}

void from_json(const nlohmann::json& j, MultiplayerRooms::KFactorRange& range) {
  using Range = MultiplayerRooms::KFactorRange;
  static const engine::json::Fields<Range> fields =
      engine::json::Fields<Range>()
          .Add("minRating", &Range::minRating)
          .Add("maxRating", &Range::maxRating)
          .Add("priority", &Range::priority)
          .Add("isDefault", &Range::isDefault)
          .Add("k", &Range::k)
          .Add("useMultiplayerMatchesRange", &Range::useMultiplayerMatchesRange)
          .Add("minMatchesPlayed", &Range::minMatchesPlayed)
          .Add("maxMatchesPlayed", &Range::maxMatchesPlayed);
  fields.Read(j, range);
}

void from_json(const nlohmann::json& j, MultiplayerRooms& rooms) {
  static const engine::json::Fields<MultiplayerRooms> fields =
      engine::json::Fields<MultiplayerRooms>()
          .Add("rooms", &MultiplayerRooms::rooms)
          .Add("multiplayerCurrencyType", &MultiplayerRooms::multiplayerCurrencyType)
          .Add("kFactorRanges", &MultiplayerRooms::kFactorRanges);
  fields.Read(j, rooms);
}
