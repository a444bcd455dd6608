#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BehaviourSingleton.h"
#include "core/Seam.h"
#include "platform/InAppPurchase.h"

// The analytics facade: reports are composed into design event ids of colon-separated words.
// The event sink is empty, so nothing leaves the game; composed ids are kept for inspection.
class Analytics : public BehaviourSingleton<Analytics> {
 public:
  static constexpr const char* kTypeName = "Analytics";
  static constexpr const char* tutorialVersion = "1";

  // "User:Share:Level:" + the saved player's current level.
  void PlayerReachedNewLevel();
  // The seam the level of PlayerReachedNewLevel() comes from; the player state fills it at
  // start-up (level 0 without one).
  struct LevelSource : SeamCall<int()> {
    using SeamCall::SeamCall;
  };
  // The same for a level the caller already knows.
  void PlayerReachedNewLevel(int level);

  // "Multiplayer:MessageSent:" + the message + ":rematch" (after the match) or ":ingame".
  void ReportMessageSent(const std::string& message, bool rematch);

  // The tutorial match: "Tutorial" + tutorialVersion + ":Start", ":Step" + step + ":" + tries,
  // ":Complete" and ":Skip".
  void TutorialStarted();
  void ReportTutorialStepComplete(const std::string& step, int tries);
  void ReportTutorialComplete();
  void ReportTutorialSkip();

  // Career stages: "Stages:Start:" + name, "Stages:End:" + name; a bought wait
  // "Purchase:Stage:" + name + ":Time" and "Purchase:Stage:Time:" + name; a bought continue the
  // same with "Continue".
  void StageStarted(const std::string& stageName);
  void StageEnd(const std::string& stageName);
  void MoneySpentOnTime(const std::string& stageName);
  void MoneySpentOnContinue(const std::string& stageName);

  // A credited store purchase by the pack's type: "Coins:" + coins, "Dollars:" + dollars,
  // "CoinsDollarsCombo:" + coins + ":" + dollars, "Tokens:" + tokens; any other type nothing.
  void ReportPurchase(const InAppPurchase::InAppObject& item);
  // "Purchase:Clothes:" + name (callers pass "C" + the total coin cost).
  void MoneySpentOnClothes(const std::string& name);
  // The outfit screen: "Demo:CostMoney:" + count when the first-run step tried on paid looks
  // (cancelled or bought); its opening and its end compose nothing.
  void DemoUsedClothesThatCostMoney(int count);
  void DemoEnter() {}
  void DemoEnd() {}
  // The player switched notifications off: composes nothing.
  void ReportNotificationsOff() {}
  // The social login: the button's dialog opened, the network's login started, and its end;
  // these compose nothing.
  void FacebookDialogOpen() {}
  void FacebookLogin() {}
  void FacebookLoginSuccess() {}
  void FacebookLoginFailded() {}
  // "Facebook:FriendRequestsSent:" + count: the friend picker sent requests to that many friends.
  void FacebookFriendRequestSent(int count);
  // "Purchase:Training-" + skill + "-" + price.
  void MoneySpentOnTraining(const std::string& skillName, int price);
  // "Purchase:Energy:" + the highest career stage reached.
  void MoneySpentOnEnergy(int highestStage);
  // "Purchase:Skill:" + skill id + ":" + sub-stage name.
  void MoneySpentOnSkillContinue(const std::string& skillId, const std::string& subStageName);
  // A trainer was bought: composes nothing.
  void MoneySpentOnTrainer() {}
  // Trainings and skill challenges: "Trainings:Levels:" + level; "Skill:" + skill id + ":" +
  // sub-stage + ":start" or ":complete:won" / ":complete:lost"; "SkillUnlocked:" + skill id.
  void TrainingLevel(int level);
  void SkillStarted(const std::string& skillId, const std::string& subStageName);
  void SkillEnd(const std::string& skillId, const std::string& subStageName, bool won);
  void SkillUnlocked(const std::string& skillId);
  // Online matches. Room names are the room type's names ("PeeWee"); the lobby times are reported
  // rounded to 5 s (RoundTime), the duration in whole minutes.
  // "Multiplayer:" + event: the lobby opens ("OpenLobby") and an opponent is matched ("Matched").
  void ReportMultiplayerEvent(const std::string& event);
  // "Stages:Start:" + room: a friends room match starts ("FriendRoom").
  void ReportMultiplayerGameMatch(const std::string& room);
  // A hook that composes nothing.
  void ReportMultiplayerMatchStart() {}
  // "GameEnd:OnlineMultiplayer:" + room.
  void ReportMultiplayerMatchEnd(const std::string& room);
  // "GameEnd:OnlineMultiplayer:Rematch:" + room + ":accepted" (both asked) or ":sent".
  void ReportMultiplayerRematch(const std::string& room, bool accepted);
  // "Multiplayer:Durations:" + room, valued with the whole minutes of seconds.
  void ReportMultiplayerDuration(const std::string& room, float seconds);
  // "Multiplayer:Lobby2:" + room + ":success" or ":fail".
  void ReportLobbyComplete(bool success, const std::string& room);
  // "Multiplayer:Lobby2:" + room type + ":success:", valued with the rounded lobby time.
  void ReportMultiplayerLobbyMatchFound(const std::string& roomType, float seconds);
  // "Multiplayer:Lobby2:" + room type + ":fail:", valued with the rounded lobby time, which is also
  // logged.
  void ReportMultiplayerLobbyQuit(const std::string& roomType, float seconds);
  // "Story:Complete:" + the story achievement's index.
  void ReportStoryAchivementComplete(int index);
  // A story dialogue ended: "Story2:Show:" + the achievement's index + ":watched", or
  // ":skipped:" + the number of lines watched.
  void ReportStoryShow(int index, bool skipped, int watchedParts);
  // The rating prompt was shown: composes nothing.
  void rateAppRateShow() {}
  // Seconds to the nearest multiple of 5, halves to the even multiple (12.5 -> 10, 17.5 -> 20);
  // 0 for a time that is not finite or below 0.
  static int RoundTime(float seconds);

  // The event sink.
  void NewDesignEvent(const std::string& name);
  void NewDesignEvent(const std::string& name, float value);

  // Ids composed so far, oldest first.
  const std::vector<std::string>& composedEvents() const { return composed_; }
  // The value of each composed id (same order); empty for an id without one.
  const std::vector<std::optional<float>>& composedValues() const { return values_; }

 private:
  std::vector<std::string> composed_;
  std::vector<std::optional<float>> values_;
};
