/*
 * Assembles the menu's header strips and energy dialogs as object trees, attaching controls and
 * handing each one the sprites and labels it works on. BuildHeaders runs the helpers in turn and
 * records the results in the navigation: the header objects, the currency counters and the energy
 * control. Coins, cash and energy share one PanelLayerControl, while the diamonds strip has its
 * own. BuildEnergyDialogs reads the energy control back from the navigation, so it has to run
 * after BuildHeaders. Numbers and names start as empty text here, and clicks are forwarded to the
 * controls, which hold the behaviour.
 */
#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "progression/economy/BarSliderControl.h"
#include "progression/economy/EnergyControl.h"
#include "progression/economy/EnergyDialog.h"
#include "progression/economy/EnergyRefillDialog.h"
#include "progression/economy/HeaderControl.h"
#include "progression/economy/PanelLayerControl.h"
#include "progression/economy/PresentButton.h"
#include "progression/economy/StarRankControl.h"
#include "progression/economy/TableTennisCoinController.h"
#include "screens/UITools.h"
#include "shell/menu/MenuScene.h"
#include "shell/menu/MenuSceneParts.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Particle2D.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"

namespace menu_scene {

namespace {

// A counter of one currency in a header: its icon (a button that opens the currency store), its
// number and, with `withFill`, a bar of the cap.
Ref<TableTennisCoinController> AddCoinCounter(const Ref<GameObject>& header, const std::string& name,
                                              CurrencyType currency, const std::string& icon, Vector3 position,
                                              bool withFill, const Ref<PanelLayerControl>& panel) {
  // The children are placed relative to this holder, so moving a whole counter takes only a change
  // of `position`.
  auto holder = UITools::Child(header, name, position);
  auto counter = holder->AddComponent<TableTennisCoinController>();
  counter->currency = currency;
  counter->panelControl = panel;
  counter->currencySprite = AddSprite(holder, "Icon", icon, Vector3(-130, 0, 0), 56, 56, kHeaderDepth + 2);
  // Without a fill, `fillSprite` stays as the component created it, so code that uses it has to
  // allow for a counter with no bar.
  if (withFill) {
    auto fill = AddSprite(holder, "Fill", "bar-fill", Vector3(20, 0, 0), 240, 40, kHeaderDepth + 1);
    // The bar starts empty, so no full bar shows before the counter has an amount to display.
    fill->SetFillAmount(0.0f);
    counter->fillSprite = fill;
  }
  counter->coins = AddLabel(holder, "Count", "", Vector3(20, 0, 0), kHeaderDepth + 3);
  counter->coins->SetDimensions(240, kHeaderText);
  // The collider goes on the icon's own object, next to the button, so the icon takes the tap and
  // the number and bar do not.
  counter->currencySprite->gameObject()->AddComponent<ui::Collider>();
  auto add = counter->currencySprite->gameObject()->AddComponent<ui::Button>();
  add->onClick.push_back([counter] {
    if (counter) counter->OnClickToAddCoins();
  });
  return counter;
}

// The header's panel with its flight of counted particles and the screen's block while they fly.
Ref<PanelLayerControl> BuildHeaderPanel(const Ref<GameObject>& headerObject) {
  auto headerPanel = headerObject->AddComponent<ui::Panel>();
  headerPanel->SetDepth(kHeaderDepth);
  auto panel = headerObject->AddComponent<PanelLayerControl>();
  panel->panel = headerPanel;
  // Centred at (960, 540) and sized 1920 by 1080, the blocker spans x 0 to 1920 and y 0 to 1080,
  // the whole layout area. It must start inactive, or it would cover the menu's buttons from the
  // first frame.
  panel->screenInteractionBlock = UITools::Child(headerObject, "InteractionBlock", Vector3(960, 540, 0));
  auto blocker = panel->screenInteractionBlock->AddComponent<ui::Collider>();
  blocker->width = 1920;
  blocker->height = 1080;
  panel->screenInteractionBlock->SetActive(false);
  auto particles = UITools::Child(headerObject, "Particles")->AddComponent<ui::Particle2D>();
  // The particles wait to be started and do not loop, so each flight is a single burst of at most
  // 10 particles, each living up to half a second.
  particles->autoStart = false;
  particles->looping = false;
  particles->useGoToPosition = true;
  particles->maxLifeTime = 0.5f;
  particles->spwnRate = 0.05f;
  particles->maxParticles = 10;
  particles->SetDepth(kHeaderDepth + 5);
  panel->particles = particles;
  return panel;
}

// The energy bar: a tap opens the energy dialog; its two buttons the refill list and the food shop.
void BuildEnergyBar(const Ref<GameObject>& headerObject, const Ref<PanelLayerControl>& panel, HeaderControl& header,
                    TableTennisMainNavigation& navigation) {
  auto energyObject = UITools::Child(headerObject, "Energy", Vector3(1300, kHeaderY, 0));
  auto energy = energyObject->AddComponent<EnergyControl>();
  energy->panelControl = panel;
  energy->energySprite = AddSprite(energyObject, "Icon", "icon-energy", Vector3(-130, 0, 0), 56, 56, kHeaderDepth + 2);
  // Offsets are from the holder at x 1300. The icon covers -158 to -102, the bar -100 to 140, the
  // "+" button 152 to 208 and the food button 220 to 320. The group therefore ends at x 1620,
  // clear of the gift button, which begins at 1660. Widening one part means checking its
  // neighbours.
  auto bar = AddSprite(energyObject, "Bar", "bar-fill", Vector3(20, 0, 0), 240, 40, kHeaderDepth + 1);
  bar->gameObject()->AddComponent<ui::Collider>();
  bar->gameObject()->AddComponent<ui::Button>()->onClick.push_back([energy] {
    if (energy) energy->OnClickAddEnergy();
  });
  // The slider control sits on the bar's own object and drives that same sprite, so the bar is at
  // once the gauge and the tap target.
  energy->energyBar = bar->gameObject()->AddComponent<BarSliderControl>();
  energy->energyBar->slider = bar;
  energy->energyValues = AddLabel(energyObject, "Count", "", Vector3(20, 0, 0), kHeaderDepth + 3);
  energy->energyValues->SetDimensions(240, kHeaderText);
  // One variable serves both buttons: each AddButton call overwrites it with the new button's
  // label. Each caption therefore has to be sized before the next call, or the first label would
  // be lost.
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
  // The same control goes to both owners. The navigation's reference is the one BuildEnergyDialogs
  // later hands to the energy dialog.
  header.energy = energy;
  navigation.energyControl = energy;
}

// The level at the left: its number, its name over the bar of its progress, the stars under it,
// and the rating beside them.
void BuildLevelAndRating(const Ref<GameObject>& headerObject) {
  // With the holder at x 120, the level number covers x 20 to 80 and the progress bar 80 to 240,
  // so the number ends where the bar begins.
  auto rank = UITools::Child(headerObject, "StarRank", Vector3(120, kHeaderY, 0))->AddComponent<StarRankControl>();
  rank->levelIndexLabel = AddLabel(rank->gameObject(), "Level", "", Vector3(-70, 0, 0), kHeaderDepth + 3);
  rank->levelIndexLabel->SetDimensions(60, 48);
  rank->levelSlider =
      AddSprite(rank->gameObject(), "Progress", "bar-fill", Vector3(40, -2, 0), 160, 14, kHeaderDepth + 1);
  rank->levelNameLabel = AddLabel(rank->gameObject(), "Name", "", Vector3(40, 24, 0), kHeaderDepth + 3);
  rank->levelNameLabel->SetDimensions(160, 28);
  rank->starsCountLabel = AddLabel(rank->gameObject(), "Stars", "", Vector3(40, -26, 0), kHeaderDepth + 3);
  rank->starsCountLabel->SetDimensions(160, 26);
  // The 26 units below kHeaderY match the star count's offset, which puts the rating on the same
  // row as the stars.
  auto elo = UITools::Child(headerObject, "Rating", Vector3(260, kHeaderY - 26, 0))->AddComponent<EloRankButton>();
  elo->rankLabel = AddLabel(elo->gameObject(), "Text", "", Vector3(0, 0, 0), kHeaderDepth + 3);
  elo->rankLabel->SetDimensions(160, 26);
  // With the left pivot, x 260 marks where the text begins instead of its centre, so a longer
  // rating grows to the right and not back over the stars.
  elo->rankLabel->SetPivot(ui::Pivot::Left);
}

// The free gift at the right. Its pulse grows it by a tenth: it stays inside the top edge.
void BuildFreeGift(const Ref<GameObject>& headerObject) {
  // No handler is passed because the gift component that answers the click does not exist yet; it
  // is added below and then connected. The button is 64 high and reaches 70.4 at the peak of the
  // pulse, 3.2 more on each side, which the 4 units taken off kHeaderY absorb.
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
}

// The diamonds header: one counter in the middle of the strip.
void BuildDiamondsHeader(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  auto diamonds = UITools::Child(root, "HeaderDiamonds");
  auto diamondsPanel = diamonds->AddComponent<ui::Panel>();
  diamondsPanel->SetDepth(kHeaderDepth);
  // This control gets only its panel: unlike the main header's, it is given no particles and no
  // interaction block here.
  auto diamondsFlight = diamonds->AddComponent<PanelLayerControl>();
  diamondsFlight->panel = diamondsPanel;
  navigation.currencyControls.push_back(
      {CurrencyType::diamonds, AddCoinCounter(diamonds, "Diamonds", CurrencyType::diamonds, "icon-token",
                                              Vector3(960, kHeaderY, 0), true, diamondsFlight)});
  navigation.headerDiamonds = diamonds;
}

}  // namespace

// The two headers above the menu's screens: coins, cash, energy, level, rating and the free gift;
// and the diamonds header. Both start hidden; the screens pick one with SetHeader.
void BuildHeaders(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  // Neither header is switched off during building. CloseScreens does that at the end of
  // MenuScene::Build, through the references stored in the navigation.
  auto headerObject = UITools::Child(root, "Header");
  const Ref<PanelLayerControl> panel = BuildHeaderPanel(headerObject);
  auto header = headerObject->AddComponent<HeaderControl>();
  navigation.header = header;

  // Both tuples must have the same type for the list to compile: the names decay to `const char*`
  // whatever their length, and x is a float in both. A counter reaches from 158 left of its centre
  // to 140 right of it, so coins cover x 412 to 710 and cash 772 to 1070.
  for (const auto& [currency, name, icon, x] : {std::tuple{CurrencyType::coins, "Coins", "icon-coin", 570.0f},
                                                std::tuple{CurrencyType::zbdollars, "Cash", "icon-cash", 930.0f}}) {
    navigation.currencyControls.push_back(
        {currency, AddCoinCounter(headerObject, name, currency, icon, Vector3(x, kHeaderY, 0), true, panel)});
  }

  BuildEnergyBar(headerObject, panel, *header, navigation);
  BuildLevelAndRating(headerObject);
  BuildFreeGift(headerObject);
  BuildDiamondsHeader(root, navigation);
}

namespace {

// Registration and instantiation share this key, so the two cannot drift apart.
constexpr const char* kEnergyItemTemplate = "EnergyItemButton";

// One food unit of the refill list: a button with the food's name and energy.
void BuildEnergyItem(Ref<GameObject> root) {
  auto sprite = root->AddComponent<ui::Sprite>();
  sprite->SetAtlas("UI");
  sprite->SetSpriteName("btn-blue");
  sprite->SetDimensions(700, 90);
  // The row's depth lies above the list's clipping panel at +51, and its labels lie one higher so
  // that the text stays in front of the button.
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

}  // namespace

// The energy dialog (a drink or a coin refill) and the refill list of owned food.
void BuildEnergyDialogs(const Ref<GameObject>& dialogs, TableTennisMainNavigation& navigation) {
  // The control sits on the holder and only the Window child is switched off, so hiding the dialog
  // does not deactivate the component that has to open it again.
  auto holder = UITools::Child(dialogs, "EnergyDialog");
  auto energy = holder->AddComponent<EnergyDialog>();
  auto window = UITools::Child(holder, "Window");
  window->AddComponent<ui::Panel>()->SetDepth(kDialogDepth + 40);
  AddSprite(window, "Frame", "dialog", Vector3(960, 540, 0), 900, 560, kDialogDepth + 40);
  energy->titleLabel = AddLabel(window, "Title", "", Vector3(960, 740, 0), kDialogDepth + 41);
  energy->can = AddSprite(window, "Can", "energy-can", Vector3(960, 580, 0), 120, 160, kDialogDepth + 41);
  energy->numberOfDrinksLabel = AddLabel(window, "Drinks", "", Vector3(1080, 520, 0), kDialogDepth + 42);
  // The price and its backing share one centre, and the label's greater depth keeps the text in
  // front.
  energy->buyBck = AddSprite(window, "PriceBack", "price-back", Vector3(960, 460, 0), 260, 60, kDialogDepth + 41);
  energy->buyLabel = AddLabel(window, "Price", "", Vector3(960, 460, 0), kDialogDepth + 42);
  // The button starts without a caption; its label goes straight into `okLabel`, so the dialog can
  // set the wording.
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
  // The reference is copied now, so building these dialogs before the headers would leave the
  // dialog with an empty one.
  energy->energyControl = navigation.energyControl;
  window->SetActive(false);

  auto refillHolder = UITools::Child(dialogs, "EnergyRefillDialog");
  auto refill = refillHolder->AddComponent<EnergyRefillDialog>();
  auto refillWindow = UITools::Child(refillHolder, "Window");
  // The refill window's depths start at +50, above the +40 to +42 of the energy dialog, so the
  // list draws in front if both are open.
  refillWindow->AddComponent<ui::Panel>()->SetDepth(kDialogDepth + 50);
  AddSprite(refillWindow, "Frame", "dialog", Vector3(960, 540, 0), 900, 700, kDialogDepth + 50);
  AddLabel(refillWindow, "Title", "Your food", Vector3(960, 820, 0), kDialogDepth + 51);
  auto list = UITools::Child(refillWindow, "List", Vector3(960, 560, 0));
  auto clip = list->AddComponent<ui::Panel>();
  clip->SetDepth(kDialogDepth + 51);
  clip->clipping = true;
  // Around the list's centre at y 560, the clip shows y 340 to 780, between the title at 820 and
  // the Cancel button at 250. The 700-wide rows fit its 800 width, and at 90 high a little under
  // five are visible at once.
  clip->clipSize = engine::Vector2(800, 440);
  refill->view = list->AddComponent<ui::ScrollView>();
  auto table = UITools::Child(list, "Table");
  refill->table = table->AddComponent<ui::Table>();
  refill->table->columns = 1;
  // The builder must be registered before the next line asks for an instance by the same key.
  engine::Templates::Register(kEnergyItemTemplate, &BuildEnergyItem);
  // The template's parent is the window and not the table, so it takes up no row in the list. It
  // is then deactivated, so the blank button is neither seen nor tapped.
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

  // The navigation receives the holders, not the windows, and with false where the screens in
  // MenuScene.cpp are added with true.
  navigation.objects.push_back({holder, false});
  navigation.objects.push_back({refillHolder, false});
}

}  // namespace menu_scene
