#include "shell/menu/MenuScene.h"

#include <functional>
#include <string>
#include <tuple>

#include "core/ZbGPGamesServices.h"
#include "engine/Application.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "match/kinetic/PlayerAnimationSet.h"
#include "match/player/PlayerTemplates.h"
#include "match/setup/MenuParameters.h"
#include "presentation/ads/InterstitialAdLayer.h"
#include "presentation/ads/TopAdsAnchor.h"
#include "presentation/ads/UIAdPanel.h"
#include "presentation/looks/CharacterDisplayView.h"
#include "presentation/looks/PlayerDisplay.h"
#include "presentation/screens/LevelUpLayer.h"
#include "presentation/tutorial/TrainingTutorialManager.h"
#include "progression/Social.h"
#include "progression/achievements/AchivementsLayer.h"
#include "progression/achievements/GameplayAchievementsLayer.h"
#include "progression/career/CareerGroupScreens.h"
#include "progression/career/NextMatchDisplay.h"
#include "progression/career/PlayerCareerLayer.h"
#include "progression/challenges/ChallengeFailDialog.h"
#include "progression/challenges/GameScreen.h"
#include "progression/challenges/PlayerSkillTrainLayer.h"
#include "progression/challenges/PlayerSkills.h"
#include "progression/challenges/PlayerSkillsScreen.h"
#include "progression/challenges/SkillMatchLoading.h"
#include "progression/character/SkillTrainingLayer.h"
#include "progression/character/TrainingInfo.h"
#include "progression/character/TrainingListLayer.h"
#include "progression/character/TrainingTimer.h"
#include "progression/economy/BarSliderControl.h"
#include "progression/economy/CouponLayer.h"
#include "progression/economy/DailyPrizeLayer.h"
#include "progression/economy/DailyPrizeLoader.h"
#include "progression/economy/DailySpinLayer.h"
#include "progression/economy/EnergyControl.h"
#include "progression/economy/EnergyDialog.h"
#include "progression/economy/EnergyRefillDialog.h"
#include "progression/economy/HeaderControl.h"
#include "progression/economy/PanelLayerControl.h"
#include "progression/economy/PresentButton.h"
#include "progression/economy/StarRankControl.h"
#include "progression/economy/TableTennisCoinController.h"
#include "progression/seasons/CareerSeasonLayer.h"
#include "progression/seasons/PlayerListLayer.h"
#include "progression/seasons/SeasonTournamentLayer.h"
#include "progression/seasons/TournamentController.h"
#include "progression/seasons/TournamentLayer.h"
#include "progression/store/CurrencyPurchaseLayer.h"
#include "progression/store/EquipmentShopLayer.h"
#include "progression/store/PurchaseLayer.h"
#include "progression/store/RacketShop.h"
#include "progression/store/ShopLayer.h"
#include "screens/LoadingText.h"
#include "screens/PointTo.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/dialogs/MessageDisplay.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/dialogs/TrainerDialogLayer.h"
#include "screens/dialogs/UIDialog.h"
#include "screens/navigation/UILayer.h"
#include "services/messages/ZbServerMessages.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/IntroScreen.h"
#include "shell/menu/MainMenuCoinsContainer.h"
#include "shell/menu/MainMenuLayer.h"
#include "shell/menu/MainNavigationManager.h"
#include "shell/menu/StartupPanelController.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "shell/online/OnlineScreens.h"
#include "social/friends/FriendProfileDisplayController.h"
#include "social/friends/FriendProgressDisplayDialog.h"
#include "social/friends/FriendsDisplay.h"
#include "social/friends/MyTeamLayer.h"
#include "social/leaderboards/CompetitionButtons.h"
#include "social/leaderboards/LeaderboardsLayer.h"
#include "social/leaderboards/NewLeaderboardLayer.h"
#include "social/leaderboards/PrizesPopUpLayer.h"
#include "social/leaderboards/WinningsCaller.h"
#include "social/looks/CharacterRotationController.h"
#include "social/looks/CustomisationLayer.h"
#include "social/looks/CustomisationSelectLayer.h"
#include "social/profile/MessageDisplayController.h"
#include "social/profile/MoodDisplayController.h"
#include "social/profile/NameAndCountrySelectController.h"
#include "social/profile/PlayerSettingsLayer.h"
#include "social/profile/ProfileLayer.h"
#include "social/profile/RateLayerContoller.h"
#include "social/profile/StoryDialogController.h"
#include "social/profile/TableTennisRateCaller.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Particle2D.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"
#include "ui/Tween.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Depths: screens at 0..9, their buttons at 10, dialogs at 100 and above.
// The height of a button's caption: it fits a button's width with a word or two.
constexpr int kCaptionText = 44;
constexpr int kButtonDepth = 10;
constexpr int kDialogDepth = 100;

using screen_parts::AddLabel;
using screen_parts::AddSprite;

// A dialog's message: wrapped between its header and its buttons.
void WrapDialogText(ui::Label& label) {
  label.SetDimensions(880, 240);
  label.fontSize = 40;
  label.overflowMethod = ui::Label::Overflow::ClampContent;
}

// A sprite with a collider and a button; `caption` on a child label.
Ref<ui::Button> AddButton(const Ref<GameObject>& parent, const std::string& name, const std::string& caption,
                          Vector3 localPosition, std::function<void()> onClick, int depth = kButtonDepth,
                          Ref<ui::Label>* captionLabel = nullptr) {
  auto sprite = AddSprite(parent, name, "btn-blue", localPosition, 320, 110, depth);
  sprite->gameObject()->AddComponent<ui::Collider>();
  auto button = sprite->gameObject()->AddComponent<ui::Button>();
  if (onClick) button->onClick.push_back(std::move(onClick));
  auto label = AddLabel(sprite->gameObject(), "Caption", caption, {}, depth + 1);
  label->SetDimensions(300, kCaptionText);
  label->overflowMethod = ui::Label::Overflow::ShrinkContent;  // a long caption fits the button
  if (captionLabel != nullptr) *captionLabel = label;
  return button;
}

Ref<GameObject> Layer(const Ref<GameObject>& root, const std::string& name, int depth = 0) {
  auto layer = UITools::Child(root, name);
  layer->AddComponent<ui::Panel>()->SetDepth(depth);
  AddSprite(layer, "Background", "menu-background", Vector3(960, 540, 0), 1920, 1080, depth);
  return layer;
}

Ref<TableTennisMainNavigation> Navigation() { return TableTennisMainNavigation::instance(); }

// A screen with a title and a button that goes back.
template <class T>
Ref<T> SimpleScreen(const Ref<GameObject>& root, const std::string& name, const std::string& title) {
  auto layer = Layer(root, name);
  AddLabel(layer, "Title", title, Vector3(960, 980, 0));
  AddButton(layer, "Back", "Back", Vector3(200, 100, 0), [] {
    if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
  });
  return layer->template AddComponent<T>();
}

// The header's depth: above the screens, below the dialogs.
constexpr int kHeaderDepth = 50;
// The height of the header's text: it fits the strip above the screens' titles.
constexpr int kHeaderText = 30;
// The strip's middle line.
constexpr float kHeaderY = 1040.0f;

