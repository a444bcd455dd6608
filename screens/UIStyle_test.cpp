/*
 * Writes small style assets to a temporary folder and checks lookup, application to widgets and
 * global style changes against them. The fixture points the resource root and the configuration at
 * that folder before anything asks for the current style, since the first request loads it.
 * TabsTest reuses those assets and adds an event system with three tabs and their pages, which it
 * drives through injected touches, so a click runs the same path as real input.
 */
#include "screens/UIStyle.h"

#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempDataDir.h"
#include "screens/UIStyledItem.h"
#include "screens/UITabButton.h"
#include "screens/UITools.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Style assets written to a folder of their own.
class UIStyleTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::SetRoot(folder.path().string());
    auto config = std::make_shared<ConfigBase>();
    config->styleName = "Day";
    ConfigBase::SetInstance(config);
    // "Menu" and "Title" each occur twice with different contents, so the checks can tell which
    // entry was taken. The fractional size shows how dimensions are converted.
    Write("Day", R"({"atlases": [{"name": "Menu", "atlas": "DayAtlas"}, {"name": "Menu", "atlas": "Second"}],
      "styles": [
        {"styleName": "Title", "properties": [{"type": 0, "colorValue": "FF0000"}, {"type": 4, "vector2Value": {"x": 120.7, "y": 40.2}}]},
        {"styleName": "Title", "properties": [{"type": 0, "colorValue": "00FF00"}]},
        {"styleName": "Icon", "properties": [{"type": 1, "spriteValue": {"atlasName": "Menu", "spriteName": "sun"}}]},
        {"styleName": "Fancy", "properties": [{"type": 2, "effectTypeValue": 2, "vector2Value": {"x": 2, "y": 3}, "colorValue": "0000FF"},
                                               {"type": 3, "boolValue": true}, {"type": 8, "pivot": 6}]}]})");
    // Night defines just "Title"; the other class names of Day find nothing once it is current.
    Write("Night", R"({"styles": [{"styleName": "Title", "properties": [{"type": 0, "colorValue": "000080"}]}]})");
  }
  // The root and the configuration are global, so they are put back for the tests that follow.
  void TearDown() override {
    engine::Resources::SetRoot("");
    ConfigBase::ResetInstance();
    EngineTest::TearDown();
  }
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything loads it.
  void Write(const std::string& name, const std::string& json) { std::ofstream(folder.File(name + ".json")) << json; }
  // The widget is added before the item, so it is there when SetStyle applies the class. Callers
  // reach it through the returned item's GetComponent.
  template <class W>
  static Ref<UIStyledItem> Styled(const std::string& style) {
    auto go = GameObject::Create(style);
    go->AddComponent<W>();
    auto item = go->AddComponent<UIStyledItem>();
    item->SetStyle(style);
    return item;
  }

  // As a member it outlives TearDown, so the files exist for as long as the resource root points
  // at them.
  TempDataDir folder;
};

TEST_F(UIStyleTest, TheConfiguredAssetLoadsAndTheFirstClassOfANameWins) {
  auto style = UIStyle::instance();
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(UIStyle::styleName(), "Day");
  EXPECT_EQ(style->GetStyleIndex("Title"), 0);
  // Comparing addresses shows that the lookup returns the entry in the list itself, not a copy.
  EXPECT_EQ(style->GetStyle("Title"), &style->styles[0]);
  EXPECT_EQ(style->GetStyle(""), nullptr);
  EXPECT_EQ(style->GetStyleIndex("Nothing"), -1);
  EXPECT_EQ(*style->GetAtlas("Menu"), "DayAtlas");
  EXPECT_EQ(style->GetAtlas("Nothing"), nullptr);

  // A clone copies the properties but shares their sprite values.
  const UIStyle::StyleClass copy = style->GetStyle("Icon")->Clone();
  // These are pointers, so equality means one shared object and not just equal contents.
  EXPECT_EQ(copy.properties[0].spriteValue, style->GetStyle("Icon")->properties[0].spriteValue);

  // Without the configured asset the one named "UIStyle" stands in.
  Write("UIStyle", R"({"styles": []})");
  // No file has this name, so the load falls through to the "UIStyle" asset written just above,
  // and styleName() reports that name.
  UIStyle::ChangeStyle("Missing");
  EXPECT_EQ(UIStyle::styleName(), "UIStyle");
  ASSERT_NE(UIStyle::instance(), nullptr);
}

