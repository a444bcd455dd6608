/*
 * Turns game happenings into colon-separated event names and records them in memory. The reporting
 * methods build a name from their arguments and hand it to one of the two NewDesignEvent
 * overloads, with a number when there is a duration to report. Both overloads append to the same
 * pair of lists, where a name and its value share an index. Arguments go into the names unchanged,
 * so a colon inside one adds another level.
 */
#include "platform/Analytics.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

void Analytics::PlayerReachedNewLevel() {
  // The level comes from whatever source is registered with the seam; without one, level 0 is
  // reported.
  const LevelSource* source = Seam<LevelSource>::Find();
  PlayerReachedNewLevel(source ? (*source)() : 0);
}

void Analytics::PlayerReachedNewLevel(int level) { NewDesignEvent("User:Share:Level:" + std::to_string(level)); }

void Analytics::ReportMessageSent(const std::string& message, bool rematch) {
  NewDesignEvent("Multiplayer:MessageSent:" + message + (rematch ? ":rematch" : ":ingame"));
}

namespace {
// The version follows the word directly, so rest has to bring its own leading colon.
std::string TutorialEvent(const std::string& rest) {
  return std::string("Tutorial") + Analytics::tutorialVersion + rest;
}
}  // namespace

void Analytics::TutorialStarted() { NewDesignEvent(TutorialEvent(":Start")); }

void Analytics::ReportTutorialStepComplete(const std::string& step, int tries) {
  // No colon separates Step from its id: step "3" after 2 tries ends in ":Step3:2".
  NewDesignEvent(TutorialEvent(":Step" + step + ":" + std::to_string(tries)));
}

void Analytics::ReportTutorialComplete() { NewDesignEvent(TutorialEvent(":Complete")); }

void Analytics::ReportTutorialSkip() { NewDesignEvent(TutorialEvent(":Skip")); }

void Analytics::StageStarted(const std::string& stageName) { NewDesignEvent("Stages:Start:" + stageName); }

void Analytics::StageEnd(const std::string& stageName) { NewDesignEvent("Stages:End:" + stageName); }

void Analytics::MoneySpentOnTime(const std::string& stageName) {
  // One purchase yields two events, grouped by stage in the first and by kind of purchase in the
  // second. MoneySpentOnContinue does the same.
  NewDesignEvent("Purchase:Stage:" + stageName + ":Time");
  NewDesignEvent("Purchase:Stage:Time:" + stageName);
}

void Analytics::MoneySpentOnContinue(const std::string& stageName) {
  NewDesignEvent("Purchase:Stage:" + stageName + ":Continue");
  NewDesignEvent("Purchase:Stage:Continue:" + stageName);
}

void Analytics::ReportPurchase(const InAppPurchase::InAppObject& item) {
  using Type = InAppPurchase::ItemType;
  // Each kind reports only the amounts it grants: a combo of 500 coins and 20 dollars becomes
  // "CoinsDollarsCombo:500:20".
  switch (item.type) {
    case Type::Coins: NewDesignEvent("Coins:" + std::to_string(item.getsCoins)); break;
    case Type::ZarboDollars: NewDesignEvent("Dollars:" + std::to_string(item.getsDollars)); break;
    case Type::CoinDollarCombo:
      NewDesignEvent("CoinsDollarsCombo:" + std::to_string(item.getsCoins) + ":" + std::to_string(item.getsDollars));
      break;
    case Type::Tokens: NewDesignEvent("Tokens:" + std::to_string(item.getsTokens)); break;
  }
}

void Analytics::MoneySpentOnClothes(const std::string& name) { NewDesignEvent("Purchase:Clothes:" + name); }

void Analytics::DemoUsedClothesThatCostMoney(int count) { NewDesignEvent("Demo:CostMoney:" + std::to_string(count)); }

void Analytics::FacebookFriendRequestSent(int count) {
  NewDesignEvent("Facebook:FriendRequestsSent:" + std::to_string(count));
}

void Analytics::MoneySpentOnTraining(const std::string& skillName, int price) {
  NewDesignEvent("Purchase:Training-" + skillName + "-" + std::to_string(price));
}

void Analytics::MoneySpentOnEnergy(int highestStage) {
  NewDesignEvent("Purchase:Energy:" + std::to_string(highestStage));
}