// A counter of one currency in a header: its icon (a button that opens the currency store), its
// number and, with `withFill`, a bar of the cap.
Ref<TableTennisCoinController> AddCoinCounter(const Ref<GameObject>& header, const std::string& name,
                                              CurrencyType currency, const std::string& icon, Vector3 position,
                                              bool withFill, const Ref<PanelLayerControl>& panel) {
  auto holder = UITools::Child(header, name, position);
  auto counter = holder->AddComponent<TableTennisCoinController>();
  counter->currency = currency;
  counter->panelControl = panel;
  counter->currencySprite = AddSprite(holder, "Icon", icon, Vector3(-130, 0, 0), 56, 56, kHeaderDepth + 2);
  if (withFill) {
    auto fill = AddSprite(holder, "Fill", "bar-fill", Vector3(20, 0, 0), 240, 40, kHeaderDepth + 1);
    fill->SetFillAmount(0.0f);
    counter->fillSprite = fill;
  }
  counter->coins = AddLabel(holder, "Count", "", Vector3(20, 0, 0), kHeaderDepth + 3);
  counter->coins->SetDimensions(240, kHeaderText);
  counter->currencySprite->gameObject()->AddComponent<ui::Collider>();
  auto add = counter->currencySprite->gameObject()->AddComponent<ui::Button>();
  add->onClick.push_back([counter] {
    if (counter) counter->OnClickToAddCoins();
  });
  return counter;
}

// The two headers above the menu's screens: coins, cash, energy, level, rating and the free gift;
// and the diamonds header. Both start hidden; the screens pick one with SetHeader.
void BuildHeaders(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  auto headerObject = UITools::Child(root, "Header");
  auto headerPanel = headerObject->AddComponent<ui::Panel>();
  headerPanel->SetDepth(kHeaderDepth);
  auto panel = headerObject->AddComponent<PanelLayerControl>();
  panel->panel = headerPanel;
  panel->screenInteractionBlock = UITools::Child(headerObject, "InteractionBlock", Vector3(960, 540, 0));
  auto blocker = panel->screenInteractionBlock->AddComponent<ui::Collider>();
  blocker->width = 1920;
  blocker->height = 1080;
  panel->screenInteractionBlock->SetActive(false);
  auto particles = UITools::Child(headerObject, "Particles")->AddComponent<ui::Particle2D>();
  particles->autoStart = false;
  particles->looping = false;
  particles->useGoToPosition = true;
  particles->maxLifeTime = 0.5f;
  particles->spwnRate = 0.05f;
  particles->maxParticles = 10;
  particles->SetDepth(kHeaderDepth + 5);
  panel->particles = particles;
  auto header = headerObject->AddComponent<HeaderControl>();
  navigation.header = header;

  for (const auto& [currency, name, icon, x] : {std::tuple{CurrencyType::coins, "Coins", "icon-coin", 570.0f},
                                                std::tuple{CurrencyType::zbdollars, "Cash", "icon-cash", 930.0f}}) {
    navigation.currencyControls.push_back(
        {currency, AddCoinCounter(headerObject, name, currency, icon, Vector3(x, kHeaderY, 0), true, panel)});
  }

  // The energy bar: a tap opens the energy dialog; its two buttons the refill list and the food shop.
  auto energyObject = UITools::Child(headerObject, "Energy", Vector3(1300, kHeaderY, 0));
  auto energy = energyObject->AddComponent<EnergyControl>();
  energy->panelControl = panel;
  energy->energySprite = AddSprite(energyObject, "Icon", "icon-energy", Vector3(-130, 0, 0), 56, 56, kHeaderDepth + 2);
  auto bar = AddSprite(energyObject, "Bar", "bar-fill", Vector3(20, 0, 0), 240, 40, kHeaderDepth + 1);
  bar->gameObject()->AddComponent<ui::Collider>();
  bar->gameObject()->AddComponent<ui::Button>()->onClick.push_back([energy] {
    if (energy) energy->OnClickAddEnergy();
  });
  energy->energyBar = bar->gameObject()->AddComponent<BarSliderControl>();
  energy->energyBar->slider = bar;
  energy->energyValues = AddLabel(energyObject, "Count", "", Vector3(20, 0, 0), kHeaderDepth + 3);
  energy->energyValues->SetDimensions(240, kHeaderText);
  Ref<ui::Label> caption;
  AddButton(
      energyObject, "Refill", "+", Vector3(180, 0, 0),
      [energy] {
        if (energy) energy->PushRefillMenu();
      },
      kHeaderDepth + 2, &caption)
      ->GetComponent<ui::Sprite>()
      ->SetDimensions(56, 56);
  caption->SetDimensions(56, 40);
  AddButton(
      energyObject, "FoodShop", "Food", Vector3(270, 0, 0),
      [energy] {
        if (energy) energy->PushShop();
      },
      kHeaderDepth + 2, &caption)
      ->GetComponent<ui::Sprite>()
      ->SetDimensions(100, 56);
  caption->SetDimensions(100, 28);
  header->energy = energy;
  navigation.energyControl = energy;

  // The level at the left: its number, its name over the bar of its progress, the stars under it,
  // and the rating beside them.
  auto rank = UITools::Child(headerObject, "StarRank", Vector3(120, kHeaderY, 0))->AddComponent<StarRankControl>();
  rank->levelIndexLabel = AddLabel(rank->gameObject(), "Level", "", Vector3(-70, 0, 0), kHeaderDepth + 3);
  rank->levelIndexLabel->SetDimensions(60, 48);
  rank->levelSlider =
      AddSprite(rank->gameObject(), "Progress", "bar-fill", Vector3(40, -2, 0), 160, 14, kHeaderDepth + 1);
  rank->levelNameLabel = AddLabel(rank->gameObject(), "Name", "", Vector3(40, 24, 0), kHeaderDepth + 3);
  rank->levelNameLabel->SetDimensions(160, 28);
  rank->starsCountLabel = AddLabel(rank->gameObject(), "Stars", "", Vector3(40, -26, 0), kHeaderDepth + 3);
  rank->starsCountLabel->SetDimensions(160, 26);
  auto elo = UITools::Child(headerObject, "Rating", Vector3(260, kHeaderY - 26, 0))->AddComponent<EloRankButton>();
  elo->rankLabel = AddLabel(elo->gameObject(), "Text", "", Vector3(0, 0, 0), kHeaderDepth + 3);
  elo->rankLabel->SetDimensions(160, 26);
  elo->rankLabel->SetPivot(ui::Pivot::Left);

  // Its pulse grows it by a tenth: it stays inside the top edge.
  auto giftButton = AddButton(headerObject, "FreeGift", "", Vector3(1760, kHeaderY - 4, 0), nullptr, kHeaderDepth + 2);
  giftButton->GetComponent<ui::Sprite>()->SetDimensions(200, 64);
  giftButton->GetComponentInChildren<ui::Label>()->SetDimensions(200, 40);
  auto gift = giftButton->gameObject()->AddComponent<PresentButton>();
  gift->coinText = giftButton->gameObject()->GetComponentInChildren<ui::Label>();
  giftButton->onClick.push_back([gift] {
    if (gift) gift->OnClick();
  });
  auto pulse = giftButton->gameObject()->AddComponent<PresentTween>();
  pulse->target = giftButton->transform();

  auto diamonds = UITools::Child(root, "HeaderDiamonds");
  auto diamondsPanel = diamonds->AddComponent<ui::Panel>();
  diamondsPanel->SetDepth(kHeaderDepth);
  auto diamondsFlight = diamonds->AddComponent<PanelLayerControl>();
  diamondsFlight->panel = diamondsPanel;
  navigation.currencyControls.push_back(
      {CurrencyType::diamonds, AddCoinCounter(diamonds, "Diamonds", CurrencyType::diamonds, "icon-token",
                                              Vector3(960, kHeaderY, 0), true, diamondsFlight)});
  navigation.headerDiamonds = diamonds;
}

constexpr const char* kEnergyItemTemplate = "EnergyItemButton";

// One food unit of the refill list: a button with the food's name and energy.
void BuildEnergyItem(Ref<GameObject> root) {
  auto sprite = root->AddComponent<ui::Sprite>();
  sprite->SetAtlas("UI");
  sprite->SetSpriteName("btn-blue");
  sprite->SetDimensions(700, 90);
  sprite->SetDepth(kDialogDepth + 52);
  root->AddComponent<ui::Collider>();
  auto button = root->AddComponent<ui::Button>();
  auto item = root->AddComponent<EnergyItemButton>();
  item->name = AddLabel(root, "Name", "", Vector3(-120, 0, 0), kDialogDepth + 53);
  item->energyVal = AddLabel(root, "Energy", "", Vector3(220, 0, 0), kDialogDepth + 53);
  button->onClick.push_back([item] {
    if (item) item->OnUseRefill();
  });
}

