#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/navigation/UILayer.h"
#include "social/looks/CharacterRotationController.h"
#include "social/looks/CustomisationConfig.h"
#include "social/looks/Persona.h"

namespace engine {
class Transform;
}
namespace ui {
class Label;
}
class GenderCustomisationButton;
class ItemPriceDisplay;
class PersonaModel;

// The outfit screen: one tab per look-set type, each with its camera view of the character;
// forward and backward step through the active type's looks that fit the gender, two buttons
// switch the gender, and a basket in coins and zbdollars holds the prices of the outfit's looks
// that the player does not own. Buying, discarding or leaving settles the basket: the outfit is
// bought whole, the currency store opens, or the outfit falls back to owned looks.
//
// The basket is the sum of the prices of the outfit's unowned priced looks, recomputed at every
// change, so a gender switch onto unowned variants raises it to their prices.
//
// On the first start (while the saved player has not seen the menu tutorial) it is the character
// creation step, in which nothing can be bought.
class CustomisationSelectLayer : public UILayer {
 public:
  using LookSetType = CustomisationConfig::LookSetType;
  using Look = CustomisationConfig::Look;
  using Gender = PersonaGender;

  // The camera view of one tab.
  struct CustomisationView {
    LookSetType setType = LookSetType::Face;
    // The camera pose to show.
    engine::Ref<engine::Transform> cameraTransform;
    CharacterRotationController::RotationControllerSettings settings;
  };

  // The seam of what the screen needs of the menu around it. The menu's navigation and its
  // character view live above this module, so the shell fills it at start-up; an unset part does
  // nothing.
  struct Menu {
    // The character view at full width, with its environment.
    std::function<void(float cameraWidth)> showAll;
    // The character view moved to a tab's pose, the orbit on or off.
    std::function<void(const CustomisationView& view, bool orbit)> showView;
    // The orbit off and the character view hidden.
    std::function<void()> hide;
    // The menu header: none in the first-run step, the currencies and energy otherwise.
    std::function<void(bool firstRun)> setHeader;
    std::function<void()> pushNameAndFlag;
    std::function<void()> pushCoinStore;
    // The career layer that the first-run step hands over to.
    std::function<engine::Ref<engine::GameObject>()> careerLayer;
    // The menu character, when `model` is not set.
    std::function<engine::Ref<PersonaModel>()> character;
  };
  // The menu character of the hooks; empty when unset.
  static engine::Ref<PersonaModel> MenuCharacter() {
    return menu_().character ? menu_().character() : engine::Ref<PersonaModel>();
  }

  std::vector<CustomisationView> views;
  // The tab on show.
  LookSetType activeType = LookSetType::Skin;
  // The displayed character.
  engine::Ref<PersonaModel> model;
  // The outfit being edited.
  Persona myPersona;
  // The active type's looks that fit the persona's gender, in set order.
  std::vector<const Look*> looksToManage;
  // The basket, never below 0.
  int totalCoinsCost = 0;
  int totalZbDollarsCost = 0;
  // The persona last edited under each gender on this screen.
  std::map<Gender, Persona> genderSpecificLooks;
  bool hasInitialisedCharacterLooks = false;
  bool shownIntroDialog = false;
  // First-run buy and discard attempts, for analytics.
  int costMoneyTimes = 0;

  engine::Ref<ItemPriceDisplay> itemPriceDisplay;
  engine::Ref<ui::Label> coinsCostLabel;
  engine::Ref<ui::Label> zbDollarsCostLabel;
  engine::Ref<engine::GameObject> priceDisplay;
  engine::Ref<engine::GameObject> backButton;
  engine::Ref<ui::Label> gameCountLabel;
  engine::Ref<GenderCustomisationButton> maleButton;
  engine::Ref<GenderCustomisationButton> femaleButton;
  engine::Ref<engine::GameObject> selectNameAndFlagButton;
  engine::Ref<engine::GameObject> createCharacterHeader;

  // Builds the screen (hidden) under root: a tab per look-set type of the configuration, the
  // steppers, the gender buttons, the price and basket, buy, discard and back.
  static engine::Ref<CustomisationSelectLayer> Build(const engine::Ref<engine::GameObject>& root,
                                                     const std::string& name);

  // The first view of the active tab's type, or null.
  const CustomisationView* GetActiveViewInfo() const;

  void OnSelectLookForward() { SelectLook(1); }
  void OnSelectlookBackward() { SelectLook(-1); }
  void OnGenderSelect(Gender newGender);
  void OnSelectNewTab(LookSetType newType);
  void OnBuyItems();
  void OnCancelPurchases();
  void OnNavigateAway();
  void OnNavigateToChangeNameAndFlag();
  void SaveSelection() const { myPersona.SavePreferences(); }

  // The basket's text: the coin total and "(Coin)" when above 0, ", " when both are, the zbdollar
  // total and "(Z$)" when above 0.
  static std::string TotalText(int coins, int zbDollars);
  // The player can pay the basket.
  bool CanPayBasket() const;
  // The first look of looksToManage that the persona has selected; -1 when none.
  int CurrentPosition() const;
  // The persona built for the new gender: the variant by name of each look only the old gender
  // could wear (none for hair), else the look remembered for the gender, else the default.
  static Persona SelectGender(const Persona& old, Gender newGender, const Persona* remembered);

  void OnEnable() override;
  void OnDisable() override;
  void OnBackPressed() override { OnNavigateAway(); }

 private:
  // The seam's menu, or one with nothing set.
  static const Menu& menu_();
  static bool FirstRun();
  engine::Ref<PersonaModel> Character() const;

  void SelectLook(int displace);
  void RefillLooksToManage();
  void UpdateCustomisationView();
  void ApplyInitialLooks(const Look& look);
  void ShowCurrentPrice();
  void UpdateItemCountDisplay();
  // Sets the basket to the outfit's unowned priced looks and redraws it.
  void RecomputeBasket();
  void UpdateBasketDisplay();
  void ResetCost();
  void ReinitialiseLooks();
  // Records the outfit's unowned priced looks, then takes their prices; false, changing nothing,
  // when the wallet cannot cover them.
  bool PayForOutfit();
  void ShowFirstRunNoBuying();
  void ExitScreen();
  static void PopDialog();
};
