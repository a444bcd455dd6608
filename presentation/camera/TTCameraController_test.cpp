/*
 * Checks how the match camera picks, restarts and ends behaviours, and how the two camera buttons
 * step the saved view. The tests build small databases of static cameras whose positions tell them
 * apart, let MakeCameraRig set up a controller, and then read the running behaviour, the log, the
 * time scale and the camera's position. The saved view lives in the shared ZbPlayerSettings, so
 * each test stores its own starting value, before building the rig where it uses one.
 */
#include "presentation/camera/TTCameraController.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempDataDir.h"
#include "presentation/camera/CameraBehavioursDB.h"
#include "presentation/camera/CameraButton.h"
#include "presentation/camera/CameraChangeButton.h"
#include "presentation/camera/CameraSettings.h"
#include "presentation/testing/CameraTestKit.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "ui/Label.h"

namespace {

using Interval = TTCameraBehaviour::GameplayIntervalType;
using G = CameraGroupType;
using camera_testing::FakeMatch;
using camera_testing::MakeCameraRig;

// Sets the view in the shared model and saves it as well, so it can outlast a ResetInstance.
void SaveView(int view) {
  ZbPlayerSettings::instance().Model().usedCameraView = view;
  ZbPlayerSettings::instance().Save();
}
// Reads the shared instance, so a test that wants to prove a view was stored must call
// ResetInstance first.
int SavedView() { return ZbPlayerSettings::instance().Model().usedCameraView; }

TTCameraBehaviourStaticCamera& AddStatic(CameraBehavioursDB& db, const char* name, Interval interval,
                                         std::vector<G> groups, engine::Vector3 position) {
  TTCameraBehaviourStaticCamera& b = db.staticCameras.emplace_back();
  b.name = name;
  b.gameIntervalType = interval;
  b.supportedGroups = std::move(groups);
  b.position = position;
  // The look-at point lies one unit ahead along z, which gives LookRotation a direction that is
  // never zero.
  b.lookAtPoint = position + engine::Vector3(0.0f, 0.0f, 1.0f);
  // The reference is to the entry inside the database, so a caller can set further fields on it.
  return b;
}

// Used groups Group0, Group3, Group4, a static camera for regular play in each.
std::shared_ptr<CameraBehavioursDB> ThreeGroups() {
  auto db = std::make_shared<CameraBehavioursDB>();
  AddStatic(*db, "g0", Interval::RegularPlayCamera, {G::Group0}, {0, 1, 0});
  AddStatic(*db, "g3", Interval::RegularPlayCamera, {G::Group3}, {3, 1, 0});
  AddStatic(*db, "g4", Interval::RegularPlayCamera, {G::Group4}, {4, 1, 0});
  return db;
}

class CameraControllerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Log::SetEchoToStderr(false);
  }
  void TearDown() override {
    engine::Log::SetEchoToStderr(true);
    EngineTest::TearDown();
  }
};

// The view is an index into the used groups, not a group number. With three groups 2 picks Group4,
// 7 % 3 = 1 picks Group3 and 3 % 3 = 0 wraps to Group0.
TEST_F(CameraControllerTest, TheSavedViewPicksTheGroupModuloTheUsedGroups) {
  const struct {
    int saved;
    G group;
    const char* behaviour;
    float x;
  } cases[] = {{2, G::Group4, "g4", 4}, {0, G::Group0, "g0", 0}, {7, G::Group3, "g3", 3}, {3, G::Group0, "g0", 0}};
  for (const auto& c : cases) {
    SaveView(c.saved);
    // The capture has to exist before the rig, because the behaviour is logged while the rig is
    // being made.
    engine::LogCapture log;
    const auto rig = MakeCameraRig(ThreeGroups());
    EXPECT_EQ(rig.controller->activeGroup, c.group) << c.saved;
    ASSERT_NE(rig.controller->cameraBehaviour(), nullptr);
    EXPECT_EQ(rig.controller->cameraBehaviour()->name, c.behaviour);
    EXPECT_TRUE(log.Has("Camera behaviour: " + std::string(c.behaviour))) << c.saved;
    // Each camera's x equals its group's number, so this shows that the chosen behaviour really
    // placed the camera.
    EXPECT_FLOAT_EQ(rig.transform()->position().x, c.x);
  }
}