TEST_F(UIStyleTest, PropertiesApplyOnlyToTheWidgetsTheyFit) {
  // Fancy holds a label effect, a gradient switch and a pivot; a label takes all three. Effect 2
  // in the JSON arrives as Outline and pivot 6 as BottomLeft.
  auto label = Styled<ui::Label>("Fancy")->GetComponent<ui::Label>();
  EXPECT_EQ(label->effectStyle, ui::Label::Effect::Outline);
  EXPECT_EQ(label->effectDistance, engine::Vector2(2, 3));
  EXPECT_EQ(label->effectColor, engine::Color(0, 0, 1, 1));
  EXPECT_TRUE(label->applyGradient);
  EXPECT_EQ(label->pivot(), ui::Pivot::BottomLeft);

  // Of the same three properties just the pivot fits a sprite.
  auto sprite = Styled<ui::Sprite>("Fancy")->GetComponent<ui::Sprite>();
  EXPECT_EQ(sprite->pivot(), ui::Pivot::BottomLeft);  // a label effect on a sprite changes nothing else

  auto icon = Styled<ui::Sprite>("Icon")->GetComponent<ui::Sprite>();
  EXPECT_EQ(icon->atlas(), "DayAtlas");
  EXPECT_EQ(icon->spriteName(), "sun");
  // The sprite property has to pass over a label without touching its text.
  auto iconLabel = Styled<ui::Label>("Icon")->GetComponent<ui::Label>();
  EXPECT_EQ(iconLabel->text(), "");

  // Red, not green, shows that the first "Title" was applied, and 120.7 by 40.2 has lost its
  // fractions.
  auto title = Styled<ui::Sprite>("Title")->GetComponent<ui::Sprite>();
  EXPECT_EQ(title->color(), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(title->width(), 120);
  EXPECT_EQ(title->height(), 40);
}

TEST_F(UIStyleTest, AGlobalChangeRestylesEnabledItemsAtOnceAndDisabledOnesWhenEnabled) {
  auto shown = Styled<ui::Sprite>("Title");
  auto hidden = Styled<ui::Sprite>("Title");
  // A disabled item misses the change below and has to catch up when it is enabled.
  hidden->SetEnabled(false);
  // The same name again does not re-apply: a colour set since then stays.
  shown->GetComponent<ui::Sprite>()->SetColor(engine::Color::white());
  shown->SetStyle("Title");
  EXPECT_EQ(shown->GetComponent<ui::Sprite>()->color(), engine::Color::white());

  // Night's title colour has 80 hexadecimal as its blue part, which is 128 of 255. The hidden item
  // keeps Day's red until it is enabled.
  UIStyle::ChangeStyle("Night");
  EXPECT_EQ(UIStyle::styleName(), "Night");
  EXPECT_EQ(shown->GetComponent<ui::Sprite>()->color(), engine::Color(0, 0, 128.0f / 255.0f, 1));
  EXPECT_EQ(hidden->GetComponent<ui::Sprite>()->color(), engine::Color(1, 0, 0, 1));
  hidden->SetEnabled(true);
  EXPECT_EQ(hidden->GetComponent<ui::Sprite>()->color(), engine::Color(0, 0, 128.0f / 255.0f, 1));

  // A style set restyles items and shows or hides objects, in order.
  auto extra = GameObject::Create("Extra");
  UIStyledItem::StyleSet set;
  // Night has no class "Missing", yet the item still records the name. The true in this entry
  // leaves the extra object inactive.
  set.setting.push_back({shown, "Missing", extra, true});
  set.Apply();
  EXPECT_FALSE(extra->activeSelf());
  EXPECT_EQ(shown->styleId.styleName, "Missing");

  // The changer button walks its names, one a click, and shows the name.
  auto changerObject = GameObject::Create("Changer");
  // Inactive while the names and the label are set, so that the button starts with them.
  changerObject->SetActive(false);
  auto changer = changerObject->AddComponent<UIStyleChangerButton>();
  changer->styleNames = {"Day", "Night"};
  changer->label = GameObject::Create("Name")->AddComponent<ui::Label>();
  // Night is current up to here; activating the button applies the first of its names, Day.
  changerObject->SetActive(true);
  EXPECT_EQ(UIStyle::styleName(), "Day");
  EXPECT_EQ(changer->label->text(), "Day");
  // The first click goes to Night and the second wraps round to Day, index 0.
  changer->OnClick();
  changer->OnClick();
  EXPECT_EQ(UIStyle::styleName(), "Day");
  EXPECT_EQ(changer->currentStyle, 0);
}

// Builds a strip of three tabs, each with a page, whose controller stays inactive until a test
// activates it. Tab 1 also carries a style switch for a separate sprite.
class TabsTest : public UIStyleTest {
 protected:
  void SetUp() override {
    UIStyleTest::SetUp();
    ui::EventSystem::Reset();
    GameObject::Create("UI")->AddComponent<ui::EventSystemDriver>();
    auto strip = GameObject::Create("Strip");
    strip->SetActive(false);
    controller = strip->AddComponent<UITabController>();
    for (int i = 0; i < 3; ++i) {
      auto go = GameObject::Create("Tab" + std::to_string(i));
      // The centres lie at x 100, 300 and 500; with a width of 150 the tabs do not overlap, so a
      // touch hits one of them.
      go->transform()->SetPosition({100.0f + 200.0f * i, 100, 0});
      go->AddComponent<ui::Sprite>()->SetDimensions(150, 80);
      go->AddComponent<ui::Collider>();
      tabs[i] = go->AddComponent<UITabButton>();
      pages[i] = GameObject::Create("Page" + std::to_string(i));
      controller->tabs.push_back({tabs[i], pages[i]});
    }
    auto labelObject = GameObject::Create("TabLabel");
    labelObject->AddComponent<ui::Sprite>();
    tabStyle = labelObject->AddComponent<UIStyledItem>();
    // The item takes "Title" while tab 1 is active and "Icon" once another tab is chosen.
    tabs[1]->styles.push_back({tabStyle, "Title", "Icon"});
  }
  // Press and release go into separate frames, so that the event system sees both phases of the
  // click.
  void Click(int i) {
    const engine::Vector3 p = tabs[i]->transform()->position();
    engine::InputInjector::Touch(0, {p.x, p.y}, engine::TouchPhase::Began);
    engine::Runtime::Step();
    engine::InputInjector::Touch(0, {p.x, p.y}, engine::TouchPhase::Ended);
    engine::Runtime::Step();
  }
  engine::Color Tint(int i) const { return tabs[i]->GetComponent<ui::Sprite>()->color(); }

  Ref<UITabController> controller;
  Ref<UITabButton> tabs[3];
  Ref<GameObject> pages[3];
  Ref<UIStyledItem> tabStyle;
};

TEST_F(TabsTest, SelectingATabShowsOnlyItsPageTintsTheOthersAtOnceAndSwitchesStyles) {
  // The pages stay as they were created, page 0 included, until the strip is activated and a frame
  // has run.
  controller->SelectTab(tabs[2]);  // before the start: only remembered
  EXPECT_EQ(controller->activeTab, tabs[2]);
  EXPECT_TRUE(pages[0]->activeSelf());
  controller->gameObject()->SetActive(true);
  engine::Runtime::Step();
  EXPECT_TRUE(controller->started);
  EXPECT_EQ(tabs[0]->controller, controller);
  EXPECT_TRUE(pages[2]->activeSelf());
  EXPECT_FALSE(pages[0]->activeSelf());

  int selected = 0;
  tabs[1]->onSelected = [&](Ref<UITabButton> tab) {
    EXPECT_EQ(tab, tabs[1]);
    ++selected;
  };
  // Capturing starts after the first selection, so the messages checked below come from the click.
  engine::LogCapture log;
  Click(1);
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(log.Has("Tab Tab0 isActive False"));
  EXPECT_TRUE(log.Has("Tab Tab1 isActive True"));
  EXPECT_TRUE(log.Has("Tab Tab2 isActive False"));
  EXPECT_FALSE(pages[0]->activeSelf());
  EXPECT_TRUE(pages[1]->activeSelf());
  EXPECT_FALSE(pages[2]->activeSelf());
  // Inactive tabs must have their half-grey tint right after the click, with no further frames for
  // a transition.
  EXPECT_EQ(Tint(0), engine::Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Tint(2), engine::Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Tint(1), engine::Color::white());
  EXPECT_EQ(tabStyle->styleId.styleName, "Title");
  EXPECT_EQ(tabStyle->GetComponent<ui::Sprite>()->color(), engine::Color(1, 0, 0, 1));

  // Pressing the active tab keeps its tint; a pressed inactive one darkens.
  const engine::Vector3 p = tabs[1]->transform()->position();
  engine::InputInjector::Touch(0, {p.x, p.y}, engine::TouchPhase::Began);
  // The press is held through a frame of half a second, leaving time for a pressed tint to show if
  // the active tab took one.
  engine::Runtime::Step(0.5f);
  EXPECT_EQ(Tint(1), engine::Color::white());
  engine::InputInjector::Touch(0, {p.x, p.y}, engine::TouchPhase::Ended);
  engine::Runtime::Step();
  // Choosing tab 0 makes tab 1 inactive, which is what switches the item to "Icon".
  Click(0);
  EXPECT_EQ(tabStyle->styleId.styleName, "Icon");
  EXPECT_EQ(controller->GetLayerForTab(tabs[2]), pages[2]);
  EXPECT_FALSE(controller->GetLayerForTab(Ref<UITabButton>()));

  // Enabling again re-applies the active tab.
  pages[2]->SetActive(true);
  controller->gameObject()->SetActive(false);
  controller->gameObject()->SetActive(true);
  EXPECT_FALSE(pages[2]->activeSelf());
  EXPECT_TRUE(pages[0]->activeSelf());
}

}  // namespace
