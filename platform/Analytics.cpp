#include "platform/Analytics.h"

namespace {
std::function<int()>& LevelSource() {
  static std::function<int()> source;
  return source;
}
}  // namespace

void Analytics::SetLevelSource(std::function<int()> source) { LevelSource() = std::move(source); }

void Analytics::PlayerReachedNewLevel() { PlayerReachedNewLevel(LevelSource() ? LevelSource()() : 0); }

void Analytics::PlayerReachedNewLevel(int level) { NewDesignEvent("User:Share:Level:" + std::to_string(level)); }

void Analytics::ReportMessageSent(const std::string& message, bool rematch) {
  NewDesignEvent("Multiplayer:MessageSent:" + message + (rematch ? ":rematch" : ":ingame"));
}

namespace {
std::string TutorialEvent(const std::string& rest) {
  return std::string("Tutorial") + Analytics::tutorialVersion + rest;
}
}  // namespace

void Analytics::TutorialStarted() { NewDesignEvent(TutorialEvent(":Start")); }

void Analytics::ReportTutorialStepComplete(const std::string& step, int tries) {
  NewDesignEvent(TutorialEvent(":Step" + step + ":" + std::to_string(tries)));
}

void Analytics::ReportTutorialComplete() { NewDesignEvent(TutorialEvent(":Complete")); }

void Analytics::ReportTutorialSkip() { NewDesignEvent(TutorialEvent(":Skip")); }

void Analytics::StageStarted(const std::string& stageName) { NewDesignEvent("Stages:Start:" + stageName); }

void Analytics::StageEnd(const std::string& stageName) { NewDesignEvent("Stages:End:" + stageName); }

void Analytics::MoneySpentOnTime(const std::string& stageName) {
  NewDesignEvent("Purchase:Stage:" + stageName + ":Time");
  NewDesignEvent("Purchase:Stage:Time:" + stageName);
}

void Analytics::MoneySpentOnContinue(const std::string& stageName) {
  NewDesignEvent("Purchase:Stage:" + stageName + ":Continue");
  NewDesignEvent("Purchase:Stage:Continue:" + stageName);
}

void Analytics::ReportPurchase(const InAppPurchase::InAppObject& item) {
  using Type = InAppPurchase::ItemType;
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

void Analytics::MoneySpentOnTraining(const std::string& skillName, int price) {
  NewDesignEvent("Purchase:Training-" + skillName + "-" + std::to_string(price));
}

void Analytics::MoneySpentOnEnergy(int highestStage) {
  NewDesignEvent("Purchase:Energy:" + std::to_string(highestStage));
}

void Analytics::MoneySpentOnSkillContinue(const std::string& skillId, const std::string& subStageName) {
  NewDesignEvent("Purchase:Skill:" + skillId + ":" + subStageName);
}

void Analytics::NewDesignEvent(const std::string& name) { composed_.push_back(name); }

void Analytics::NewDesignEvent(const std::string& name, float /*value*/) { composed_.push_back(name); }