// The energy dialog (a drink or a coin refill) and the refill list of owned food.
void BuildEnergyDialogs(const Ref<GameObject>& dialogs, TableTennisMainNavigation& navigation) {
  auto holder = UITools::Child(dialogs, "EnergyDialog");
  auto energy = holder->AddComponent<EnergyDialog>();
  auto window = UITools::Child(holder, "Window");
  window->AddComponent<ui::Panel>()->SetDepth(kDialogDepth + 40);
  AddSprite(window, "Frame", "dialog", Vector3(960, 540, 0), 900, 560, kDialogDepth + 40);
  energy->titleLabel = AddLabel(window, "Title", "", Vector3(960, 740, 0), kDialogDepth + 41);
  energy->can = AddSprite(window, "Can", "energy-can", Vector3(960, 580, 0), 120, 160, kDialogDepth + 41);
  energy->numberOfDrinksLabel = AddLabel(window, "Drinks", "", Vector3(1080, 520, 0), kDialogDepth + 42);
  energy->buyBck = AddSprite(window, "PriceBack", "price-back", Vector3(960, 460, 0), 260, 60, kDialogDepth + 41);
  energy->buyLabel = AddLabel(window, "Price", "", Vector3(960, 460, 0), kDialogDepth + 42);
  AddButton(
      window, "Ok", "", Vector3(800, 340, 0),
      [energy] {
        if (energy) energy->OnOk();
      },
      kDialogDepth + 42, &energy->okLabel);
  AddButton(
      window, "Cancel", "Cancel", Vector3(1120, 340, 0),
      [energy] {
        if (energy) energy->OnCancel();
      },
      kDialogDepth + 42);
  energy->dialog = window;
  energy->energyControl = navigation.energyControl;
  window->SetActive(false);

  auto refillHolder = UITools::Child(dialogs, "EnergyRefillDialog");
  auto refill = refillHolder->AddComponent<EnergyRefillDialog>();
  auto refillWindow = UITools::Child(refillHolder, "Window");
  refillWindow->AddComponent<ui::Panel>()->SetDepth(kDialogDepth + 50);
  AddSprite(refillWindow, "Frame", "dialog", Vector3(960, 540, 0), 900, 700, kDialogDepth + 50);
  AddLabel(refillWindow, "Title", "Your food", Vector3(960, 820, 0), kDialogDepth + 51);
  auto list = UITools::Child(refillWindow, "List", Vector3(960, 560, 0));
  auto clip = list->AddComponent<ui::Panel>();
  clip->SetDepth(kDialogDepth + 51);
  clip->clipping = true;
  clip->clipSize = engine::Vector2(800, 440);
  refill->view = list->AddComponent<ui::ScrollView>();
  auto table = UITools::Child(list, "Table");
  refill->table = table->AddComponent<ui::Table>();
  refill->table->columns = 1;
  engine::Templates::Register(kEnergyItemTemplate, &BuildEnergyItem);
  auto itemTemplate = engine::Templates::Instantiate(kEnergyItemTemplate, refillWindow->transform());
  itemTemplate->SetActive(false);
  refill->buttonTemplate = itemTemplate->GetComponent<EnergyItemButton>();
  AddButton(
      refillWindow, "Cancel", "Cancel", Vector3(960, 250, 0),
      [refill] {
        if (refill) refill->OnCancel();
      },
      kDialogDepth + 52);
  refill->dialog = refillWindow;
  refillWindow->SetActive(false);

  navigation.objects.push_back({holder, false});
  navigation.objects.push_back({refillHolder, false});
}

void BuildStartupPanel(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  auto layer = Layer(root, MenuScene::kStartupPanel, 5);
  auto panel = layer->AddComponent<StartupPanelController>();
  auto state = [&](const char* name, const char* text) {
    auto go = UITools::Child(layer, name);
    AddLabel(go, "Text", text, Vector3(960, 600, 0), 6);
    return go;
  };
  panel->syncing = state("Syncing", "Syncing your progress");
  layer->AddComponent<LoadingText>();
  auto loading = panel->syncing->GetComponentInChildren<ui::Label>();
  auto loadingText = layer->GetComponent<LoadingText>();
  loadingText->label = loading;
  loadingText->loadingText = "Syncing your progress";
  panel->loggingIn = state("LoggingIn", "Logging in");
  panel->cantReachServer = state("CantReachServer", "Cannot reach the server");
  panel->versionOutOfDate = state("VersionOutOfDate", "A newer version of the game holds your progress");
  Ref<StartupPanelController> self = panel;
  AddButton(panel->cantReachServer, "Continue", "Continue", Vector3(760, 300, 0), [self] {
    if (self) self->OnContinue();
  });
  AddButton(panel->cantReachServer, "Quit", "Quit", Vector3(1160, 300, 0), [self] {
    if (self) self->OnQuit();
  });
  AddButton(panel->versionOutOfDate, "Update", "Update", Vector3(760, 300, 0), [self] {
    if (self) self->OnUpdate();
  });
  AddButton(panel->versionOutOfDate, "Quit", "Quit", Vector3(1160, 300, 0), [self] {
    if (self) self->OnQuit();
  });
  navigation.startupLayer = panel;
}