// Mend: no used group is an error and the default view, not a division by zero.
TEST_F(CameraControllerTest, ADatabaseWithoutUsedGroupsKeepsTheDefaultViewWithAnError) {
  SaveView(5);
  auto db = std::make_shared<CameraBehavioursDB>();
  AddStatic(*db, "ungrouped", Interval::RegularPlayCamera, {}, {1, 2, 3});
  engine::LogCapture log;
  const auto rig = MakeCameraRig(db);
  // Group1 is the controller's initial value, left alone when there are no groups to index.
  EXPECT_EQ(rig.controller->activeGroup, G::Group1);
  ASSERT_NE(rig.controller->cameraBehaviour(), nullptr);
  // The behaviour lists no groups and is still found for Group1, so the camera has a shot despite
  // the error.
  EXPECT_EQ(rig.controller->cameraBehaviour()->name, "ungrouped");
  EXPECT_TRUE(log.Contains("No camera behaviour belongs to a camera group"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);

  // The change button refuses too and leaves the saved view alone.
  const auto object = engine::GameObject::Create("Change");
  // The object stays inactive while its fields are set, so that activation finds the controller in
  // place.
  object->SetActive(false);
  const auto button = object->AddComponent<CameraChangeButton>();
  button->cameraController = rig.controller;
  object->SetActive(true);
  button->OnClick();
  EXPECT_EQ(SavedView(), 5);
  EXPECT_EQ(rig.controller->activeGroup, G::Group1);
}

TEST_F(CameraControllerTest, ABehaviourIsEndedOnlyWhenADifferentOneReplacesIt) {
  SaveView(0);
  auto db = std::make_shared<CameraBehavioursDB>();
  // The additional type makes one behaviour answer for both regular play and the win shot, so
  // changing between them finds the same object.
  AddStatic(*db, "both", Interval::RegularPlayCamera, {G::Group0}, {0, 1, 0}).additionalTypes = {Interval::WinShot};
  AddStatic(*db, "serve", Interval::ServeCamera, {G::Group0}, {0, 2, 0});
  FakeMatch match;
  // A value other than 1 tells restoring the match's time scale apart from resetting it to normal
  // speed.
  match.timeScale = 0.8f;
  const auto rig = MakeCameraRig(db, &match);
  const auto player = camera_testing::MakeHuman({0, 0, -2}, -1);
  const auto options = TTCameraOptions::ForPlayer(engine::Ref<TableTennisPlayerBase>(player.get()));

  rig.controller->ChangeGameplayInterval(Interval::RegularPlayCamera, options);
  engine::Time::SetTimeScale(0.2f);  // as a slow motion would
  engine::LogCapture log;
  // Same behaviour for the new situation: restarted, not ended, the slow motion stays.
  rig.controller->ChangeGameplayInterval(Interval::WinShot, options);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
  // The lookup returned the behaviour already running and an earlier pass was logged, so nothing
  // new is written.
  EXPECT_TRUE(log.lines().empty());
  // A different one: the old one ends and the match's time scale is back.
  rig.controller->ChangeGameplayInterval(Interval::ServeCamera, options);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.8f);
  EXPECT_TRUE(log.Has("Camera behaviour: serve"));
  // While paused an ending behaviour leaves the time scale alone.
  match.paused = true;
  // The paused game's scale of 0 must survive; restoring 0.8 here would set the game moving during
  // the pause.
  engine::Time::SetTimeScale(0.0f);
  rig.controller->ChangeGameplayInterval(Interval::RegularPlayCamera, options);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  // No player in the options: the time scale is not touched either.
  match.paused = false;
  // Starts the serve camera with empty options, so it is this run without a player that ends two
  // lines below.
  rig.controller->ChangeGameplayInterval(Interval::ServeCamera, {});
  engine::Time::SetTimeScale(0.3f);
  rig.controller->ChangeGameplayInterval(Interval::RegularPlayCamera, {});
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
}

