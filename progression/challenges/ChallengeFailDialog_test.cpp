// The more-balls offer: the countdown that declines by itself, buying from the wallet or through
// the currency store first, the ok button, and the substage's answer to it.
#include "progression/challenges/ChallengeFailDialog.h"

#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/challenges/GameScreen.h"
#include "progression/challenges/PlayerSkillTrainButton.h"
#include "progression/economy/WalletManager.h"
#include "progression/testing/SavedPlayerTest.h"
#include "screens/navigation/NavigationManager.h"
#include "screens/navigation/UILayer.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

// Records the balls handed to it; the other overrides are empty because Stage declares them pure
// virtual.
struct ResumingStage : GameScreen::Stage {
  std::vector<int> resumed;
  void Prepare(const std::string&) override {}
  void StartMatch(std::shared_ptr<MatchParameters::MatchParams>) override {}
  void Clear() override {}
  void ResumeWithBalls(int balls) override { resumed.push_back(balls); }
};

// Sets up a saved player, two navigation layers with "Game" above "Challenge", and a Menu whose
// store and header calls are recorded. animateSpend stays unset, so Buy goes straight to the
// success animation.
class ChallengeFailDialogTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    navigation = engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    for (const char* name : {"Challenge", "Game"}) {
      auto layer = engine::GameObject::Create(name);
      layer->AddComponent<UILayer>();
      navigation->Push(layer, true);
    }
    ChallengeFailDialog::Menu menu;
    // Reports the store as opened but keeps its callback, so a test picks the moment the player
    // comes back by calling storeDone.
    menu.openStore = [this](CurrencyType currency, std::function<void(bool)> done) {
      storeCurrency = currency;
      storeDone = std::move(done);
      return true;
    };
    menu.showHeader = [this](bool shown) { header.push_back(shown); };
    Seam<ChallengeFailDialog::Menu>::Emplace(std::move(menu));
    dialog = ChallengeFailDialog::Build(engine::GameObject::Create("Root"), "Offer");
  }
  void TearDown() override {
    // Seams are reached globally, so they are emptied here to keep lambdas that capture this
    // fixture from reaching the next test.
    Seam<ChallengeFailDialog::Menu>::Reset();
    Seam<GameScreen::Stage>::Reset();
    SavedPlayerTest::TearDown();
  }
  static WalletManager& wallet() { return *ZbPlayerSettings::instance().walletManager(); }
  void Frames(int count) {
    // Each step is 0.05 s, so ten frames make half a second.
    for (int i = 0; i < count; ++i) engine::Runtime::Step(0.05f);
  }
  void Open() {
    dialog->Show("Out of balls", [this](bool bought) { answers.push_back(bought); });
  }
  // Shown, and its in animation over.
  void OpenAndWait() {
    Open();
    // The in animation lasts 0.2 s, about 13 of these steps; the limit of 20 keeps a dialog that
    // never gets ready from hanging the test.
    for (int i = 0; i < 20 && !dialog->canUpdateTime; ++i) engine::Runtime::Step(0.016f);
    ASSERT_TRUE(dialog->canUpdateTime);
  }

  engine::Ref<NavigationManager> navigation;
  engine::Ref<ChallengeFailDialog> dialog;
  std::optional<CurrencyType> storeCurrency;
  std::function<void(bool)> storeDone;
  std::vector<bool> header;
  std::vector<bool> answers;
};

// Leaves the offer alone from Show to its end and checks the opening state, the running ring and
// the single refusal.
TEST_F(ChallengeFailDialogTest, TheCountdownDeclinesOnceAfterItsSecond) {
  Open();
  EXPECT_TRUE(dialog->dialog->activeSelf());
  EXPECT_EQ(dialog->titleLabel->text(), "Out of balls");
  EXPECT_EQ(dialog->priceLabel->text(), "2");
  EXPECT_TRUE(dialog->priceObject->activeSelf());
  EXPECT_FALSE(dialog->freeObject->activeSelf());
  EXPECT_FALSE(dialog->okButton->activeSelf());
  EXPECT_FLOAT_EQ(dialog->fillSprite->fillAmount(), 1.0f);
  Frames(10);  // the in animation, then half of the second
  EXPECT_TRUE(dialog->canUpdateTime);
  EXPECT_LT(dialog->fillSprite->fillAmount(), 1.0f);
  EXPECT_TRUE(answers.empty());
  // Two more seconds cover the rest of the countdown and the 0.2 s out animation, with time left
  // over in which a repeated refusal would show up.
  Frames(40);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FLOAT_EQ(dialog->fillSprite->fillAmount(), 0.0f);
  // Buy never ran, so the single entry comes from Finish.
  EXPECT_EQ(header, std::vector<bool>{false});
}