void BuildMainMenu(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  auto layer = Layer(root, MenuScene::kMainMenu);
  auto menu = layer->AddComponent<MainMenuLayer>();
  // Left of the leaderboards' row, right of the mood: a top advert's banner moves it down by its
  // pixels, 90 to 180 units from 2560x1440 to 1280x720, beside the Story button and the mood.
  AddLabel(layer, "Title", "Table Tennis", Vector3(700, 1000, 0))->SetDimensions(400, 50);

  // The tabs scroll sideways inside a clipping panel.
  auto tabs = UITools::Child(layer, "Tabs", Vector3(960, 540, 0));
  auto clip = tabs->AddComponent<ui::Panel>();
  clip->clipping = true;
  clip->clipSize = engine::Vector2(1800, 460);
  menu->scroll = tabs->AddComponent<ui::ScrollView>();
  // Two cards side by side: centred on either, the other still shows whole.
  auto single = AddButton(tabs, "SingleplayerTab", "Career", Vector3(-310, 0, 0), [] {
    auto nav = Navigation();
    if (nav && nav->careerLayer) {
      nav->Push(nav->careerLayer, false, true);
    } else {
      engine::Log::Warning("The career screen is not in this build; the screens stay as they are");
    }
  });
  single->GetComponent<ui::Sprite>()->SetDimensions(560, 360);
  auto multi = AddButton(tabs, "MultiplayerTab", "Online", Vector3(310, 0, 0), [] {
    auto nav = Navigation();
    if (nav && !nav->pathFromStartLayerToMultiplayerRoomSelect.empty()) {
      for (const Ref<GameObject>& screen : nav->pathFromStartLayerToMultiplayerRoomSelect)
        nav->Push(screen, false, true);
    } else {
      engine::Log::Warning("The online lobby is not in this build; the screens stay as they are");
    }
  });
  multi->GetComponent<ui::Sprite>()->SetDimensions(560, 360);
  menu->singleplayerTab = single->transform();
  menu->multiplayerTab = multi->transform();

  auto hand = AddSprite(layer, "Hand", "hand", Vector3(1380, 500, 0), 90, 90, 8)->gameObject()->AddComponent<PointTo>();
  hand->pointer = AddSprite(layer, "Ring", "ring", Vector3(1380, 560, 0), 90, 90, 7);
  menu->hand = hand;

  // The container answers the click itself.
  auto coins = AddSprite(layer, "FreeCoins", "btn-red", Vector3(1750, 1000, 0), 300, 110, kButtonDepth);
  coins->gameObject()->AddComponent<ui::Collider>();
  auto container = coins->gameObject()->AddComponent<MainMenuCoinsContainer>();
  container->button = coins;
  container->label = AddLabel(coins->gameObject(), "Caption", "", {}, kButtonDepth + 1);
  container->label->SetDimensions(300, 36);

  auto player = AddButton(layer, "PlayerButton", "", Vector3(170, 1000, 0), [] {
    if (auto nav = Navigation()) nav->PushNameAndFlagMenu();
  });
  player->GetComponent<ui::Sprite>()->SetDimensions(300, 110);
  auto playerButton = player->gameObject()->AddComponent<PlayerButtonMain>();
  playerButton->name = player->gameObject()->GetComponentInChildren<ui::Label>();
  playerButton->stars = AddLabel(player->gameObject(), "Stars", "", Vector3(115, -34, 0), kButtonDepth + 1);
  playerButton->stars->SetDimensions(60, 30);
  playerButton->flag = AddSprite(player->gameObject(), "Flag", "flag-0", Vector3(-130, 0, 0), 60, 40, kButtonDepth + 1);

  AddButton(layer, "Customise", "Customise", Vector3(640, 130, 0), [] {
    if (auto nav = Navigation(); nav && nav->customisation) nav->Push(nav->customisation->gameObject(), false, true);
  });
  AddButton(layer, "Shop", "Shop", Vector3(1000, 130, 0), [] {
    if (auto nav = Navigation(); nav && nav->equipmentShop)
      nav->equipmentShop->Show(StoreItemsConfig::StoreItem::ItemType::Racket);
  });
  AddButton(layer, "Coins", "Coins", Vector3(1360, 130, 0), [] {
    if (auto nav = Navigation()) nav->PushCurrencyStore(CurrencyType::coins, nullptr);
  });
  navigation.startLayer = layer;

  // The full-screen advert over the menu, closed until an advert is shown on it.
  auto adObject = Layer(root, "InterstitialAd", kDialogDepth);
  const Ref<InterstitialAdLayer> ad = adObject->AddComponent<InterstitialAdLayer>();
  ad->title = AddLabel(adObject, "Title", "", Vector3(960, 960, 0), kDialogDepth + 1);
  ad->subtitles = AddLabel(adObject, "Subtitle", "", Vector3(960, 890, 0), kDialogDepth + 1);
  ad->icon = AddSprite(adObject, "Icon", "", Vector3(400, 600, 0), 256, 256, kDialogDepth + 1);
  ad->screenshot = AddSprite(adObject, "Screenshot", "", Vector3(1160, 560, 0), 960, 540, kDialogDepth + 1);
  for (const Ref<ui::Sprite>& picture : {ad->icon, ad->screenshot}) picture->SetAtlas(UIAdPanel::kAtlasName);
  AddButton(
      adObject, "OK", "OK", Vector3(760, 140, 0),
      [ad] {
        if (ad) ad->OnOK();
      },
      kDialogDepth + 2);
  AddButton(
      adObject, "Cancel", "Cancel", Vector3(1160, 140, 0),
      [ad] {
        if (ad) ad->OnCancel();
      },
      kDialogDepth + 2);
  menu->adLayer = ad;
  navigation.objects.push_back({adObject, true});
  adObject->SetActive(false);
}

void BuildIntro(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  auto layer = UITools::Child(root, MenuScene::kIntro);
  layer->AddComponent<ui::Panel>()->SetDepth(20);
  auto intro = layer->AddComponent<IntroScreen>();
  intro->background = AddSprite(layer, "Background", "intro-background", Vector3(960, 540, 0), 1920, 1080, 20);
  intro->logo = AddSprite(layer, "Logo", "logo", Vector3(960, 700, 0), 800, 300, 21);
  intro->offsetBackground = Vector3(0, 400, 0);
  intro->endScale = Vector3(0.5f, 0.5f, 1.0f);
  intro->canContinueWidget = AddLabel(layer, "TapToContinue", "Tap to continue", Vector3(960, 200, 0), 21);
  auto tap = UITools::Child(layer, "TapArea", Vector3(960, 540, 0));
  auto collider = tap->AddComponent<ui::Collider>();
  collider->width = 1920;
  collider->height = 1080;
  intro->introButton = tap->AddComponent<IntroButton>();
  navigation.introScreen = intro;
}

void BuildDialogs(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  auto dialogs = UITools::Child(root, "Dialogs");

  auto ttHolder = UITools::Child(dialogs, "TableTennisDialog");
  auto tt = ttHolder->AddComponent<TableTennisDialog>();
  auto ttWindow = UITools::Child(ttHolder, "Window");
  ttWindow->AddComponent<ui::Panel>()->SetDepth(kDialogDepth);
  AddSprite(ttWindow, "Frame", "dialog", Vector3(960, 540, 0), 1000, 600, kDialogDepth);
  tt->headerLabel = AddLabel(ttWindow, "Header", "", Vector3(960, 760, 0), kDialogDepth + 1);
  tt->textLabel = AddLabel(ttWindow, "Text", "", Vector3(960, 600, 0), kDialogDepth + 1);
  WrapDialogText(*tt->textLabel);
  tt->YesNoObject = UITools::Child(ttWindow, "YesNo");
  tt->okObject = UITools::Child(ttWindow, "Ok");
  AddButton(
      tt->YesNoObject, "Yes", "Yes", Vector3(760, 360, 0),
      [tt] {
        if (tt) tt->OnOk();
      },
      kDialogDepth + 2, &tt->yesLabel);
  AddButton(
      tt->YesNoObject, "No", "No", Vector3(1160, 360, 0),
      [tt] {
        if (tt) tt->OnCancel();
      },
      kDialogDepth + 2, &tt->noLabel);
  AddButton(
      tt->okObject, "OkButton", "Ok", Vector3(960, 360, 0),
      [tt] {
        if (tt) tt->OnOk();
      },
      kDialogDepth + 2, &tt->okLabel);
  tt->forceCancel = AddButton(
                        ttWindow, "ForceCancel", "Cancel", Vector3(1400, 780, 0),
                        [tt] {
                          if (tt) tt->OnCancel();
                        },
                        kDialogDepth + 2)
                        ->gameObject();
  tt->dialogSceneObject = ttWindow;
  ttWindow->SetActive(false);

  auto uiHolder = UITools::Child(dialogs, "UIDialog");
  auto dialog = uiHolder->AddComponent<UIDialog>();
  auto uiWindow = UITools::Child(uiHolder, "Window");
  uiWindow->AddComponent<ui::Panel>()->SetDepth(kDialogDepth + 10);
  AddSprite(uiWindow, "Frame", "dialog", Vector3(960, 540, 0), 1000, 600, kDialogDepth + 10);
  dialog->headerLabel = AddLabel(uiWindow, "Header", "", Vector3(960, 760, 0), kDialogDepth + 11);
  dialog->textLabel = AddLabel(uiWindow, "Text", "", Vector3(960, 600, 0), kDialogDepth + 11);
  WrapDialogText(*dialog->textLabel);
  dialog->yesObject = AddButton(
                          uiWindow, "Yes", "Yes", Vector3(760, 360, 0),
                          [dialog] {
                            if (dialog) dialog->OnOk();
                          },
                          kDialogDepth + 12, &dialog->yesLabel)
                          ->gameObject();
  dialog->noObject = AddButton(
                         uiWindow, "No", "No", Vector3(1160, 360, 0),
                         [dialog] {
                           if (dialog) dialog->OnCancel();
                         },
                         kDialogDepth + 12, &dialog->noLabel)
                         ->gameObject();
  dialog->okObject = AddButton(
                         uiWindow, "OkButton", "Ok", Vector3(960, 360, 0),
                         [dialog] {
                           if (dialog) dialog->OnOk();
                         },
                         kDialogDepth + 12, &dialog->okLabel)
                         ->gameObject();
  dialog->signInObject = AddButton(
                             uiWindow, "SignIn", "Sign in", Vector3(760, 360, 0),
                             [dialog] {
                               if (dialog) dialog->OnOk();
                             },
                             kDialogDepth + 12)
                             ->gameObject();
  dialog->dialogSceneObject = uiWindow;
  uiWindow->SetActive(false);

  auto trainerHolder = UITools::Child(dialogs, "TrainerDialog");
  auto trainerWindow = UITools::Child(trainerHolder, "Window");
  trainerWindow->AddComponent<ui::Panel>()->SetDepth(kDialogDepth + 20);
  auto trainerBackground =
      AddSprite(trainerWindow, "Background", "dim", Vector3(960, 540, 0), 1920, 1080, kDialogDepth + 20);
  trainerBackground->SetAlpha(0.6f);
  auto trainer = trainerHolder->AddComponent<TrainerDialogLayer>();
  trainer->background = trainerBackground;
  auto body = UITools::Child(trainerWindow, "Body");
  trainer->display = body->AddComponent<ui::TweenScale>();
  trainer->display->from = Vector3(0.8f, 0.8f, 1.0f);
  trainer->display->to = Vector3::one();
  trainer->display->duration = 0.25f;
  trainer->display->SetEnabled(false);
  trainer->titleLabel = AddLabel(body, "Title", "", Vector3(960, 760, 0), kDialogDepth + 21);
  trainer->textLabel = AddLabel(body, "Text", "", Vector3(960, 600, 0), kDialogDepth + 21);
  AddButton(
      body, "OkButton", "Ok", Vector3(960, 360, 0),
      [trainer] {
        if (trainer) trainer->OnOk();
      },
      kDialogDepth + 22, &trainer->okLabel);
  trainer->dialogSceneObject = trainerWindow;
  trainerWindow->SetActive(false);

  auto toast = UITools::Child(dialogs, "MessageDisplay");
  auto display = toast->AddComponent<MessageDisplay>();
  display->bck = AddSprite(toast, "Background", "toast", Vector3(960, 900, 0), 900, 120, kDialogDepth + 30);
  display->label = AddLabel(toast, "Text", "", Vector3(960, 900, 0), kDialogDepth + 31);
  toast->SetActive(false);

  navigation.objects.push_back({ttHolder, false});
  navigation.objects.push_back({uiHolder, false});
  navigation.objects.push_back({trainerHolder, false});
  BuildEnergyDialogs(dialogs, navigation);
}

