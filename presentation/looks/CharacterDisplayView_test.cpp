/*
 * Checks the stage view on small scenes built in code, reading back active flags, camera settings
 * and rotations. The first fixture wires up a stage with bare parts, one stored view and an
 * interface camera, and leaves the character out. Its tests cover the modes, the viewport, the
 * stored views and the panel's timing, including requests made while the view is inactive or being
 * destroyed. The last test uses a saved player instead and lets the view place and dress a real
 * model as it wakes.
 */
#include "presentation/looks/CharacterDisplayView.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/testing/EngineTest.h"
#include "match/player/PlayerTemplates.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "social/looks/PersonaModel.h"
#include "ui/UICamera.h"

namespace {

using ClearFlags = engine::Camera::ClearFlags;
using ViewType = CharacterDisplayView::ViewType;

class CharacterDisplayViewTest : public engine::testing::EngineTest {
 protected:
  // The base set-up runs before any object is created. No characterTemplate is given, so
  // PlaceCharacter returns early and these tests need no player model.
  void SetUp() override {
    EngineTest::SetUp();
    auto stage = engine::GameObject::Create("Stage");
    view = stage->AddComponent<CharacterDisplayView>();
    auto part = [&](const char* name) { return engine::GameObject::Create(name, stage->transform())->transform(); };
    view->all = part("All");
    view->environment = part("Environment");
    view->uiBackground = part("UIBackground");
    view->gameTransform = part("Game");
    view->carbonPanelRotator = part("Carbon");
    view->cameraLeader = part("Leader");
    view->customisationCamera = part("Camera");
    camera = view->customisationCamera->gameObject()->AddComponent<engine::Camera>();
    // Four different numbers, so a change to the wrong field of the rectangle would show.
    camera->rect = engine::Rect(0.1f, 0.2f, 0.9f, 0.7f);
    view->rotationController = stage->AddComponent<CharacterRotationController>();
    auto pose = part("ProfilePose");
    // Away from the origin, so that a leader moved here can be told from one never moved.
    pose->SetPosition(engine::Vector3(1, 2, 3));
    CharacterDisplayView::CustomisationView profile;
    profile.type = ViewType::ProfileView;
    profile.cameraTransform = pose;
    profile.settings.useHorizontalLimits = true;
    // Only the profile view is stored; the intro view stays missing on purpose for the test of an
    // absent view.
    view->views.push_back(profile);
    auto uiGo = engine::GameObject::Create("UI Root");
    // The interface component and its camera share one object, and the tests expect
    // UICamera::currentCamera() to find that camera.
    uiGo->AddComponent<ui::UICamera>();
    uiCamera = uiGo->AddComponent<engine::Camera>();
    engine::Runtime::Step();
  }
  bool Active(const engine::Ref<engine::Transform>& t) const { return t->gameObject()->activeSelf(); }

