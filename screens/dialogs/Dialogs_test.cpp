/*
 * Drives the dialogs on a live NavigationManager and checks which layer is on top, what the labels
 * show and how often a callback runs. The fixture pushes a base screen first, so a closed dialog
 * shows up as base being the top layer again. The table tennis dialog is pressed through injected
 * touches, while the older and the trainer dialog have OnOk and OnCancel called directly. Fades
 * and timeouts are checked by stepping the runtime by fixed amounts, and seams take the place of
 * the currency store and the rate page.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "core/config/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "screens/PredefinedMessages.h"
#include "screens/dialogs/MessageDisplay.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/dialogs/TrainerDialogLayer.h"
#include "screens/dialogs/UIDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "screens/navigation/UILayer.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Tween.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Holds one base screen and two wired dialogs whose windows start hidden. Tests that need the
// trainer dialog or the message display build those themselves.
class DialogsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ui::EventSystem::Reset();
    GameObject::Create("UI")->AddComponent<ui::EventSystemDriver>();
    navigation = GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    base = GameObject::Create("Base");
    base->AddComponent<UILayer>();
    navigation->Push(base, true);

    // The component sits on a holder that stays active, and only its child window is hidden and
    // pushed. This way Awake can register the instance while no dialog is on show.
    auto holder = GameObject::Create("TableTennisDialog");
    tt = holder->AddComponent<TableTennisDialog>();
    tt->dialogSceneObject = GameObject::Create("Window", holder->transform());
    tt->headerLabel = Label(tt->dialogSceneObject);
    tt->textLabel = Label(tt->dialogSceneObject);
    tt->YesNoObject = GameObject::Create("YesNo", tt->dialogSceneObject->transform());
    tt->okObject = GameObject::Create("Ok", tt->dialogSceneObject->transform());
    tt->forceCancel = GameObject::Create("ForceCancel", tt->dialogSceneObject->transform());
    tt->yesLabel = Label(tt->YesNoObject);
    tt->noLabel = Label(tt->YesNoObject);
    tt->okLabel = Label(tt->okObject);
    // The buttons are 80 wide and at least 100 apart, which leaves a gap of 20 between neighbours:
    // a click at one of the returned points meets one button only. The handlers capture the
    // fixture and read tt when pressed.
    yes = Button(tt->YesNoObject, {100, 100}, [this] { tt->OnOk(); });
    no = Button(tt->YesNoObject, {300, 100}, [this] { tt->OnCancel(); });
    ok = Button(tt->okObject, {200, 100}, [this] { tt->OnOk(); });
    tt->dialogSceneObject->SetActive(false);

    auto uiHolder = GameObject::Create("UIDialog");
    dialog = uiHolder->AddComponent<UIDialog>();
    dialog->dialogSceneObject = GameObject::Create("Window", uiHolder->transform());
    dialog->textLabel = Label(dialog->dialogSceneObject);
    dialog->headerLabel = Label(dialog->dialogSceneObject);
    dialog->yesObject = GameObject::Create("Yes", dialog->dialogSceneObject->transform());
    dialog->noObject = GameObject::Create("No", dialog->dialogSceneObject->transform());
    dialog->okObject = GameObject::Create("Ok", dialog->dialogSceneObject->transform());
    dialog->signInObject = GameObject::Create("SignIn", dialog->dialogSceneObject->transform());
    dialog->yesLabel = Label(dialog->yesObject);
    dialog->noLabel = Label(dialog->noObject);
    dialog->dialogSceneObject->SetActive(false);
  }
  void TearDown() override {
    // The openers set by the tests capture local variables by reference, so they must not stay
    // installed once the test body has returned.
    Seam<UIDialog::RatePageOpener>::Reset();
    Seam<TableTennisDialog::CurrencyStoreOpener>::Reset();
    EngineTest::TearDown();
  }

  static Ref<ui::Label> Label(const Ref<GameObject>& parent) {
    return GameObject::Create("Label", parent->transform())->AddComponent<ui::Label>();
  }
  static engine::Vector2 Button(const Ref<GameObject>& parent, engine::Vector2 at, std::function<void()> onClick) {
    auto go = GameObject::Create("Button", parent->transform());
    go->transform()->SetPosition({at.x, at.y, 0});
    go->AddComponent<ui::Sprite>()->SetDimensions(80, 40);
    go->AddComponent<ui::Collider>();
    go->AddComponent<ui::Button>()->onClick.push_back(std::move(onClick));
    return at;
  }
  // The runtime steps after each phase, so the press and the release are handled in separate
  // frames. By the time this returns, the button's onClick has run and its effects can be checked.
  static void Click(engine::Vector2 at) {
    engine::InputInjector::Touch(0, at, engine::TouchPhase::Began);
    engine::Runtime::Step();
    engine::InputInjector::Touch(0, at, engine::TouchPhase::Ended);
    engine::Runtime::Step();
  }
  // Compares with the window and not with the holder, because dialogSceneObject is what Show
  // pushes.
  bool DialogUp() const { return navigation->TopLayer() == tt->dialogSceneObject; }

  Ref<NavigationManager> navigation;
  Ref<GameObject> base;
  Ref<TableTennisDialog> tt;
  Ref<UIDialog> dialog;
  engine::Vector2 yes, no, ok;
};

TEST_F(DialogsTest, AnAnswerReachesTheCallbackOnceAndTheCallbackTakesTheDialogDown) {
  EXPECT_EQ(TableTennisDialog::instance(), tt);
  std::vector<bool> answers;
  // The capture has to exist before ShowYesNo, which writes its log line while it runs.
  engine::LogCapture log;
  tt->ShowYesNo("Exit Game?", "Leave [FFFF00]now[-]?", "Stay", "Exit", [&](bool answer) { answers.push_back(answer); });
  EXPECT_TRUE(log.Has("Show yes no::: Leave [FFFF00]now[-]?"));
  EXPECT_TRUE(DialogUp());
  EXPECT_TRUE(base->activeSelf());  // a modal push keeps the screen below
  EXPECT_TRUE(tt->YesNoObject->activeSelf());
  EXPECT_FALSE(tt->okObject->activeSelf());
  EXPECT_FALSE(tt->forceCancel->activeSelf());
  EXPECT_EQ(tt->yesLabel->text(), "Stay");
  EXPECT_EQ(tt->textLabel->processedText(), "Leave now?");  // authored markup stays markup

  // This callback only records the answer. The first press empties onDialogComplete, so the second
  // finds no callback and takes the pop branch of AnswerDialog.
  Click(no);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(DialogUp());  // the callback did not close it
  Click(no);                // a second press closes it instead of answering again
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(navigation->TopLayer(), base);

  // Here the callback pops the dialog itself. AnswerDialog does not pop after running a callback,
  // so a single click leads back to base.
  tt->ShowYesNo("Q", "Sure?", "Yes", "No", [&](bool answer) {
    answers.push_back(answer);
    navigation->Pop(false, true);
  });
  Click(yes);
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_EQ(navigation->TopLayer(), base);
}

TEST_F(DialogsTest, OkWithoutACallbackRemovesTheDialogEvenAsTheOnlyLayer) {
  // Takes base away as well, so the dialog shown next is the only layer. The assert stops the test
  // if that starting point is not reached.
  navigation->Pop(true, false);
  ASSERT_EQ(navigation->HistorySize(), 0);
  // The null callback sends the ok press to the pop in AnswerDialog, which has to bring the
  // history from 1 to 0. The last argument is what turns forceCancel on.
  tt->ShowOk("Note", "Saved", "Ok", nullptr, true);
  EXPECT_TRUE(tt->forceCancel->activeSelf());
  EXPECT_TRUE(tt->okObject->activeSelf());
  EXPECT_EQ(navigation->HistorySize(), 1);
  Click(ok);
  EXPECT_EQ(navigation->HistorySize(), 0);
  EXPECT_FALSE(tt->dialogSceneObject->activeSelf());
}

TEST_F(DialogsTest, NotEnoughCoinsOpensTheStoreOnlyWhereOneIsSet) {
  // No opener is installed yet, so the lookup finds nothing and the call returns without touching
  // the navigation.
  TableTennisDialog::ShowNotEnoughCoins(100, CurrencyType::zbdollars);  // outside the menu: nothing
  EXPECT_EQ(navigation->TopLayer(), base);
  std::vector<CurrencyType> opened;
  Seam<TableTennisDialog::CurrencyStoreOpener>::Emplace(
      [&](CurrencyType currency, std::function<void(bool)> onComplete) {
        // Both places that call the opener pass nullptr, which arrives as an empty std::function
        // and tests as false.
        EXPECT_FALSE(onComplete);
        opened.push_back(currency);
        return true;
      });
  TableTennisDialog::ShowNotEnoughCoins(100, CurrencyType::zbdollars);
  engine::LogCapture log;
  // Runs the completion step directly. It asks the store for coins whatever currency was short, so
  // opened holds zbdollars from the call above and then coins. "Main Navigation" is logged because
  // the opener returned true.
  tt->OnShowNotEnoughCoinsComplete(true);
  EXPECT_EQ(opened, (std::vector<CurrencyType>{CurrencyType::zbdollars, CurrencyType::coins}));
  EXPECT_TRUE(log.Has("Success + True"));
  EXPECT_TRUE(log.Has("Main Navigation"));
}

TEST_F(DialogsTest, TheOlderDialogForgetsItsCallbackOnCancelToo) {
  int yesCount = 0;
  int noCount = 0;
  // The conditional yields one of the two counters itself, not a copy, so the increment lands on
  // the one that matches the answer.
  dialog->ShowYesNo("Exit App?", "Exit This App?", "Yes", "No", [&](bool answer) { ++(answer ? yesCount : noCount); });
  EXPECT_TRUE(dialog->yesObject->activeSelf());
  EXPECT_FALSE(dialog->okObject->activeSelf());
  EXPECT_FALSE(dialog->signInObject->activeSelf());
  dialog->OnCancel();
  dialog->OnCancel();  // the "no" action runs once; the second press pops the dialog
  EXPECT_EQ(noCount, 1);
  EXPECT_EQ(navigation->TopLayer(), base);

  // With no callback given, the one OnOk below pops the dialog. yesCount staying 0 shows that the
  // callback of the earlier yes/no dialog is not run for this one.
  dialog->ShowSignIn("Sign in", "Save your progress", "Later", nullptr);
  EXPECT_TRUE(dialog->signInObject->activeSelf());
  EXPECT_TRUE(dialog->noObject->activeSelf());
  EXPECT_FALSE(dialog->yesObject->activeSelf());
  dialog->OnOk();
  EXPECT_EQ(navigation->TopLayer(), base);
  EXPECT_EQ(yesCount, 0);
}

TEST_F(DialogsTest, TheRatingRequestPitchesEveryTextAndRateOpensTheStorePage) {
  // A fixed seed makes the random picks the same on each run, so the check that 60 shows cover all
  // four texts cannot pass one time and fail the next.
  engine::Random::InitState(7);
  auto config = std::make_shared<ConfigBase>();
  config->rateProvider = "GooglePlay";
  ConfigBase::SetInstance(config);
  std::vector<std::string> providers;
  Seam<UIDialog::RatePageOpener>::Emplace([&](const std::string& provider) { providers.push_back(provider); });
  std::set<std::string> pitched;
  std::vector<bool> completed;
  for (int i = 0; i < 60; ++i) {
    dialog->ShowRate([&](bool answer) { completed.push_back(answer); });
    EXPECT_EQ(dialog->headerLabel->text(), "Your Support Counts!");
    EXPECT_EQ(dialog->yesLabel->text(), "Rate");
    EXPECT_EQ(dialog->noLabel->text(), "Later");
    pitched.insert(dialog->textLabel->text());
    // Even rounds rate and odd rounds decline. That gives 30 calls to the rate page opener out of
    // 60 rounds, and answers that start with true, false.
    if (i % 2 == 0) {
      dialog->OnOk();
    } else {
      dialog->OnCancel();
    }
    // One press is enough to get back to base here, although the callback passed to ShowRate does
    // not pop anything.
    EXPECT_EQ(navigation->TopLayer(), base);
  }
  EXPECT_EQ(pitched.size(), 4u);
  for (const char* text : UIDialog::rateTexts) EXPECT_TRUE(pitched.contains(text)) << text;
  EXPECT_EQ(providers, std::vector<std::string>(30, "GooglePlay"));
  // The shared config is reset before the ASSERT, because a failing ASSERT returns from the test
  // at once and would leave it set. The ASSERT in turn guards the indexing of completed below it.
  ConfigBase::ResetInstance();
  ASSERT_EQ(completed.size(), 60u);
  EXPECT_TRUE(completed[0]);
  EXPECT_FALSE(completed[1]);
}

TEST_F(DialogsTest, TheTrainerDialogFadesItsBackgroundInAndAnswersOnce) {
  auto holder = GameObject::Create("Trainer");
  // The holder is inactive while the fields are wired, which holds Awake back until
  // SetActive(true). Awake reads the background's alpha, so it must run after the sprite is
  // assigned and set to 0.6.
  holder->SetActive(false);
  auto trainer = holder->AddComponent<TrainerDialogLayer>();
  trainer->dialogSceneObject = GameObject::Create("Window", holder->transform());
  trainer->titleLabel = Label(trainer->dialogSceneObject);
  trainer->textLabel = Label(trainer->dialogSceneObject);
  trainer->background = GameObject::Create("Dim", trainer->dialogSceneObject->transform())->AddComponent<ui::Sprite>();
  trainer->background->SetAlpha(0.6f);
  // Leaves text in the title so that the ShowOk overload without a title can be seen to clear it.
  trainer->titleLabel->SetText("Old title");
  holder->SetActive(true);
  EXPECT_FLOAT_EQ(trainer->backgroundAlpha, 0.6f);
  EXPECT_EQ(TrainerDialogLayer::instance(), trainer);

  int answers = 0;
  trainer->ShowOk("Swipe up to hit", "Ok", [&](bool) { ++answers; });
  EXPECT_EQ(trainer->titleLabel->text(), "");
  EXPECT_FLOAT_EQ(trainer->background->alpha(), 0.01f);
  EXPECT_EQ(navigation->TopLayer(), trainer->dialogSceneObject);
  // With the time scale at zero the fade must still advance, as it would behind a paused game.
  // After 0.25 s of its 0.5 s the alpha is 0.01 + 0.5 * 0.59 = 0.305, and the next step completes
  // it at 0.6.
  engine::Time::SetTimeScale(0.0f);
  engine::Runtime::Step(0.25f);
  EXPECT_NEAR(trainer->background->alpha(), 0.01f + 0.5f * 0.59f, 1e-4);
  engine::Runtime::Step(0.25f);
  EXPECT_FLOAT_EQ(trainer->background->alpha(), 0.6f);
  // The callback only counts, so the first press leaves the dialog up and the second, finding no
  // callback, pops it.
  trainer->OnOk();
  trainer->OnOk();
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(navigation->TopLayer(), base);
}

TEST_F(DialogsTest, TheQuickMessagesLoadFromTheirAsset) {
  auto messages = PredefinedMessages::instance();
  ASSERT_NE(messages, nullptr);
  // An empty list would let the loop below pass without checking a single message.
  ASSERT_FALSE(messages->messages.empty());
  for (const auto& message : messages->messages) {
    EXPECT_EQ(message.type, PredefinedMessages::MultiplayerMessageType::basic);
    EXPECT_FALSE(message.message.empty());
  }
}

TEST_F(DialogsTest, ANewMessageRestartsTheDisplayForItsFullTime) {
  auto toast = GameObject::Create("Toast");
  auto display = toast->AddComponent<MessageDisplay>();
  display->label = Label(toast);
  display->bck = GameObject::Create("Bck", toast->transform())->AddComponent<ui::Sprite>();
  // Hidden after wiring, so the display has to switch its own object on when a message arrives.
  toast->SetActive(false);
  EXPECT_FLOAT_EQ(display->bckAlpha, 0.67578125f);

  display->TweenMessage("Nice shot!");
  // Ten steps make 1.0 s, well past the 0.2 s fade-in and before the fade-out at 2.2 s.
  for (int i = 0; i < 10; ++i) engine::Runtime::Step(0.1f);
  EXPECT_FLOAT_EQ(display->label->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(display->bck->alpha(), 0.67578125f);
  display->TweenMessage("[00FF00]Rematch?[-]");  // a peer's text shows as sent
  EXPECT_EQ(display->label->processedText(), "[00FF00]Rematch?[-]");
  // 2.1 s after the second call the text must still be opaque. Had the first call's routine
  // survived, it would have started fading at 2.2 s of its own time, only 1.2 s into this message.
  for (int i = 0; i < 21; ++i) engine::Runtime::Step(0.1f);
  EXPECT_FLOAT_EQ(display->label->alpha(), 1.0f);  // the second text stays its full 2.2 s
  // These two steps reach 2.3 s, inside the fade-out that runs from 2.2 s to 2.4 s. The next two
  // reach 2.5 s, when the object is off.
  engine::Runtime::Step(0.1f);
  engine::Runtime::Step(0.1f);
  EXPECT_TRUE(toast->activeSelf());
  EXPECT_LT(display->label->alpha(), 1.0f);  // fading out
  engine::Runtime::Step(0.1f);
  engine::Runtime::Step(0.1f);
  EXPECT_FALSE(toast->activeSelf());  // gone about 2.4 s after the second call
}

}  // namespace
