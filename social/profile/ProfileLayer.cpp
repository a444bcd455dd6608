#include "social/profile/ProfileLayer.h"

#include "core/ZbFormat.h"
#include "engine/Transform.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerStats.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "social/ScreenParts.h"
#include "social/login/ConnectToPlayerIdButton.h"
#include "social/login/FacebookLogin.h"
#include "ui/Button.h"

void ProfileLayer::Awake() { UITools::SetActive(winningsCaller, true); }

void ProfileLayer::OnEnable() {
  if (menu_().show) menu_().show();
  Init();
}

void ProfileLayer::OnDisable() {
  if (menu_().hide) menu_().hide();
}

void ProfileLayer::Init() {
  if (!table) return;
  const PlayerStatsManager* manager = ZbPlayerSettings::instance().statsManager();
  const PlayerStats* stats = manager != nullptr ? manager->playerStats() : nullptr;
  if (stats == nullptr) return;
  const auto& skills = stats->displaySkills();
  for (size_t i = 0; i < skills.size(); ++i) {
    const std::string name = ZbFormat::IndexName(static_cast<int>(i));
    if (i >= skillButtons.size()) skillButtons.push_back(SkillDisplayButton::Build(table, name));
    const engine::Ref<SkillDisplayButton>& button = skillButtons[i];
    if (!button) continue;
    button->transform()->SetLocalPosition(firstButtonPosition + localOffsetButtons * static_cast<float>(i));
    button->gameObject()->SetName(name);
    button->gameObject()->SetActive(true);
    button->Init(skills[i]);
  }
}

engine::Ref<ProfileLayer> ProfileLayer::Build(const engine::Ref<engine::GameObject>& root, const std::string& name) {
  auto go = screen_parts::AddScreen(root, name, "Profile");
  auto layer = go->AddComponent<ProfileLayer>();
  layer->table = UITools::Child(go, "Skills", engine::Vector3(1500, 820, 0));
  screen_parts::AddButton(go, "Back", "Back", engine::Vector3(200, 100, 0), [] {
    if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
  });
  // The account logins: the social network and the games platform.
  const auto facebookButton =
      screen_parts::AddButton(go, "FacebookLogin", "Facebook", engine::Vector3(560, 100, 0), {});
  const auto facebook = facebookButton->gameObject()->AddComponent<FacebookLogin>();
  facebookButton->onClick.push_back([facebook] {
    if (facebook) facebook->OnClickToLogin();
  });
  const auto playButton =
      screen_parts::AddButton(go, "GooglePlayLogin", "Google Play", engine::Vector3(920, 100, 0), {});
  const auto play = playButton->gameObject()->AddComponent<ConnectToPlayerIdButton>();
  play->showYesNoDialogBeforeLoggingIn = true;
  playButton->onClick.push_back([play] {
    if (play) play->Callback_ConnectToGooglePlayGamesServices();
  });
  return layer;
}