  engine::Ref<CharacterDisplayView> view;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Camera> uiCamera;
};

// The modes run in turn on the same view, so each must also undo the one before: ShowCharacter has
// to switch off the environment that ShowAll switched on.
TEST_F(CharacterDisplayViewTest, EachModeShowsItsPartsAndSetsTheCamerasClearing) {
  struct Case {
    const char* mode;
    void (*run)(CharacterDisplayView&);
    // The expected active flags, in the order in which the rows below list them.
    bool all, environment, background, game;
    ClearFlags character;
  } cases[] = {
      {"ShowAll", [](CharacterDisplayView& v) { v.ShowAll(1); }, true, true, false, false, ClearFlags::SolidColor},
      {"ShowCharacter", [](CharacterDisplayView& v) { v.ShowCharacter(0.5f); }, true, false, true, false,
       ClearFlags::Depth},
      {"ShowUIBackground", [](CharacterDisplayView& v) { v.ShowUIBackground(); }, false, false, true, false,
       ClearFlags::SolidColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Put back before each mode; otherwise the Depth left by the previous case would let a mode
    // that never sets it pass.
    uiCamera->clearFlags = ClearFlags::SolidColor;
    c.run(*view);
    EXPECT_EQ(Active(view->all), c.all);
    EXPECT_EQ(Active(view->environment), c.environment);
    EXPECT_EQ(Active(view->uiBackground), c.background);
    EXPECT_EQ(Active(view->gameTransform), c.game);
    EXPECT_EQ(camera->clearFlags, c.character);
    EXPECT_EQ(uiCamera->clearFlags, ClearFlags::Depth) << "the interface draws over the stage";
  }
  // Follows ShowUIBackground, so the background is still on here and ShowGame has to turn it off.
  view->ShowGame();
  EXPECT_FALSE(Active(view->all));
  EXPECT_FALSE(Active(view->uiBackground));
  EXPECT_TRUE(Active(view->gameTransform));
  view->HideGame();
  EXPECT_FALSE(Active(view->gameTransform));
}

// The width goes from 0.9 to 0.5 and then to 1, while 0.1, 0.2 and 0.7 must come through both
// calls unchanged.
TEST_F(CharacterDisplayViewTest, TheCameraWidthChangesOnlyTheViewportsWidth) {
  view->ShowCharacter(0.5f);
  EXPECT_EQ(camera->rect, engine::Rect(0.1f, 0.2f, 0.5f, 0.7f));
  view->ShowAll(1);
  EXPECT_EQ(camera->rect, engine::Rect(0.1f, 0.2f, 1.0f, 0.7f));
}

TEST_F(CharacterDisplayViewTest, AStoredViewPlacesTheLeaderAndBindsTheOrbitAndAMissingOneDoesNothing) {
  // Rotation is requested, yet with no intro view stored the call must not reach the controller:
  // its count of bindings stays 0.
  view->ShowView(ViewType::IntroView, true);
  EXPECT_EQ(view->rotationController->bindings, 0);
  EXPECT_EQ(view->cameraLeader->position(), engine::Vector3());
  // Rotation is off this time, but the controller is still bound to the camera and leader; only
  // enableRotation stays false.
  view->ShowView(ViewType::ProfileView, false);
  EXPECT_EQ(view->cameraLeader->position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(view->rotationController->bindings, 1);
  EXPECT_TRUE(view->rotationController->displayCamera == camera);
  EXPECT_TRUE(view->rotationController->rotationTransform == view->cameraLeader);
  EXPECT_TRUE(view->rotationController->settings.useHorizontalLimits);
  EXPECT_FALSE(view->rotationController->enableRotation);
}

TEST_F(CharacterDisplayViewTest, TheCarbonPanelTurnsInHalfASecondOfRealTimeFromWhereverItIs) {
  // With the time scale at zero, a turn counted in scaled time would never move.
  engine::Time::SetTimeScale(0.0f);
  view->ShowCarbonPanel(false);
  // 0.6 s leaves a margin over the 0.5 s turn for the length of the frames.
  engine::Runtime::RunFor(0.6f);
  const engine::Quaternion edgeOn = engine::Quaternion::Euler(0, 90, 0);
  EXPECT_EQ(view->carbonPanelRotator->localRotation(), edgeOn);
  view->ShowCarbonPanel(true);
  // About 0.2 / 0.5 = 40% of the way back, so the panel is at neither end when Hide interrupts it.
  engine::Runtime::RunFor(0.2f);
  const engine::Quaternion part = view->carbonPanelRotator->localRotation();
  EXPECT_NE(part, edgeOn);
  view->Hide();  // turns back again from the pose reached
  EXPECT_FALSE(Active(view->all));
  // By now 0.6 s have passed since the first turn back began, so that turn would have ended. Not
  // being face-on yet proves that Hide started a new one, which the next 0.2 s complete.
  engine::Runtime::RunFor(0.4f);
  EXPECT_NE(view->carbonPanelRotator->localRotation(), engine::Quaternion::identity()) << "a new 0.5 s turn";
  engine::Runtime::RunFor(0.2f);
  EXPECT_EQ(view->carbonPanelRotator->localRotation(), engine::Quaternion::identity());
}

// Asks the view for its panel as it goes, as a menu screen does when it is hidden with its scene.
class PanelOnDisable : public engine::Component {
 public:
  engine::Ref<CharacterDisplayView> view;
  void OnDisable() override {
    if (view) view->ShowCarbonPanel(true);
  }
};

// A turn asked for while the view is inactive or being destroyed starts nothing and logs nothing.
TEST_F(CharacterDisplayViewTest, APanelTurnOfAViewThatIsInactiveOrGoingStartsNothing) {
  engine::LogCapture log;
  // With its object inactive the view fails isActiveAndEnabled(), so the request below returns
  // before starting a coroutine.
  view->gameObject()->SetActive(false);
  view->ShowCarbonPanel(false);
  // Active again before the child is added, so that the child is enabled and gets an OnDisable
  // when the stage goes.
  view->gameObject()->SetActive(true);
  engine::GameObject::Create("Screen", view->transform())->AddComponent<PanelOnDisable>()->view = view;
  // Destroying the stage disables the child too, which asks for the panel in the middle of the
  // teardown.
  engine::Object::DestroyImmediate(view->gameObject());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Dressing reads ZbPlayerSettings, hence the saved-player fixture.
class CharacterDisplayViewCharacterTest : public SavedPlayerTest {};

// The menu's character is placed under the display and wears the saved looks for the menu.
TEST_F(CharacterDisplayViewCharacterTest, TheCharacterWearsTheSavedLooks) {
  // Chosen before the view wakes, because Awake dresses the character at once; with this value the
  // F_ parts are expected to show.
  ZbPlayerSettings::instance().Model().genderSelect = 1;
  PlayerTemplates::RegisterPlayerModel();
  auto stage = engine::GameObject::Create("Stage");
  // Kept inactive while the fields are filled in, so that Awake finds `all` and the template set
  // when the stage is activated below.
  stage->SetActive(false);
  auto view = stage->AddComponent<CharacterDisplayView>();
  view->all = engine::GameObject::Create("All", stage->transform())->transform();
  view->rotationController = stage->AddComponent<CharacterRotationController>();
  view->characterTemplate = PlayerTemplates::kPlayerModel;
  stage->SetActive(true);

  ASSERT_TRUE(view->character);
  EXPECT_EQ(view->character->transform()->parent(), view->all);
  EXPECT_TRUE(view->rotationController->playerModel == view->character->gameObject());
  const auto part = [&](const char* name) { return view->all->FindDeep(name)->gameObject(); };
  // The model carries both sets of parts, so the test checks that one body and shirt are shown and
  // also that their counterparts are hidden.
  EXPECT_TRUE(part("F_BODY_001")->activeSelf());
  EXPECT_FALSE(part("Body001")->activeSelf());
  EXPECT_FALSE(part("Shirt001")->activeSelf());
  EXPECT_TRUE(part("F_SHIRT_001")->activeSelf());
}

}  // namespace