void Analytics::MoneySpentOnSkillContinue(const std::string& skillId, const std::string& subStageName) {
  NewDesignEvent("Purchase:Skill:" + skillId + ":" + subStageName);
}

void Analytics::ReportMultiplayerEvent(const std::string& event) { NewDesignEvent("Multiplayer:" + event); }

// Shares its prefix with StageStarted, so a room and a stage of the same name produce the same
// event.
void Analytics::ReportMultiplayerGameMatch(const std::string& room) { NewDesignEvent("Stages:Start:" + room); }

void Analytics::ReportMultiplayerMatchEnd(const std::string& room) {
  NewDesignEvent("GameEnd:OnlineMultiplayer:" + room);
}

void Analytics::ReportMultiplayerRematch(const std::string& room, bool accepted) {
  NewDesignEvent("GameEnd:OnlineMultiplayer:Rematch:" + room + (accepted ? ":accepted" : ":sent"));
}

void Analytics::ReportMultiplayerDuration(const std::string& room, float seconds) {
  // Only whole minutes count: 150 s gives 2 and 59 s gives 0. Negative or non-finite times also
  // give 0.
  const float minutes = std::isfinite(seconds) && seconds > 0 ? std::floor(seconds / 60.0f) : 0.0f;
  NewDesignEvent("Multiplayer:Durations:" + room, minutes);
}

void Analytics::ReportLobbyComplete(bool success, const std::string& room) {
  NewDesignEvent("Multiplayer:Lobby2:" + room + ":" + (success ? "success" : "fail"));
}

void Analytics::ReportMultiplayerLobbyMatchFound(const std::string& roomType, float seconds) {
  // The trailing colon keeps this name distinct from the ":success" of ReportLobbyComplete; the
  // time travels as the value.
  NewDesignEvent("Multiplayer:Lobby2:" + roomType + ":success:", static_cast<float>(RoundTime(seconds)));
}

void Analytics::ReportMultiplayerLobbyQuit(const std::string& roomType, float seconds) {
  const int rounded = RoundTime(seconds);
  engine::Log::Info(std::to_string(rounded));
  NewDesignEvent("Multiplayer:Lobby2:" + roomType + ":fail:", static_cast<float>(rounded));
}

// Rounds to the nearest multiple of 5: 12 s gives 10 and 13 s gives 15. In the default rounding
// mode a tie goes to the even multiple, so 12.5 s gives 10.
int Analytics::RoundTime(float seconds) {
  // A lobby time beyond a year is not a time the lobby ran; it is held there.
  constexpr double kMaxSeconds = 365.0 * 24 * 3600;
  // NaN and infinity must be turned away before the cast, since converting them to int is
  // undefined.
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  const double held = std::min(static_cast<double>(seconds), kMaxSeconds);
  return static_cast<int>(std::nearbyint(held / 5.0)) * 5;
}

void Analytics::NewDesignEvent(const std::string& name) {
  composed_.push_back(name);
  // An entry is added even without a value, or later values would slip to the wrong names.
  values_.emplace_back();
}

void Analytics::NewDesignEvent(const std::string& name, float value) {
  composed_.push_back(name);
  values_.emplace_back(value);
}

void Analytics::TrainingLevel(int level) { NewDesignEvent("Trainings:Levels:" + std::to_string(level)); }

void Analytics::SkillStarted(const std::string& skillId, const std::string& subStageName) {
  NewDesignEvent("Skill:" + skillId + ":" + subStageName + ":start");
}

void Analytics::SkillEnd(const std::string& skillId, const std::string& subStageName, bool won) {
  NewDesignEvent("Skill:" + skillId + ":" + subStageName + ":complete:" + (won ? "won" : "lost"));
}

void Analytics::SkillUnlocked(const std::string& skillId) { NewDesignEvent("SkillUnlocked:" + skillId); }

void Analytics::ReportStoryAchivementComplete(int index) { NewDesignEvent("Story:Complete:" + std::to_string(index)); }

void Analytics::ReportStoryShow(int index, bool skipped, int watchedParts) {
  const std::string id = "Story2:Show:" + std::to_string(index);
  // The number of parts appears only for a skipped story: index 3 left after 2 parts gives
  // "Story2:Show:3:skipped:2".
  NewDesignEvent(skipped ? id + ":skipped:" + std::to_string(watchedParts) : id + ":watched");
}
