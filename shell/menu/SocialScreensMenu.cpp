#include "shell/menu/SocialScreensMenu.h"

#include "engine/Transform.h"
#include "presentation/looks/CharacterDisplayView.h"
#include "progression/challenges/PlayerSkillsScreen.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "social/looks/CustomisationSelectLayer.h"
#include "social/profile/NameAndCountrySelectController.h"
#include "social/profile/ProfileLayer.h"
#include "social/profile/StatTraining.h"

namespace {

engine::Ref<CharacterDisplayView> View() {
  const auto navigation = TableTennisMainNavigation::instance();
  return navigation ? navigation->characterView : engine::Ref<CharacterDisplayView>();
}

}  // namespace

void SocialScreensMenu::Register() {
  CustomisationSelectLayer::Menu outfit;
  outfit.showAll = [](float width) {
    if (const auto view = View()) view->ShowAll(width);
  };
  outfit.showView = [](const CustomisationSelectLayer::CustomisationView& pose, bool orbit) {
    const auto view = View();
    if (view && pose.cameraTransform)
      view->ShowView(pose.cameraTransform->position(), pose.cameraTransform->rotation(), pose.settings, orbit);
  };
  outfit.hide = [] {
    const auto view = View();
    if (!view) return;
    if (view->rotationController) view->rotationController->SetRotationEnabled({}, {}, nullptr, false);
    view->Hide();
  };
  outfit.setHeader = [](bool firstRun) {
    if (const auto navigation = TableTennisMainNavigation::instance())
      navigation->SetHeader(firstRun ? TableTennisMainNavigation::HeaderType::None
                                     : TableTennisMainNavigation::HeaderType::CoinsCashEnergy);
  };
  outfit.pushNameAndFlag = [] {
    if (const auto navigation = TableTennisMainNavigation::instance()) navigation->PushNameAndFlagMenu();
  };
  outfit.pushCoinStore = [] {
    if (const auto navigation = TableTennisMainNavigation::instance())
      navigation->PushCurrencyStore(CurrencyType::coins, nullptr);
  };
  outfit.careerLayer = [] {
    const auto navigation = TableTennisMainNavigation::instance();
    return navigation ? navigation->careerLayer : engine::Ref<engine::GameObject>();
  };
  outfit.character = [] {
    const auto view = View();
    return view ? view->character : engine::Ref<PersonaModel>();
  };
  Seam<CustomisationSelectLayer::Menu>::Emplace(std::move(outfit));

  ProfileLayer::Menu profile;
  profile.show = [] {
    if (const auto navigation = TableTennisMainNavigation::instance())
      navigation->SetHeader(TableTennisMainNavigation::HeaderType::CoinsCashEnergy);
    if (const auto view = View()) {
      view->ShowCharacter(0.5f);
      view->ShowView(CharacterDisplayView::ViewType::ProfileView, false);
    }
  };
  profile.hide = [] {
    if (const auto view = View()) view->Hide();
  };
  profile.goToMenu = [] {
    if (const auto navigation = ScreenNavigation::instance()) navigation->LoadMainMultiplayer(false);
  };
  Seam<ProfileLayer::Menu>::Emplace(std::move(profile));

  StatTraining training;
  training.skill = [](PlayerStatsManager::SkillType type) {
    if (const auto navigation = TableTennisMainNavigation::instance()) navigation->PushTraining(type);
  };
  training.attribute = [](PlayerStatsManager::AttributeType type) {
    if (const auto navigation = TableTennisMainNavigation::instance()) navigation->PushTraining(type);
  };
  training.specialSkills = [] {
    if (const auto navigation = TableTennisMainNavigation::instance(); navigation && navigation->specialSkillsScreen)
      navigation->Push(navigation->specialSkillsScreen->gameObject(), false, true);
  };
  Seam<StatTraining>::Emplace(std::move(training));

  Seam<NameAndCountrySelectController::FullScreenShower>::Emplace([] {
    if (const auto navigation = TableTennisMainNavigation::instance())
      navigation->SetHeader(TableTennisMainNavigation::HeaderType::None);
    if (const auto view = View()) {
      view->ShowAll(1.0f);
      view->ShowView(CharacterDisplayView::ViewType::NameSelectView, true);
    }
  });
}