// Covers a situation the database has no entry for: the controller holds a null behaviour, warns
// once and stops moving the camera.
TEST_F(CameraControllerTest, NoBehaviourForTheSituationEndsTheOldOneAndLeavesTheCameraWhereItIs) {
  SaveView(0);
  auto db = std::make_shared<CameraBehavioursDB>();
  AddStatic(*db, "regular", Interval::RegularPlayCamera, {G::Group0}, {0, 1, 0});
  const auto rig = MakeCameraRig(db);
  engine::Runtime::Step();
  EXPECT_EQ(rig.transform()->position(), engine::Vector3(0, 1, 0));
  engine::LogCapture log;
  rig.controller->ChangeGameplayInterval(Interval::IntroCamera, {});
  EXPECT_EQ(rig.controller->cameraBehaviour(), nullptr);
  EXPECT_TRUE(log.Contains("Camera behaviour: none for IntroCamera in Group0"));
  // Moves the camera by hand to a place no behaviour asks for; one still running would pull it
  // back towards (0, 1, 0) during the step.
  rig.transform()->SetPosition({9, 9, 9});
  engine::Runtime::Step();
  EXPECT_EQ(rig.transform()->position(), engine::Vector3(9, 9, 9));
  // Refreshing into the same none does not log again.
  log.Clear();
  // Old and next are both null here and the first report has been made, so neither condition for
  // logging holds.
  rig.controller->Refresh();
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(CameraControllerTest, HitPointUpdatesReachOnlyAFollowBehaviour) {
  SaveView(0);
  auto db = std::make_shared<CameraBehavioursDB>();
  // The rig shares this database, so the reference shows directly what the controller passed to
  // the running behaviour.
  TTCameraBehaviourFollowPosition& follow = db->followBehaviours.emplace_back();
  follow.gameIntervalType = Interval::RegularPlayCamera;
  follow.supportedGroups = {G::Group0};
  AddStatic(*db, "serve", Interval::ServeCamera, {G::Group0}, {0, 2, 0});
  const auto rig = MakeCameraRig(db);
  rig.controller->HitPointUpdate({1, 0, -2}, 1, -1);
  EXPECT_EQ(follow.hitPosition, engine::Vector3(1, 0, -2));
  rig.controller->ChangeGameplayInterval(Interval::ServeCamera, {});
  rig.controller->HitPointUpdate({5, 0, 5}, 1, 1);
  // The second hit went to the static camera, so the follow behaviour still holds the first
  // position.
  EXPECT_EQ(follow.hitPosition, engine::Vector3(1, 0, -2));
}

TEST_F(CameraControllerTest, TheChangeButtonCyclesTheUsedGroupsAndSavesTheView) {
  SaveView(2);
  const auto rig = MakeCameraRig(ThreeGroups());
  const auto object = engine::GameObject::Create("Change");
  object->SetActive(false);
  const auto label = object->AddComponent<ui::Label>();
  const auto button = object->AddComponent<CameraChangeButton>();
  button->cameraController = rig.controller;
  button->label = label;
  object->SetActive(true);
  // Activation alone fills in the label, and the next check shows that it leaves a view already in
  // range unchanged.
  EXPECT_EQ(label->text(), "Group4");
  EXPECT_EQ(SavedView(), 2);
  const struct {
    G group;
    int saved;
    const char* label;
  } steps[] = {{G::Group0, 0, "Group0"}, {G::Group3, 1, "Group3"}, {G::Group4, 2, "Group4"}, {G::Group0, 0, "Group0"}};
  for (const auto& s : steps) {
    button->OnClick();
    EXPECT_EQ(rig.controller->activeGroup, s.group);
    EXPECT_EQ(SavedView(), s.saved);
    EXPECT_EQ(label->text(), s.label);
  }
  // The saved view survives a reload of the player.
  ZbPlayerSettings::ResetInstance();
  EXPECT_EQ(SavedView(), 0);
}

// Views 7 and 1 pick the same group out of three, as 7 % 3 = 1. Activating the button may
// therefore replace the number without changing the camera.
TEST_F(CameraControllerTest, TheChangeButtonsCreationRewritesASavedViewBeyondTheUsedGroups) {
  SaveView(7);
  const auto rig = MakeCameraRig(ThreeGroups());
  // Checked before the button exists, to show that the controller itself accepts 7 and leaves the
  // stored number alone.
  EXPECT_EQ(rig.controller->activeGroup, G::Group3);
  const auto object = engine::GameObject::Create("Change");
  object->SetActive(false);
  object->AddComponent<CameraChangeButton>()->cameraController = rig.controller;
  object->SetActive(true);
  EXPECT_EQ(SavedView(), 1);
  EXPECT_EQ(rig.controller->activeGroup, G::Group3);
  ZbPlayerSettings::ResetInstance();
  EXPECT_EQ(SavedView(), 1) << "the rewritten view is saved";
}

// Every match start makes the button: a saved view it keeps is not written again, a click is.
TEST_F(CameraControllerTest, TheChangeButtonWritesTheViewOnlyWhenItChanges) {
  // Gives the test its own data directory, where the presence of the player file can be checked.
  const TempDataDir dir;
  SaveView(1);
  const std::filesystem::path file = dir.File(ZbPlayerSettings::PlayerFilename);
  // Proves that saving creates the file; otherwise its absence further down would show nothing.
  ASSERT_TRUE(std::filesystem::exists(file));
  // With the file gone, any later save shows up as the file coming back.
  std::filesystem::remove(file);
  const auto rig = MakeCameraRig(ThreeGroups());
  const auto object = engine::GameObject::Create("Change");
  object->SetActive(false);
  const auto button = object->AddComponent<CameraChangeButton>();
  button->cameraController = rig.controller;
  object->SetActive(true);
  EXPECT_EQ(rig.controller->activeGroup, G::Group3);
  EXPECT_FALSE(std::filesystem::exists(dir.File(ZbPlayerSettings::PlayerFilename))) << "an unchanged view was written";
  button->OnClick();
  EXPECT_TRUE(std::filesystem::exists(dir.File(ZbPlayerSettings::PlayerFilename)));
  ZbPlayerSettings::ResetInstance();
  // The click moved the view from 1 to 2, and the reset makes this read rely on the file written
  // by that click.
  EXPECT_EQ(SavedView(), 2);
}

// This button steps through the human cameras of CameraSettings instead of the controller's
// groups, but shares the same saved view.
TEST_F(CameraControllerTest, TheRacketCameraButtonWrapsOverTheHumanCameras) {
  auto settings = std::make_shared<CameraSettings>();
  settings->humanCameras = {{"a"}, {"b"}, {"c"}, {"d"}};
  // The service holds the same object as the local pointer, so clearing the list later in the test
  // reaches the button too.
  engine::Services::Put<CameraSettings>(settings);
  // 3 is the last index of the four cameras, so a single click has to wrap to 0.
  SaveView(3);
  const auto object = engine::GameObject::Create("Camera button");
  object->SetActive(false);
  const auto label = object->AddComponent<ui::Label>();
  const auto button = object->AddComponent<CameraButton>();
  button->label = label;
  object->SetActive(true);
  EXPECT_EQ(label->text(), "3");
  EXPECT_EQ(button->currentCameraBehaviour()->name, "d");
  int changes = 0;
  // The connection lasts as long as this variable, so it is named and kept until the test ends.
  const engine::ScopedConnection counting = button->onCameraChanged().Connect([&changes] { ++changes; });
  button->OnClick();
  EXPECT_EQ(SavedView(), 0);
  EXPECT_EQ(label->text(), "0");
  EXPECT_EQ(button->currentCameraBehaviour()->name, "a");
  EXPECT_EQ(changes, 1);
  // A saved view beyond the list picks modulo the count.
  SaveView(9);
  // 9 % 4 = 1 picks the second camera. The lookup reads the saved view afresh, with no click or
  // reactivation in between.
  EXPECT_EQ(button->currentCameraBehaviour()->name, "b");

  // Mend: with no human cameras an error, no change and no camera, never a division by zero.
  settings->humanCameras.clear();
  engine::LogCapture log;
  button->OnClick();
  // The refused click keeps even a view that was out of range for the earlier list.
  EXPECT_EQ(SavedView(), 9);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(button->currentCameraBehaviour(), nullptr);
  // Counts over both the click and the lookup after it, which together log a single error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