// The 3D stage behind the menus: the character in its environment, its camera following a leader
// that the orbit control turns, the interface background, the game view and the carbon panel.
Ref<CharacterDisplayView> BuildCharacterView(const Ref<GameObject>& root) {
  auto stage = UITools::Child(root, "CharacterView");
  auto view = stage->AddComponent<CharacterDisplayView>();
  view->all = UITools::Child(stage, "All")->transform();
  // The character faces the stage's cameras.
  view->all->SetLocalRotation(engine::Quaternion::AngleAxis(180.0f, Vector3::up()));
  view->environment = UITools::Child(stage, "Environment")->transform();
  view->uiBackground = UITools::Child(stage, "UIBackground")->transform();
  view->gameTransform = UITools::Child(stage, "Game")->transform();
  view->carbonPanelRotator = UITools::Child(stage, "CarbonPanel")->transform();
  view->cameraLeader = UITools::Child(stage, "CameraLeader")->transform();
  // The camera rides on the leader, which the views place and the orbit control turns.
  auto camera = UITools::Child(view->cameraLeader->gameObject(), "CharacterCamera");
  camera->AddComponent<engine::Camera>()->clearFlags = engine::Camera::ClearFlags::Skybox;
  view->customisationCamera = camera->transform();
  view->rotationController = stage->AddComponent<CharacterRotationController>();
  PlayerTemplates::RegisterPlayerModel();
  view->characterTemplate = PlayerTemplates::kMenuCharacterModel;
  if (const auto set = engine::Resources::Load<PlayerAnimationSet>(PlayerAnimationSet::kAssetName))
    view->characterController = set->controller();
  struct Pose {
    CharacterDisplayView::ViewType type;
    const char* name;
    Vector3 position;
  };
  for (const Pose& pose :
       {Pose{CharacterDisplayView::ViewType::IntroView, "IntroView", Vector3(0, 1.4f, -3.0f)},
        Pose{CharacterDisplayView::ViewType::ProfileView, "ProfileView", Vector3(0.6f, 1.3f, -2.4f)},
        Pose{CharacterDisplayView::ViewType::NameSelectView, "NameSelectView", Vector3(0, 1.2f, -2.0f)}}) {
    view->views.push_back({pose.type, UITools::Child(stage, pose.name, pose.position)->transform(), {}});
  }
  view->all->gameObject()->SetActive(false);
  view->environment->gameObject()->SetActive(false);
  view->uiBackground->gameObject()->SetActive(false);
  view->gameTransform->gameObject()->SetActive(false);
  // Placed now, so the screens built next can take the character.
  view->PlaceCharacter();
  return view;
}

}  // namespace