// Covers a direct purchase, a store visit that ends still short, and one that ends with enough.
TEST_F(ChallengeFailDialogTest, BuyingPaysThePriceOnceFromTheWalletOrAfterTheStore) {
  // Enough cash: paid at once, the header shown while it pays, then the offer closes.
  wallet().AddCurrency(CurrencyType::zbdollars, 5 - wallet().CurrencyCount(CurrencyType::zbdollars));
  OpenAndWait();
  dialog->OnBuy();
  // 5 - 2 = 3, checked before a frame has passed: the charge does not wait for the animation.
  EXPECT_EQ(wallet().CurrencyCount(CurrencyType::zbdollars), 3);
  Frames(10);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(dialog->dialog->activeSelf());
  // Buy shows the header and Finish hides it.
  EXPECT_EQ(header, (std::vector<bool>{true, false}));

  // Too little: the store opens on cash with the ok button shown; coming back still short, the
  // countdown goes on; coming back with the cash, it buys.
  answers.clear();
  // The first purchase left 3, so this adds -2 and brings the balance to 1, below the price of 2.
  wallet().AddCurrency(CurrencyType::zbdollars, 1 - wallet().CurrencyCount(CurrencyType::zbdollars));
  OpenAndWait();
  dialog->OnBuy();
  EXPECT_EQ(storeCurrency, CurrencyType::zbdollars);
  EXPECT_TRUE(dialog->okButton->activeSelf());
  EXPECT_FALSE(dialog->canUpdateTime);
  // Still short, so no answer is given and the offer is open again.
  storeDone(false);
  EXPECT_TRUE(dialog->canUpdateTime);
  EXPECT_FALSE(dialog->okButton->activeSelf());
  // The balance is still 1, so this press opens the store a second time.
  dialog->OnBuy();
  wallet().AddCurrency(CurrencyType::zbdollars, 10);
  // The purchase rests on the new balance of 11, not on the true passed here; 11 - 2 leaves 9.
  storeDone(true);
  EXPECT_EQ(wallet().CurrencyCount(CurrencyType::zbdollars), 9);
  Frames(10);
  // One answer for both visits: the one that came back short added none.
  EXPECT_EQ(answers, std::vector<bool>{true});
}

// Presses ok, then passes both possible answers directly to the substage button's handler.
TEST_F(ChallengeFailDialogTest, OkDeclinesOnceAndTheSubstageAnswersBothWays) {
  OpenAndWait();
  dialog->OnOk();
  // The first press already took the callback out, so this one adds no answer.
  dialog->OnOk();
  EXPECT_EQ(answers, std::vector<bool>{false});

  auto stage = std::make_shared<ResumingStage>();
  // The test keeps its own pointer to the stage to read what was resumed.
  Seam<GameScreen::Stage>::Reset(stage);
  auto button = engine::GameObject::Create("Substage")->AddComponent<PlayerSkillTrainButton>();
  button->OnMoreBallsOffered(true, dialog);
  EXPECT_EQ(stage->resumed, std::vector<int>{PlayerSkillTrainButton::kMoreBalls});
  // A purchase keeps the game on top, while the refusal below uncovers the challenge layer.
  EXPECT_EQ(navigation->TopLayer()->name(), "Game");
  button->OnMoreBallsOffered(false, dialog);
  EXPECT_EQ(navigation->TopLayer()->name(), "Challenge");
  // OnOk left the panel up; it is the handler's answer that closes it, and the frames let that
  // finish.
  Frames(10);
  EXPECT_FALSE(dialog->dialog->activeSelf());
}

}  // namespace
