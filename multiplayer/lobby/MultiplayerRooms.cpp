#include "multiplayer/lobby/MultiplayerRooms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Json.h"
#include "engine/Log.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/kinetic/KineticPlanElement.h"  // the interface's plan holds its elements: complete for clang
#include "multiplayer/lobby/PlayedGamesManager.h"
#include "multiplayer/network/MIntro.h"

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

namespace {

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

}  // namespace

bool MultiplayerRooms::IsWellFormedPid(const std::string& pid) {
  if (pid.empty() || pid.size() > 64) return false;
  return std::all_of(pid.begin(), pid.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
  });
}

bool MultiplayerRooms::IsSameAccount(int peerIntroVersion, const std::string& player1Pid,
                                     const std::string& player2Pid) {
  return MIntro::HasPidInIntro(peerIntroVersion) && IsWellFormedPid(player2Pid) && player1Pid == player2Pid;
}

float MultiplayerRooms::ClampOpponentRating(float rating, float cap) {
  if (!std::isfinite(rating)) return kMinOpponentRating;
  return std::clamp(rating, kMinOpponentRating, std::max(cap, kMinOpponentRating));
}

void MultiplayerRooms::StartMatch(MatchControllerInterface& match) {
  const engine::Ref<MatchControllerInterface> me(&match);
  if (chargedMatch_ && chargedMatch_ == me) return;
  chargedMatch_ = me;
  settledMatch_.Reset();
  lastSettlement_ = Settlement{};
  lastFee_ = 0;
  heldAsLost_ = false;
  Account* player = Seam<Account>::Find();
  if (player == nullptr) return;
  const auto& mp = MatchParameters::InitParameters()->multiplayerParams;
  const RoomInfo* room = FindRoomByType(mp.roomType);
  if (room != nullptr && room->fee > 0) {
    player->TakeFee(room->fee, multiplayerCurrencyType);
    lastFee_ = room->fee;
    engine::Log::Info("Room fee " + std::to_string(room->fee));
  }
  player->CountStartedMatch();
  if (IsSameAccount(mp.multiplayerVersion, mp.player1Pid, mp.player2Pid)) return;
  ratingAtStart_ = player->Rating();
  player->UpdateRating(0.0f, ClampOpponentRating(mp.eloRank, player->RatingCap()));
  heldAsLost_ = true;
  engine::Log::Info("Rating held as lost until the match is won: " + Number(ratingAtStart_) + " -> " +
                    Number(player->Rating()));
}

std::optional<MatchEndScreen> MultiplayerRooms::MatchComplete(MatchControllerInterface& match) {
  const MatchOutcome outcome = match.Outcome();
  if (outcome.kind != MatchOutcome::Kind::Classic) return std::nullopt;
  const engine::Ref<MatchControllerInterface> me(&match);
  if (settledMatch_ && settledMatch_ == me) {
    engine::Log::Info("Match already settled");
    return std::nullopt;
  }
  settledMatch_ = me;
  match.MarkGameDone();

  const bool won = outcome.winnerTeamTag == 0;
  const auto& mp = MatchParameters::InitParameters()->multiplayerParams;
  Account* player = Seam<Account>::Find();
  Settlement s;
  s.settled = true;
  s.won = won;
  s.fee = lastFee_;
  const bool heldAsLost = heldAsLost_;
  heldAsLost_ = false;
  if (player != nullptr) {
    s.ratingBefore = heldAsLost ? ratingAtStart_ : player->Rating();
    s.ratingAfter = player->Rating();
    if (won) player->CountWin();
  }
  s.sameAccount = IsSameAccount(mp.multiplayerVersion, mp.player1Pid, mp.player2Pid);
  if (s.sameAccount) {
    engine::Log::Info("Same account on both sides: nothing settled");
    if (player != nullptr && heldAsLost) {
      player->SetRating(ratingAtStart_);
      s.ratingAfter = ratingAtStart_;
    }
    lastSettlement_ = s;
    match.OnMultiplayerGameWon(won, true);
    return std::nullopt;
  }

  if (player != nullptr) {
    s.opponentRating = ClampOpponentRating(mp.eloRank, player->RatingCap());
    // The loss is in the rating since the start; a win rates from the rating the match started with.
    if (!heldAsLost) {
      player->UpdateRating(won ? 1.0f : 0.0f, s.opponentRating);
    } else if (won) {
      player->UpdateRatingFrom(ratingAtStart_, 1.0f, s.opponentRating);
    }
    s.ratingAfter = player->Rating();
  }
  const RoomInfo* room = FindRoomByType(mp.roomType);
  if (room != nullptr && room->fee > 0) {
    if (won && player != nullptr) {
      player->PayPrize(room->prize, multiplayerCurrencyType);
      s.prize = room->prize;
    }
    if (MIntro::HasPidInIntro(mp.multiplayerVersion) && IsWellFormedPid(mp.player2Pid)) {
      PlayedGamesManager& played = PlayedGamesManager::instance();
      if (!played.IsGamePlayed(mp.player2Pid)) {
        played.OnGamePlayed(mp.player2Pid, mp.roomType);
      } else {
        s.shouldUpdateLeaderboards = false;
      }
    }
  }
  engine::Log::Info("Settled: won " + std::to_string(won) + " rating " + Number(s.ratingBefore) + " -> " +
                    Number(s.ratingAfter) + " prize " + std::to_string(s.prize));
  lastSettlement_ = s;
  match.OnMultiplayerGameWon(won, s.shouldUpdateLeaderboards);
  return std::nullopt;
}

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