void MenuScene::Build() {
  auto root = GameObject::Create(std::string(ScreenNavigation::kMenuScene) + " UI");
  root->AddComponent<ui::EventSystemDriver>();
  auto navigationObject = UITools::Child(root, "Navigation");
  auto navigation = navigationObject->AddComponent<TableTennisMainNavigation>();
  navigation->loadingLayerTemplate = GameScenes::kLoadingLayerTemplate;
  // The music loops from the first frame, once the navigation has set the saved volumes.
  navigation->audioSource = navigationObject->AddComponent<engine::AudioSource>();
  navigation->audioSource->clip = "MenuMusic";
  navigation->audioSource->loop = true;
  navigation->audioSource->playOnAwake = true;
  navigation->audioSource->outputGroup = engine::AudioGroup::Music;
  navigation->audioSource->SetEnabled(false);
  navigationObject->AddComponent<engine::AudioListener>();
  navigation->characterView = BuildCharacterView(root);
  BuildHeaders(root, *navigation);

  BuildMainMenu(root, *navigation);
  BuildStartupPanel(root, *navigation);
  BuildIntro(root, *navigation);
  navigation->customisation = CustomisationSelectLayer::Build(root, kCustomisation);
  navigation->currencyPurchaseLayer = CurrencyPurchaseLayer::Build(root, kCurrencyStore);
  navigation->purchaseLayer = navigation->currencyPurchaseLayer->purchaseLayer;
  navigation->objects.push_back({navigation->purchaseLayer->gameObject(), true});
  navigation->equipmentShop = EquipmentShopLayer::Build(root, "EquipmentShop");
  {
    // The racket stage: the menu's background gives way to the turning racket stage.
    const Ref<RacketShop> racketShop = RacketShop::Build(root, "RacketShop", navigation->characterView->gameObject());
    if (auto background = root->transform()->Find(std::string(kMainMenu) + "/Background"))
      racketShop->background.push_back(background->gameObject());
    const Ref<GameObject> racketShopObject = racketShop->gameObject();
    AddButton(navigation->equipmentShop->gameObject(), "Stage", "Stage", Vector3(1700, 100, 0), [racketShopObject] {
      if (auto nav = Navigation(); nav && racketShopObject) nav->Push(racketShopObject, false, true);
    });
    navigation->objects.push_back({racketShopObject, true});
  }
  {
    const Ref<ShopLayer> shop = ShopLayer::Build(root, "ItemShop");
    navigation->shopView.itemShop = shop->gameObject();
    navigation->shopView.tabController = shop->mTabController;
    for (const ShopLayer::PageTab& page : shop->pages)
      navigation->shopView.shopButtons.push_back({page.itemType, page.button});
    navigation->objects.push_back({shop->gameObject(), true});
  }
  navigation->trainingAspectLayer = SimpleScreen<TrainingAspectLayer>(root, "TrainingAspect", "Training");
  // The trainings: the training screen's list and trainer, the training tab with the skill and
  // attribute lists and the timer (opened from the main menu), and the game screen.
  {
    TrainingAspectLayer::BuildContent(navigation->trainingAspectLayer);
    const Ref<UILayer> tab = SimpleScreen<UILayer>(root, "Trainings", "Trainings");
    const Ref<PractiseLayer> skills = PractiseLayer::Build(tab->gameObject(), "Skills");
    skills->skillsToDisplay = {PlayerStatsManager::SkillType::Attack, PlayerStatsManager::SkillType::Defence,
                               PlayerStatsManager::SkillType::Topspin, PlayerStatsManager::SkillType::Backspin,
                               PlayerStatsManager::SkillType::Serve};
    skills->transform()->SetLocalPosition(Vector3(0, 200, 0));
    const Ref<GymLayer> gym = GymLayer::Build(tab->gameObject(), "Gym");
    gym->attributesToDisplay = {PlayerStatsManager::AttributeType::Strength, PlayerStatsManager::AttributeType::Speed,
                                PlayerStatsManager::AttributeType::Popularity};
    gym->transform()->SetLocalPosition(Vector3(0, -250, 0));
    const Ref<TrainingTimer> timer =
        UITools::Child(tab->gameObject(), "Timer", Vector3(1600, 980, 0))->AddComponent<TrainingTimer>();
    timer->title = AddLabel(timer->gameObject(), "Title", "", Vector3(0, 30, 0));
    timer->timer = AddLabel(timer->gameObject(), "Time", "", Vector3(0, -30, 0));
    navigation->trainingView.trainingLayer = tab->gameObject();
    navigation->objects.push_back({tab->gameObject(), true});
    tab->gameObject()->SetActive(false);
    skills->gameObject()->SetActive(true);
    gym->gameObject()->SetActive(true);
    // A training's detail panel, hidden; no flow of the menu sets it up.
    TrainingInfo::Build(tab->gameObject(), "TrainingInfo");
    AddButton(navigation->startLayer, "Trainings", "Training", Vector3(1720, 130, 0), [] {
      if (auto nav = Navigation()) nav->PushTraining(PlayerStatsManager::AttributeType::Strength);
    });
    const Ref<GameScreen> game = GameScreen::Build(root);
    navigation->gameScreen = game;
    navigation->trainingCompleteDialog = game->completeDialog;
    navigation->objects.push_back({game->gameObject(), true});
    navigation->objects.push_back({game->completeDialog->gameObject(), true});
    // The skill challenges: the challenge screen of the next open item.
    const Ref<PlayerSkillTrainLayer> challenge = SimpleScreen<PlayerSkillTrainLayer>(root, "SkillChallenge", "");
    PlayerSkillTrainLayer::BuildContent(challenge);
    navigation->objects.push_back({challenge->gameObject(), true});
    challenge->gameObject()->SetActive(false);
    navigation->skillsTrainLayer = challenge;
    navigation->skillMatchLoading = SkillMatchLoading::Build(root, "SkillMatchLoading");
    navigation->challengeFailDialog = ChallengeFailDialog::Build(root, "ChallengeFailDialog");
    // The grid of skill items, from the main menu and the profile's special skills entry.
    navigation->specialSkillsScreen = PlayerSkillsScreen::Build(root, "SpecialSkills", challenge);
    navigation->objects.push_back({navigation->specialSkillsScreen->gameObject(), true});
    AddButton(navigation->startLayer, "Skills", "Skills", Vector3(1720, 260, 0), [] {
      if (auto nav = Navigation(); nav && nav->specialSkillsScreen)
        nav->Push(nav->specialSkillsScreen->gameObject(), false, true);
    });
  }
  navigation->facebookFriendPicker = FriendsDisplay::Build(root, "FriendPicker");
  {
    // "My Team", opened by the career's team gate.
    navigation->myTeamLayer = MyTeamLayer::Build(root, "MyTeam")->gameObject();
    navigation->objects.push_back({navigation->myTeamLayer, true});
  }
  navigation->nameAndFlagSelect = NameAndCountrySelectController::Build(root, kNameAndFlag)->gameObject();
  BuildDialogs(root, *navigation);
  {
    const Ref<PlayerCareerLayer> career = PlayerCareerLayer::Build(root);
    navigation->careerLayer = career->gameObject();
    navigation->pathToCareerLayer = {navigation->careerLayer};
    // The player's and the friends' avatars at their stages.
    FriendProfileDisplayController::Build(career->container);
    // The dialog of a stage's friends: the map opens it nowhere, so it is held closed.
    navigation->objects.push_back(
        {FriendProgressDisplayDialog::Build(root, "FriendProgressDialog")->gameObject(), true});
    navigation->objects.push_back({career->tournamentLayer->gameObject(), true});
    // The main menu's panel of the next career match.
    const Ref<NextMatchDisplay> next = NextMatchDisplay::Build(navigation->startLayer, Vector3(240, 230, 0));
    next->careerLayer = career;
    next->gameObject()->SetActive(true);
  }
  {
    // The competition: the leaderboards and league screens, the prizes pop-up, the winnings caller
    // and the main menu's buttons to them.
    const Ref<LeaderboardsLayer> boards = LeaderboardsLayer::Build(root, "Leaderboards");
    const Ref<NewLeaderboardLayer> league = NewLeaderboardLayer::Build(root, "League");
    const Ref<PrizesPopUpLayer> prizes = PrizesPopUpLayer::Build(root, "PrizesPopUp");
    navigation->leaderboards = boards->gameObject();
    navigation->leagueLeaderboards = league->gameObject();
    for (const Ref<GameObject>& screen : {boards->gameObject(), league->gameObject(), prizes->gameObject()})
      navigation->objects.push_back({screen, true});
    auto callerObject = UITools::Child(root, "WinningsCaller");
    callerObject->SetActive(false);
    const Ref<WinningsCaller> caller = callerObject->AddComponent<WinningsCaller>();
    caller->prizesWindow = prizes->gameObject();
    caller->prizesLayer = prizes;
    caller->displayWindow = boards->gameObject();
    caller->displayLayer = boards;
    navigation->winningsCaller = callerObject;
    Ref<ui::Label> caption;
    auto competition =
        AddButton(navigation->startLayer, "Competition", "", Vector3(1430, 880, 0), nullptr, kButtonDepth, &caption);
    // The leaderboards' row is a little lower than the buttons above it.
    competition->GetComponent<ui::Sprite>()->SetDimensions(300, 96);
    const Ref<CompetitionButton> competitionButton = competition->gameObject()->AddComponent<CompetitionButton>();
    competitionButton->label = caption;
    competitionButton->leaderboards = boards->gameObject();
    UITools::ChangeText(caption, "Competition");
    competition->onClick.push_back([competitionButton] {
      if (competitionButton) competitionButton->OnClick();
    });
    const Ref<GameObject> leagueObject = league->gameObject();
    Ref<ui::Label> leagueCaption;
    auto leagueButton = AddButton(
        navigation->startLayer, "LeagueButton", "League", Vector3(1115, 880, 0),
        [leagueObject] {
          if (auto nav = Navigation(); nav && leagueObject) nav->Push(leagueObject, false, true);
        },
        kButtonDepth, &leagueCaption);
    leagueButton->GetComponent<ui::Sprite>()->SetDimensions(300, 96);
    // Its caption tells the time left while the prizes client knows the competition's end.
    const Ref<LeaderboardsInfoButton> leagueInfo = leagueButton->gameObject()->AddComponent<LeaderboardsInfoButton>();
    leagueInfo->leaderboardButtonLabel = leagueCaption;
    // Below it, the player as the boards know them: flag, name and ability.
    leagueInfo->nameLabel = AddLabel(leagueButton->gameObject(), "Name", "", Vector3(0, -76, 0), kButtonDepth + 1);
    leagueInfo->nameLabel->SetDimensions(300, 32);
    leagueInfo->abilityLabel =
        AddLabel(leagueButton->gameObject(), "Ability", "", Vector3(0, -112, 0), kButtonDepth + 1);
    leagueInfo->abilityLabel->SetDimensions(300, 32);
    leagueInfo->flagSprite =
        AddSprite(leagueButton->gameObject(), "Flag", "flag-0", Vector3(-130, -76, 0), 48, 32, kButtonDepth + 1);
    auto social = AddButton(navigation->startLayer, "SocialLead", "Rankings", Vector3(800, 880, 0), nullptr);
    social->GetComponent<ui::Sprite>()->SetDimensions(300, 96);
    const Ref<SocialLeadButton> socialButton = social->gameObject()->AddComponent<SocialLeadButton>();
    social->onClick.push_back([socialButton] {
      if (socialButton) socialButton->OnClick();
    });
    // The season calendar with its event screen, and the roster list, from the main menu's entries.
    const Ref<CareerSeasonLayer> seasons = CareerSeasonLayer::Build(root);
    const Ref<PlayerListLayer> players = PlayerListLayer::Build(root);
    navigation->seasonLayer = seasons->gameObject();
    navigation->playerListLayer = players->gameObject();
    navigation->pathToSeasonLayer = {navigation->seasonLayer};
    navigation->objects.push_back({seasons->tournamentLayer->gameObject(), true});
    for (const Ref<GameObject>& screen : {navigation->seasonLayer, navigation->playerListLayer}) {
      navigation->objects.push_back({screen, true});
      screen->SetActive(false);
    }
    if (auto menu = root->transform()->Find(kMainMenu)) {
      AddButton(menu->gameObject(), "SeasonsButton", "Seasons", Vector3(820, 260, 0), [] {
        if (auto nav = Navigation(); nav && nav->seasonLayer) nav->Push(nav->seasonLayer, false, true);
      });
      AddButton(menu->gameObject(), "PlayersButton", "Players", Vector3(1180, 260, 0), [] {
        if (auto nav = Navigation(); nav && nav->playerListLayer) nav->Push(nav->playerListLayer, false, true);
      });
    }
    // Moves the season on past a finished interval whenever the menu opens.
    UITools::Child(root, "TournamentController")->AddComponent<TournamentController>();
    // The cross-promotion ads of the main menu, and its title kept below a top ad banner.
    UIAdPanel::Build(navigation->startLayer, Vector3(1835, 640, 0));
    if (auto title = navigation->startLayer->transform()->Find("Title"))
      title->gameObject()->AddComponent<TopAdsAnchor>();
  }
  // The profile and settings screens, opened from the main menu's entries.
  {
    const Ref<ProfileLayer> profileLayer = ProfileLayer::Build(root, kProfile);
    const Ref<GameObject> profile = profileLayer->gameObject();
    // The character beside the skills, named and dressed in the saved looks whenever the profile
    // shows (the outfit screen's try-ons are not the profile's business).
    {
      auto displayObject = UITools::Child(profile, "PlayerDisplay");
      const Ref<PlayerDisplay> display = displayObject->AddComponent<PlayerDisplay>();
      display->nameLabel = AddLabel(displayObject, "Name", "", Vector3(480, 900, 0), kButtonDepth);
      display->displayModel = navigation->characterView->character;
    }
    // The profile's own competition-prizes check, switched on when the screen first shows.
    const Ref<WinningsCaller> menuCaller =
        navigation->winningsCaller ? navigation->winningsCaller->GetComponent<WinningsCaller>() : Ref<WinningsCaller>();
    if (menuCaller) {
      auto callerObject = UITools::Child(root, "ProfileWinningsCaller");
      callerObject->SetActive(false);
      const Ref<WinningsCaller> caller = callerObject->AddComponent<WinningsCaller>();
      caller->prizesWindow = menuCaller->prizesWindow;
      caller->prizesLayer = menuCaller->prizesLayer;
      caller->displayWindow = menuCaller->displayWindow;
      caller->displayLayer = menuCaller->displayLayer;
      profileLayer->winningsCaller = callerObject;
    }
    const Ref<GameObject> settings = PlayerSettingsLayer::Build(root, kSettings)->gameObject();
    navigation->objects.push_back({profile, true});
    navigation->objects.push_back({settings, true});
    AddButton(navigation->startLayer, "Profile", "Profile", Vector3(485, 1000, 0),
              [profile] {
                if (auto nav = Navigation(); nav && profile) nav->Push(profile, false, true);
              })
        ->GetComponent<ui::Sprite>()
        ->SetDimensions(300, 110);
    AddButton(navigation->startLayer, "Settings", "Settings", Vector3(1115, 1000, 0),
              [settings] {
                if (auto nav = Navigation(); nav && settings) nav->Push(settings, false, true);
              })
        ->GetComponent<ui::Sprite>()
        ->SetDimensions(300, 110);
    const Ref<GameObject> looks = CustomisationLayer::Build(root, kLooks, {})->gameObject();
    // Pushed as a screen, so the back key leaves it as it leaves the others.
    looks->AddComponent<UILayer>();
    navigation->objects.push_back({looks, true});
    AddButton(navigation->startLayer, "Looks", "Looks", Vector3(800, 1000, 0),
              [looks] {
                if (auto nav = Navigation(); nav && looks) nav->Push(looks, false, true);
              })
        ->GetComponent<ui::Sprite>()
        ->SetDimensions(300, 110);
  }
  // The online rooms, the ranked and friends lobbies, from the main menu's online tab.
  online_screens::Build(root, *navigation);
  // The coupon screen, opened from the settings.
  {
    const Ref<GameObject> coupon = CouponLayer::Build(root, kCoupon)->gameObject();
    navigation->objects.push_back({coupon, true});
    if (auto settings = root->transform()->Find(kSettings)) {
      AddButton(settings->gameObject(), "Coupon", "Coupon", Vector3(1300, 100, 0), [coupon] {
        if (auto nav = Navigation(); nav && coupon) nav->Push(coupon, false, true);
      });
    }
  }
  // The achievements: the gameplay list and the story list from the main menu, the story dialog,
  // and the pop-up that announces stages reached.
  {
    const Ref<GameObject> gameplay = GameplayAchievementsLayer::Build(root, kAchievements)->gameObject();
    const Ref<GameObject> story = AchivementsLayer::Build(root, "StoryAchievements")->gameObject();
    for (const Ref<GameObject>& screen : {gameplay, story}) navigation->objects.push_back({screen, true});
    AchivementDialogUI::Build(root, "AchievementDialog");
    GameplayAchievementPopUp::Build(root, "AchievementPopUp");
    Ref<ui::Label> caption;
    AddButton(
        navigation->startLayer, "Achievements", "Achievements", Vector3(1430, 1000, 0),
        [gameplay] {
          if (auto nav = Navigation(); nav && gameplay) nav->Push(gameplay, false, true);
        },
        kButtonDepth, &caption)
        ->GetComponent<ui::Sprite>()
        ->SetDimensions(300, 110);
    caption->SetDimensions(260, kCaptionText);
    AddButton(navigation->startLayer, "Story", "Story", Vector3(170, 800, 0), [story] {
      if (auto nav = Navigation(); nav && story) nav->Push(story, false, true);
    });
  }
  // The story dialogue, opened by the story list's rows: it reports the achievement and plays
  // its conversation, ending with the achievement's banner.
  {
    Ref<PlayerSettingsLayer> settings;
    if (auto found = root->transform()->Find(kSettings))
      settings = found->gameObject()->GetComponent<PlayerSettingsLayer>();
    Ref<AchivementDialogUI> banner;
    if (auto found = root->transform()->Find("AchievementDialog")) {
      banner = found->gameObject()->GetComponent<AchivementDialogUI>();
    }
    const Ref<StoryDialogController> story = StoryDialogController::Build(root, "StoryDialog", settings, banner);
    navigation->objects.push_back({story->gameObject(), true});
    navigation->storyDialog = story;
  }
  // The inbox and the mood indicator on the main menu, and the rating prompt with its watcher,
  // which never opens over the career, the story or the name and flag screens.
  {
    auto inbox = MessageDisplayController::Build(navigation->startLayer, "Inbox");
    inbox->gameObject()->SetActive(true);
    auto mood = UITools::Child(navigation->startLayer, "Mood", Vector3(380, 800, 0));
    auto moodDisplay = mood->AddComponent<MoodDisplayController>();
    moodDisplay->display = mood->AddComponent<ui::Sprite>();
    moodDisplay->display->SetAtlas("UI");
    moodDisplay->display->SetDimensions(90, 90);
    moodDisplay->display->SetDepth(kButtonDepth);
    mood->AddComponent<ui::Collider>();
    mood->AddComponent<ui::Button>()->onClick.push_back([moodDisplay] {
      if (moodDisplay) moodDisplay->OnClickExplanation();
    });
    const Ref<RateLayerContoller> prompt = RateLayerContoller::Build(root, "RatePrompt");
    navigation->objects.push_back({prompt->gameObject(), true});
    auto watcher = UITools::Child(root, "RateCaller")->AddComponent<TableTennisRateCaller>();
    navigation->rateCaller = watcher;
    watcher->rateDialogLayer = prompt->gameObject();
    for (const char* excluded : {"StoryDialog", kSettings}) {
      if (auto found = root->transform()->Find(excluded)) watcher->noShowLayers.push_back(found->gameObject());
    }
    if (navigation->careerLayer) watcher->noShowLayers.push_back(navigation->careerLayer);
    if (navigation->nameAndFlagSelect) watcher->noShowLayers.push_back(navigation->nameAndFlagSelect);
    // The older watcher and its one-step dialog stand beside it; neither opens over the other's.
    auto older = UITools::Child(root, "OlderRateCaller")->AddComponent<RateCaller>();
    older->noShowLayers = watcher->noShowLayers;
    older->noShowLayers.push_back(prompt->gameObject());
    if (const auto holder = root->transform()->Find("Dialogs/UIDialog")) {
      const auto dialog = holder->gameObject()->GetComponent<UIDialog>();
      if (dialog && dialog->dialogSceneObject) watcher->noShowLayers.push_back(dialog->dialogSceneObject);
    }
  }
  // The "Level N" label of the main menu, and the level-up screen after a match or a message that
  // raised the level.
  {
    auto level = UITools::Child(navigation->startLayer, "Level", Vector3(170, 895, 0));
    level->AddComponent<LevelDisplayController>()->levelDisplay = AddLabel(level, "Text", "", {}, kButtonDepth);
    level->GetComponentInChildren<ui::Label>()->SetDimensions(300, 40);
    const Ref<LevelUpLayer> levelUp = UITools::Child(root, "LevelUp")->AddComponent<LevelUpLayer>();
    levelUp->levelUpDisplay = LevelUpDisplayControl::Build(root, "LevelUpScreen");
  }
  // The guided training lesson after a lost match: the navigation switches it on when it is due.
  {
    auto lesson = UITools::Child(root, "TrainingTutorial");
    lesson->SetActive(false);
    navigation->trainingTutorial = lesson->AddComponent<TrainingTutorialManager>();
    navigation->trainingTutorial->trainingLayer = navigation->trainingAspectLayer;
  }

  for (const Ref<GameObject>& screen :
       {navigation->startLayer, navigation->startupLayer->gameObject(), navigation->introScreen->gameObject(),
        navigation->customisation->gameObject(), navigation->currencyPurchaseLayer->gameObject(),
        navigation->equipmentShop->gameObject(), navigation->trainingAspectLayer->gameObject(),
        navigation->facebookFriendPicker->gameObject(), navigation->nameAndFlagSelect, navigation->careerLayer}) {
    navigation->objects.push_back({screen, true});
    screen->SetActive(false);
  }
  navigation->header->gameObject()->SetActive(false);
  navigation->headerDiamonds->SetActive(false);
  // The back-end clients of the menu's screens, on their persistent objects.
  ZbServerMessages::instance();
  // The games platform's leaderboard and player id, where the platform's answers arrive.
  Social::instance();
  ZbGPGamesServices::instance();
  const auto& menu = *MenuParameters::InitParameters();
  engine::Log::Info("Menu scene opened (screen " + std::to_string(static_cast<int>(menu.screenToShow)) + ")");
}

