/*
 * Checks the chat menu's list, buttons and rebuild flag, then the select layer's binding of
 * buttons to named operations. The fixture installs three canned lines and builds each menu from a
 * small registered template, so labels, stars and clicks can be read directly. Lines sent by a
 * click travel through the button and the menu into the fixture's sent list.
 */
#include "multiplayer/match/MessageMenu.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "multiplayer/match/MessageButton.h"
#include "multiplayer/match/MultiplayerSelectLayer.h"
#include "screens/PredefinedMessages.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Table.h"

namespace {

class MessageMenuTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The canned asset must be in place before a menu starts, because the list is read from it
    // once, while the buttons are built.
    auto canned = std::make_shared<PredefinedMessages>();
    for (const char* line : {"Nice shot!", "Good game", "Oops"}) canned->messages.push_back({{}, line});
    PredefinedMessages::SetInstance(canned);
  }
  engine::Ref<MessageMenu> Menu(std::vector<std::string> saved) {
    auto go = engine::GameObject::Create("Menu");
    // The object stays inactive while its fields are filled: the menu builds its buttons in Start,
    // which needs the template, table and saved lines. Activation and one step then let it run.
    go->SetActive(false);
    auto menu = go->AddComponent<MessageMenu>();
    menu->window = engine::GameObject::Create("Window", go->transform());
    menu->table = menu->window->AddComponent<ui::Table>();
    engine::Templates::Register("TestMessageButton", [](engine::Ref<engine::GameObject> line) {
      auto button = line->AddComponent<MessageButton>();
      button->message = engine::GameObject::Create("Text", line->transform())->AddComponent<ui::Label>();
      button->fav = engine::GameObject::Create("Fav", line->transform())->AddComponent<ui::Sprite>();
    });
    menu->buttonTemplate = "TestMessageButton";
    menu->savedMessages = [saved] { return saved; };
    menu->send = [this](const std::string& m) { sent.push_back(m); };
    go->SetActive(true);
    engine::Runtime::Step();
    return menu;
  }
  std::vector<std::string> sent;
};

TEST_F(MessageMenuTest, SavedLinesComeFirstAsFavouritesThenEveryOtherPredefinedLine) {
  const auto menu = Menu({"Good game", "Let's go"});
  // "Good game" is both saved and canned but is listed once, in its saved place: two saved lines
  // plus three canned ones less one repeat gives four.
  EXPECT_EQ(menu->messages, (std::vector<std::string>{"Good game", "Let's go", "Nice shot!", "Oops"}));
  ASSERT_EQ(menu->buttons.size(), 4u);
  for (size_t i = 0; i < menu->buttons.size(); ++i) {
    EXPECT_EQ(menu->buttons[i]->gameObject()->name(), std::to_string(i));
    EXPECT_EQ(menu->buttons[i]->message->text(), menu->messages[i]);
    EXPECT_EQ(menu->buttons[i]->fav->color().a, i < 2 ? 1.0f : 0.5f) << i;
  }
  // Index 2 is the first line that is not saved, so this also shows that a click sends a canned
  // line.
  menu->buttons[2]->OnClick();
  EXPECT_EQ(sent, (std::vector<std::string>{"Nice shot!"}));
}

TEST_F(MessageMenuTest, EmptySourcesAndTheRebuildFlag) {
  EXPECT_EQ(Menu({})->messages, (std::vector<std::string>{"Nice shot!", "Good game", "Oops"}));
  // An empty asset leaves the saved lines alone, so the next menu has exactly one button.
  PredefinedMessages::SetInstance(std::make_shared<PredefinedMessages>());
  const auto menu = Menu({"Mine"});
  EXPECT_EQ(menu->messages, (std::vector<std::string>{"Mine"}));
  engine::LogCapture log;
  menu->MessageWasFavourited();
  menu->OnOpen();
  EXPECT_TRUE(log.Has("Rebuilding Message List"));
  EXPECT_FALSE(menu->rebuild);
  EXPECT_TRUE(menu->isOpen());
  EXPECT_EQ(menu->buttons.size(), 1u);  // the buttons stay as built
}

TEST_F(MessageMenuTest, SelectLayerButtonsCallTheOperationTheyName) {
  auto go = engine::GameObject::Create("Select");
  auto layer = go->AddComponent<MultiplayerSelectLayer>();
  engine::Templates::Register("TestSelectButton",
                              [](engine::Ref<engine::GameObject> b) { b->AddComponent<ui::Button>(); });
  layer->buttonTemplate = "TestSelectButton";
  layer->multiplayerRoomSelect = engine::GameObject::Create("Rooms");
  // Hidden first, so that the final check can only pass through the click.
  layer->multiplayerRoomSelect->SetActive(false);
  const auto find = layer->CreateButton("Find", "FindServer");
  engine::LogCapture log;
  // An unknown name still yields a button and uses up index 1; it just gets no click handler.
  const auto unknown = layer->CreateButton("Quit", "Application.Quit");
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "MultiplayerSelectLayer has no operation Application.Quit"));
  EXPECT_EQ(find->name(), "0");
  EXPECT_EQ(unknown->name(), "1");
  EXPECT_TRUE(unknown->GetComponent<ui::Button>()->onClick.empty());
  ASSERT_EQ(find->GetComponent<ui::Button>()->onClick.size(), 1u);
  find->GetComponent<ui::Button>()->onClick[0]();
  EXPECT_TRUE(layer->multiplayerRoomSelect->activeSelf());
}

}  // namespace
