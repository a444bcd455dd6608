#include "matchscene/MatchEndServices.h"

#include "core/CurrencyType.h"
#include "engine/Services.h"
#include "platform/Analytics.h"
#include "platform/GameNetwork.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/LevelSystem.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"

namespace {
std::function<void()>& MenuLoader() {
  static std::function<void()> loader;
  return loader;
}
std::function<void()>& MultiplayerMenuLoader() {
  static std::function<void()> loader;
  return loader;
}
std::function<void()>& MatchReloader() {
  static std::function<void()> loader;
  return loader;
}
}  // namespace

void MatchEndServices::SetMenuLoader(std::function<void()> loader) { MenuLoader() = std::move(loader); }

MatchEndServices& MatchEndServices::current() {
  if (std::shared_ptr<MatchEndServices> found = engine::Services::Find<MatchEndServices>()) return *found;
  auto services = std::make_shared<MatchEndServices>();
  engine::Services::Put<MatchEndServices>(services);
  return *services;
}

void MatchEndServices::Set(std::unique_ptr<MatchEndServices> services) {
  engine::Services::Put<MatchEndServices>(std::shared_ptr<MatchEndServices>(std::move(services)));
}

void MatchEndServices::LoadMain() {
  if (MenuLoader()) MenuLoader()();
}

void MatchEndServices::SetOnlineLoaders(std::function<void()> multiplayerMenu, std::function<void()> reloadMatch) {
  MultiplayerMenuLoader() = std::move(multiplayerMenu);
  MatchReloader() = std::move(reloadMatch);
}

void MatchEndServices::LoadMultiplayerMenu() {
  if (MultiplayerMenuLoader()) MultiplayerMenuLoader()();
}

void MatchEndServices::ReloadMatch() {
  if (MatchReloader()) MatchReloader()();
}

int MatchEndServices::xpPerMatch() {
  const auto levels = LevelSystem::instance();
  return levels ? levels->xpPerMatch : 0;
}

int MatchEndServices::levelIndex() { return ZbPlayerSettings::instance().Level(); }

float MatchEndServices::levelProgress() {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  return static_cast<float>(settings.Level()) + settings.LevelProgress();
}

std::string MatchEndServices::levelName() { return ZbPlayerSettings::instance().LevelName(); }

void MatchEndServices::ReportNewLevel(int levelIndex) {
  if (const engine::Ref<Analytics> analytics = Analytics::instance()) analytics->PlayerReachedNewLevel(levelIndex);
}

void MatchEndServices::ReportScore() {
  GameNetwork::instance().reportScore(ZbPlayerSettings::instance().Model().score);
}

void MatchEndServices::AddCoins(int amount) {
  if (WalletManager* wallet = ZbPlayerSettings::instance().walletManager()) {
    wallet->AddCurrency(CurrencyType::coins, amount);
  }
}

bool MatchEndServices::hasShownTrainingTutorial() {
  return ZbPlayerSettings::instance().Model().hasShownTrainingTutorial;
}

void MatchEndServices::MarkTutorialShown() {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  settings.Model().shownTutorial = true;
  settings.Save();
}