void MenuScene::BuildMultiplayerMenu() {
  auto root = GameObject::Create(std::string(ScreenNavigation::kMultiplayerMenuScene) + " UI");
  root->AddComponent<ui::EventSystemDriver>();
  // No 3D stage behind these screens: a backdrop under all of them.
  auto backdrop = UITools::Child(root, "Backdrop");
  backdrop->AddComponent<ui::Panel>()->SetDepth(-100);
  AddSprite(backdrop, "Background", "menu-background", Vector3(960, 540, 0), 1920, 1080, 0);
  auto navigation = UITools::Child(root, "Navigation")->AddComponent<MainNavigationManager>();
  navigation->loadingLayerTemplate = GameScenes::kLoadingLayerTemplate;
  navigation->startLayer = SimpleScreen<UILayer>(root, "Profile", "Profile")->gameObject();
  navigation->multiplayerRoomSelect = SimpleScreen<UILayer>(root, "RoomSelect", "Rooms")->gameObject();
  navigation->tournamentSelect = SimpleScreen<UILayer>(root, "TournamentSelect", "Tournaments")->gameObject();
  navigation->dailyPrize = DailySpinLayer::Build(root, "DailyPrize")->gameObject();
  {
    // The spin wheel opens again on return from the background when the prize is due; the plain
    // daily prize screen is held beside it.
    UITools::Child(root, "DailyPrizeLoader")->AddComponent<DailyPrizeLoader>()->dailyPrize = navigation->dailyPrize;
    const Ref<GameObject> plain = DailyPrizeLayer::Build(root, "DailyPrizePlain")->gameObject();
    navigation->objects.push_back({plain, true});
  }
  // The earlier career of groups: the group list and the arcade choice are held as scene objects;
  // a group button opens the navigation's opponents screen.
  {
    navigation->careerGroupLayer = CareerGroupLayer::Build(root, "CareerGroup")->gameObject();
    const Ref<GameObject> groups = CareerLayer::Build(root, "CareerGroups")->gameObject();
    const Ref<GameObject> arcade = ArcadeSelectLayer::Build(root, "ArcadeSelect")->gameObject();
    for (const Ref<GameObject>& screen : {navigation->careerGroupLayer, groups, arcade}) {
      navigation->objects.push_back({screen, true});
    }
  }
  navigation->settings = PlayerSettingsLayer::Build(root, "Settings");
  navigation->shop = ShopLayer::Build(root, "Shop");
  navigation->storyLayer = StoryDialogController::Build(root, "StoryDialog", navigation->settings,
                                                        AchivementDialogUI::Build(root, "AchievementDialog"));
  navigation->leaderboards = LeaderboardsLayer::Build(root, "Leaderboards")->gameObject();
  for (const Ref<GameObject>& screen :
       {navigation->startLayer, navigation->multiplayerRoomSelect, navigation->tournamentSelect, navigation->dailyPrize,
        navigation->settings->gameObject(), navigation->shop->gameObject(), navigation->storyLayer->gameObject(),
        navigation->leaderboards}) {
    navigation->objects.push_back({screen, true});
    screen->SetActive(false);
  }
}
