/*
 * Checks how a look set picker fills its buttons, chooses a default and passes choices on to its
 * preview. A recording preview takes the place of the real one, so the tests compare the list of
 * applied looks with what they expect. The looks come from a small test configuration that the
 * fixture installs before it makes the picker and removes afterwards.
 */
#include "social/looks/LookSetPicker.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "social/testing/LooksForTests.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using T = CustomisationConfig::LookSetType;

// Keeps each applied look with its set number, in order of arrival. The gender can be changed by a
// test, but the picker learns of it only when it next builds its buttons.
class RecordingPreview : public engine::Component, public LookSetPicker::Preview {
 public:
  PersonaGender gender = PersonaGender::Male;
  std::vector<std::pair<std::string, int>> applied;
  PersonaGender previewGender() const override { return gender; }
  void ApplySelectedLook(const CustomisationConfig::Look& look, int setId) override {
    applied.emplace_back(look.lookName, setId);
  }
};

class LookSetPickerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    engine::testing::EngineTest::SetUp();
    // The configuration has to be in place before a test calls Init, which looks its set up by
    // position.
    looks_for_tests::Install();
    preview = engine::GameObject::Create("Preview")->AddComponent<RecordingPreview>();
    picker = engine::GameObject::Create("Picker")->AddComponent<LookSetPicker>();
  }
  void TearDown() override {
    looks_for_tests::Uninstall();
    engine::testing::EngineTest::TearDown();
  }
  // Counts up to looksCount and not to the number of buttons, since buttons left over from a
  // longer list stay in the vector.
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (int i = 0; i < picker->looksCount; ++i)
      names.push_back(picker->buttons[static_cast<size_t>(i)]->myLook()->lookName);
    return names;
  }
  engine::Color Colour(int i) const { return picker->buttons[static_cast<size_t>(i)]->background->color(); }

  engine::Ref<RecordingPreview> preview;
  engine::Ref<LookSetPicker> picker;
};

// The shirt set (position 1) opens with a priced look, so its first free male look is the default.
TEST_F(LookSetPickerTest, APickerListsTheGendersLooksSelectsTheFirstFreeOneAndAClickHandsOnAnother) {
  picker->Init(1, preview);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Paid", "Red", "Blue"}));
  // Exactly one entry: listing the looks applies nothing by itself, and only the default is handed
  // on.
  EXPECT_EQ(preview->applied, (std::vector<std::pair<std::string, int>>{{"Red", 1}}));
  // This button's two colours also serve as the expected colours of the other buttons.
  const LookButton& red = *picker->buttons[1];
  EXPECT_EQ(Colour(1), red.selectedColour);
  EXPECT_EQ(Colour(0), red.deselectedColour);

  picker->buttons[2]->OnSelectLook();
  EXPECT_EQ(preview->applied.back(), (std::pair<std::string, int>{"Blue", 1}));
  EXPECT_EQ(Colour(2), red.selectedColour);
  EXPECT_EQ(Colour(1), red.deselectedColour);

  // A female preview lists only the female looks and reuses the buttons, switching the rest off.
  preview->gender = PersonaGender::Female;
  // Changing the gender alone does nothing to the list, so the buttons have to be built again.
  picker->CreateLookButtons();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"RedFemale", "BlueFemale"}));
  // Two looks now use three buttons. The third is kept for later use but switched off, so it must
  // not count as listed.
  EXPECT_EQ(picker->buttons.size(), 3u);
  EXPECT_FALSE(picker->buttons[2]->gameObject()->activeSelf());
  EXPECT_EQ(preview->applied.back(), (std::pair<std::string, int>{"RedFemale", 1}));
}

TEST_F(LookSetPickerTest, ASetWithoutLooksGivesNoButtonsAndAppliesNothing) {
  CustomisationConfig::instance()->lookSets.push_back({"Empty", {}, T::Face});
  // The new set was added at the end, so its position is the size less one.
  picker->Init(static_cast<int>(CustomisationConfig::instance()->lookSets.size()) - 1, preview);
  EXPECT_EQ(picker->looksCount, 0);
  EXPECT_TRUE(picker->buttons.empty());
  EXPECT_TRUE(preview->applied.empty());
}

TEST_F(LookSetPickerTest, ThePickerStopsHandingOnOnceItsPreviewIsGone) {
  picker->Init(1, preview);
  // Destroyed at once and not at the end of a frame, so the click below already finds the preview
  // gone.
  engine::Object::DestroyImmediate(preview->gameObject());
  // The click has to get through with nobody to hand the look to.
  picker->buttons[2]->OnSelectLook();
  EXPECT_EQ(picker->preview(), nullptr);
}

TEST_F(LookSetPickerTest, ASimilarLookIsTheOtherGendersNamesakeButNeverForHair) {
  const auto* similar = LookSetPicker::GetSimilarGenderLook("Red", PersonaGender::Female, T::Shirt);
  ASSERT_NE(similar, nullptr);
  EXPECT_EQ(similar->lookName, "RedFemale");
  // The same name and gender that matched for a shirt give null for hair, so callers have to
  // expect null.
  EXPECT_EQ(LookSetPicker::GetSimilarGenderLook("Red", PersonaGender::Female, T::Hair), nullptr);
  // The namesake wins over the look remembered for the gender.
  Persona female(PersonaGender::Female);
  // The remembered look differs from the namesake on purpose, so the result shows which of the two
  // was used.
  female.ChangeLook(looks_for_tests::LookNamed(*CustomisationConfig::instance(), T::Shirt, "BlueFemale"));
  picker->SaveGenderSpecificLooks(female);
  const Persona back = picker->SelectGender(Persona(PersonaGender::Male), PersonaGender::Female);
  ASSERT_NE(back.GetLookForType(T::Shirt), nullptr);
  EXPECT_EQ(back.GetLookForType(T::Shirt)->lookName, "RedFemale");
}

}  // namespace
