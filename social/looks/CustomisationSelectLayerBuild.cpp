/*
 * Assembles the outfit screen's object tree in one pass and wires it to the
 * CustomisationSelectLayer component added to it. Input flows from button click handlers to that
 * component, straight away or through a small component on the button, while the component's
 * fields receive the labels, sprites and objects made here so that it can update them later. The
 * tabs and their camera poses come from one table, so each tab gets a matching view. Nothing is
 * opened or selected here: the caller gets back a built screen that still has to be shown and
 * given a tab.
 */
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "social/looks/CustomisationSelectLayer.h"
#include "social/looks/CustomisationSetSelectButton.h"
#include "social/looks/GenderCustomisationButton.h"
#include "social/looks/ItemPriceDisplay.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using namespace screen_parts;

Ref<CustomisationSelectLayer> CustomisationSelectLayer::Build(const Ref<GameObject>& root, const std::string& name) {
  auto go = AddScreen(root, name, "Customise your player");
  // The character stands on the menu's stage behind the screen: no background of its own hides it.
  if (const auto background = go->transform()->Find("Background")) background->gameObject()->SetActive(false);
  auto layer = go->AddComponent<CustomisationSelectLayer>();
  // The click handlers below copy this reference, since they run long after Build has returned and
  // its locals are gone, and they test it before each call.
  const Ref<CustomisationSelectLayer> self = layer;

  // The tabs, each with its camera pose in front of the menu character.
  const struct {
    LookSetType type;
    const char* caption;
    Vector3 pose;
  } tabs[] = {{LookSetType::Skin, "Skin", {0, 1.2f, -2.6f}},    {LookSetType::Face, "Face", {0, 1.6f, -1.2f}},
              {LookSetType::Hair, "Hair", {0, 1.7f, -1.2f}},    {LookSetType::Eyes, "Eyes", {0, 1.6f, -0.9f}},
              {LookSetType::Shirt, "Shirt", {0, 1.3f, -1.8f}},  {LookSetType::Pants, "Pants", {0, 0.8f, -1.8f}},
              {LookSetType::Gender, "Gender", {0, 1.2f, -2.6f}}};
  // Placed under root rather than inside the screen, so the poses do not depend on the screen
  // object's own position or active state.
  auto poses = UITools::Child(root, name + "Views");
  auto tabRow = UITools::Child(go, "Tabs");
  float x = 300;
  for (const auto& tab : tabs) {
    const LookSetType type = tab.type;
    // No handler yet: the click needs the component that is added to this very button a few lines
    // on.
    auto button = AddButton(tabRow, std::string(tab.caption) + "Tab", tab.caption, Vector3(x, 860, 0), nullptr);
    // Steps of 220 with 200-wide buttons leave gaps of 20; the seven tabs run from x = 300 to
    // 1620.
    x += 220;
    button->GetComponent<ui::Sprite>()->SetDimensions(200, 90);
    auto select = button->gameObject()->AddComponent<CustomisationSetSelectButton>();
    select->myType = type;
    select->layer = self;
    select->selector =
        AddSprite(button->gameObject(), "Selector", "ring", Vector3(0, -60, 0), 200, 12, 12)->gameObject();
    const Ref<CustomisationSetSelectButton> selectRef = select;
    button->onClick.push_back([selectRef] {
      if (selectRef) selectRef->OnClickToChangeSet();
    });
    CustomisationView view;
    view.setType = type;
    view.cameraTransform = UITools::Child(poses, std::string(tab.caption) + "View", tab.pose)->transform();
    layer->views.push_back(view);
  }

  AddButton(go, "Backward", "<", Vector3(560, 540, 0), [self] {
    if (self) self->OnSelectlookBackward();
  });
  AddButton(go, "Forward", ">", Vector3(1360, 540, 0), [self] {
    if (self) self->OnSelectLookForward();
  });
  layer->gameCountLabel = AddLabel(go, "Position", "", Vector3(960, 400, 0));

  auto price = UITools::Child(go, "ItemPrice", Vector3(960, 320, 0));
  layer->itemPriceDisplay = price->AddComponent<ItemPriceDisplay>();
  layer->itemPriceDisplay->priceLabel = AddLabel(price, "Price", "", {});
  // Both icons share one spot left of the price, so showing the two at once would overlap them.
  layer->itemPriceDisplay->coinSprite = AddSprite(price, "Coin", "coin", Vector3(-120, 0, 0), 50, 50, 2);
  layer->itemPriceDisplay->zbDollarSprite = AddSprite(price, "ZbDollar", "cash", Vector3(-120, 0, 0), 50, 50, 2);

  for (const auto gender : {Gender::Male, Gender::Female}) {
    const bool male = gender == Gender::Male;
    auto button =
        AddButton(go, male ? "Male" : "Female", male ? "Male" : "Female", Vector3(male ? 200 : 420, 700, 0), nullptr);
    auto choice = button->gameObject()->AddComponent<GenderCustomisationButton>();
    choice->myGender = gender;
    // As wide as the tabs, so that the two stand apart.
    SizeButton(button, 200, 110);
    // Ten units larger than the 200 by 110 button both ways, so the ring shows around its edge.
    choice->enabledHighlight = AddSprite(button->gameObject(), "Highlight", "ring", {}, 210, 120, 9)->gameObject();
    // Passes on the gender the button hands over instead of capturing the loop's value.
    choice->customisationLayer = [self](Gender g) {
      if (self) self->OnGenderSelect(g);
    };
    const Ref<GenderCustomisationButton> choiceRef = choice;
    button->onClick.push_back([choiceRef] {
      if (choiceRef) choiceRef->OnGenderSelect();
    });
    (male ? layer->maleButton : layer->femaleButton) = choice;
  }

  // The basket: shown instead of the back button while it holds something.
  auto basket = UITools::Child(go, "Basket", Vector3(1600, 300, 0));
  layer->priceDisplay = basket;
  layer->coinsCostLabel = AddLabel(basket, "Coins", "0", Vector3(0, 80, 0));
  layer->zbDollarsCostLabel = AddLabel(basket, "ZbDollars", "0", Vector3(0, 20, 0));
  AddButton(basket, "Buy", "Buy", Vector3(-180, -100, 0), [self] {
    if (self) self->OnBuyItems();
  });
  AddButton(basket, "Discard", "Discard", Vector3(180, -100, 0), [self] {
    if (self) self->OnCancelPurchases();
  });
  // Hidden to begin with, in step with the zero cost labels above.
  basket->SetActive(false);

  layer->backButton = AddButton(go, "Back", "Back", Vector3(200, 100, 0), [self] {
                        if (self) self->OnNavigateAway();
                      })->gameObject();
  // Between the header strip and the tabs.
  auto nameAndFlag = AddButton(go, "NameAndFlag", "Name and flag", Vector3(1700, 955, 0), [self] {
    if (self) self->OnNavigateToChangeNameAndFlag();
  });
  SizeButton(nameAndFlag, 320, 80);
  layer->selectNameAndFlagButton = nameAndFlag->gameObject();
  layer->createCharacterHeader =
      AddLabel(go, "CreateCharacter", "Create your character", Vector3(960, 920, 0))->gameObject();
  // Starts hidden; the first-run step is where it is seen.
  layer->createCharacterHeader->SetActive(false);
  return layer;
}
