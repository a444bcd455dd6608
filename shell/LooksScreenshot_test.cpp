// The characters drawn off screen (Mesa) in the looks they wear, read back and checked against
// the engine's own projection of their bones: the outfit screen's shirts and hair, a bought look
// on the menu character and on the local player in the next match, the computer opponent in its
// look, and the local player's body cut open about the ball.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/display/DisplayBackend.h"
#include "engine/display/OffscreenBackend.h"
#include "engine/testing/TempDataDir.h"
#include "match/ball/MatchBall.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "match/table/Table.h"
#include "matchscene/CourtSolids.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/looks/AiPlayerLookInitialiser.h"
#include "presentation/looks/CharacterDisplayView.h"
#include "presentation/looks/CharacterMeshes.h"
#include "presentation/looks/CharacterRig.h"
#include "presentation/screens/IntroLayer.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "shell/GameScenes.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "shell/testing/OffscreenMatchTest.h"
#include "social/looks/CustomisationConfig.h"
#include "social/looks/CustomisationSelectLayer.h"
#include "social/looks/PersonaModel.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

// (Mesa's own allocations are suppressed for the whole executable in GameScreenshot_test.cpp.)

namespace {

using engine::Color;
using engine::Vector3;
using shell_testing::Distance;
using shell_testing::Frame;
using Bone = CharacterMeshes::Bone;
using LookSetType = CustomisationConfig::LookSetType;

// Whether a drawn pixel is the colour lit: the colour times a light between dim and bright, give
// or take a highlight.
bool Shows(Color got, Color colour) {
  const float dot = got.r * colour.r + got.g * colour.g + got.b * colour.b;
  const float length = colour.r * colour.r + colour.g * colour.g + colour.b * colour.b;
  if (length <= 0.0f) return false;
  const float light = dot / length;
  const Color lit{colour.r * light, colour.g * light, colour.b * light, 1.0f};
  return light > 0.3f && light < 1.6f && Distance(got, lit) < 0.09f;
}

std::string Describe(Color c) { return std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b); }

// The topmost painted sprite at a screen point, as the toolkit orders them; null where none is.
const ui::Sprite* SpriteOver(float x, float y) {
  const ui::Sprite* top = nullptr;
  for (ui::Widget* widget : ui::Widget::all()) {
    const auto* sprite = dynamic_cast<const ui::Sprite*>(widget);
    if (sprite == nullptr || !sprite->isVisible() || sprite->finalAlpha() < 0.01f) continue;
    const engine::Rect r = sprite->screenRect();
    if (x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height) top = sprite;
  }
  return top;
}

// The main colour a look gives the model part of its first property.
Color LookColour(const CustomisationConfig::Look* look) {
  return look == nullptr || look->lookProperties.empty() ? Color() : look->lookProperties.front().colourRed;
}

class LooksScreenshotTest : public shell_testing::OffscreenMatchTest {
 protected:
  // The menu of a player past its first start, with the outfit screen open on a tab, as a player
  // opens it: the main menu's Customise button and the tab's button.
  engine::Ref<CustomisationSelectLayer> OpenOutfitScreen(LookSetType tab) {
    ZbPlayerSettings::instance().Model().shownMainMenuTutorial = true;
    ZbPlayerSettings::instance().Model().version = 1;
    ZbPlayerSettings::instance().Model().coins = 1000;
    ZbPlayerSettings::instance().Save();
    engine::CommandLine::Clear();
    GameScenes::Register();
    if (!engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene)) return {};
    const auto navigation = TableTennisMainNavigation::instance();
    if (!navigation || !navigation->customisation) return {};
    Click("MainMenu/Customise");
    Click(std::string("Customisation/Tabs/") + (tab == LookSetType::Hair ? "HairTab" : "ShirtTab"));
    // The camera glides to the tab's pose.
    for (int frame = 0; frame < 150; ++frame) engine::Runtime::Step();
    return navigation->customisation;
  }
  // A press and release in the middle of a menu button.
  static void Click(const std::string& path) {
    const auto button = engine::GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI/" + path);
    ASSERT_TRUE(button) << path;
    const engine::Rect r = button->GetComponent<ui::Widget>()->screenRect();
    const engine::Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    engine::InputInjector::Touch(0, at, engine::TouchPhase::Began);
    engine::Runtime::Step();
    engine::InputInjector::Touch(0, at, engine::TouchPhase::Ended);
    engine::Runtime::Step();
  }
  static engine::Ref<PersonaModel> MenuCharacter() {
    const auto view = engine::Object::FindObjectOfType<CharacterDisplayView>();
    return view ? view->character : engine::Ref<PersonaModel>();
  }
  static engine::Ref<engine::Camera> StageCamera() {
    const auto view = engine::Object::FindObjectOfType<CharacterDisplayView>();
    return view && view->customisationCamera ? view->customisationCamera->GetComponent<engine::Camera>()
                                             : engine::Ref<engine::Camera>();
  }
  // A point of a bone's frame on the screen.
  static Vector3 OnScreen(const engine::Camera& camera, const CharacterRig& rig, Bone bone, Vector3 local) {
    return camera.WorldToScreenPoint(rig.bones[bone]->TransformPoint(local));
  }

  static bool BallInFlightOverTheFarHalf() {
    const auto match = Match();
    if (!match || !match->ball) return false;
    const Vector3 p = match->ball->transform()->position();
    return p.z > 0.3f && p.z < 1.0f && p.y > Table::tabletopy + 0.1f && std::abs(p.x) < 0.5f;
  }
};

// The outfit screen dresses the character on the next frame: after stepping from one shirt to
// another the chest shows the second shirt's colour where it showed the first's.
TEST_F(LooksScreenshotTest, TheOutfitScreenShowsEachShirtItAppliesOnTheCharactersChest) {
  const auto layer = OpenOutfitScreen(LookSetType::Shirt);
  ASSERT_TRUE(layer);
  const auto character = MenuCharacter();
  const auto camera = StageCamera();
  ASSERT_TRUE(character && camera);
  const auto rig = character->GetComponent<CharacterRig>();
  ASSERT_TRUE(rig);
  const auto chestPoints = [&] {
    std::vector<Vector3> points;
    for (const Vector3 local :
         {Vector3(0.0f, 0.05f, 0.12f), Vector3(0.04f, -0.05f, 0.12f), Vector3(-0.04f, 0.0f, 0.12f)}) {
      const Vector3 s = OnScreen(*camera, *rig, Bone::Chest, local);
      if (s.z > 0.0f && SpriteOver(s.x, s.y) == nullptr) points.push_back(s);
    }
    return points;
  };
  std::vector<Color> shirts;
  std::vector<Frame> frames;
  for (int step = 0; step < 2; ++step) {
    // Looks change on the next frame after the screen applies them.
    if (step > 0) {
      layer->OnSelectLookForward();
      engine::Runtime::Step();
    }
    shirts.push_back(LookColour(layer->myPersona.GetLookForType(LookSetType::Shirt)));
    frames.push_back(Draw());
    // scripts/make-screenshots takes the outfit screen's picture from here.
    if (const char* picture = std::getenv("TT_OUTFIT_SCREENSHOT"); picture != nullptr && step == 0)
      offscreen->SaveScreenshot(picture);
  }
  ASSERT_GT(Distance(shirts[0], shirts[1]), 0.3f) << "two different shirts";
  const std::vector<Vector3> points = chestPoints();
  ASSERT_FALSE(points.empty()) << "the chest is not in view";
  for (const Vector3& s : points) {
    SCOPED_TRACE(std::to_string(s.x) + ", " + std::to_string(s.y));
    for (size_t i = 0; i < 2; ++i) {
      const Color got = frames[i].At(s.x, s.y);
      EXPECT_TRUE(Shows(got, shirts[i])) << "shirt " << i << ": " << Describe(got) << " for " << Describe(shirts[i]);
    }
  }
}

// A hair look changes what lies above the head: stepping from the short crop to the spikes puts
// hair where there was background, in the spikes' colour.
TEST_F(LooksScreenshotTest, AHairLookChangesThePixelsAboveTheHead) {
  const auto layer = OpenOutfitScreen(LookSetType::Hair);
  ASSERT_TRUE(layer);
  const auto character = MenuCharacter();
  const auto camera = StageCamera();
  ASSERT_TRUE(character && camera);
  const auto rig = character->GetComponent<CharacterRig>();
  ASSERT_TRUE(rig);
  const Frame before = Draw();
  const std::string first = layer->myPersona.GetLookForType(LookSetType::Hair)->lookName;
  layer->OnSelectLookForward();
  engine::Runtime::Step();
  const auto* hair = layer->myPersona.GetLookForType(LookSetType::Hair);
  ASSERT_TRUE(hair);
  ASSERT_NE(hair->lookName, first);
  const Frame after = Draw();
  // A column above the crown: the head bone stands at the neck, the crown some 28 cm above it.
  int changed = 0, inColour = 0;
  for (float up = 0.27f; up < 0.36f; up += 0.005f) {
    const Vector3 s = OnScreen(*camera, *rig, Bone::Head, {0.0f, up, 0.0f});
    if (Distance(before.At(s.x, s.y), after.At(s.x, s.y)) > 0.1f) ++changed;
    if (Shows(after.At(s.x, s.y), LookColour(hair)) || Distance(after.At(s.x, s.y), LookColour(hair)) < 0.1f)
      ++inColour;
  }
  EXPECT_GE(changed, 3) << first << " to " << hair->lookName;
  EXPECT_GE(inColour, 3);
}

// A look bought on the outfit screen shows on the menu character at once, and again when the menu
// is built anew from the saved player.
TEST_F(LooksScreenshotTest, ABoughtLookShowsOnTheMenuCharacter) {
  const auto layer = OpenOutfitScreen(LookSetType::Hair);
  ASSERT_TRUE(layer);
  // Forward to the first priced hair.
  const CustomisationConfig::Look* hair = nullptr;
  for (int step = 0; step < 6; ++step) {
    layer->OnSelectLookForward();
    hair = layer->myPersona.GetLookForType(LookSetType::Hair);
    if (hair != nullptr && hair->price > 0) break;
  }
  ASSERT_TRUE(hair != nullptr && hair->price > 0);
  const Color colour = LookColour(hair);
  layer->OnBuyItems();
  const auto dialog = TableTennisDialog::instance();
  ASSERT_TRUE(dialog);
  dialog->OnOk();
  EXPECT_TRUE(hair->isOwned());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "at once" : "in a new menu");
    if (round == 1) {
      layer->OnNavigateAway();
      ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene));
      for (int frame = 0; frame < 30; ++frame) engine::Runtime::Step();
      const auto navigation = TableTennisMainNavigation::instance();
      ASSERT_TRUE(navigation && navigation->customisation);
      // The outfit screen's view shows the character from close by.
      navigation->Push(navigation->customisation->gameObject(), false, true);
      for (int frame = 0; frame < 30; ++frame) engine::Runtime::Step();
      navigation->customisation->OnSelectNewTab(LookSetType::Hair);
      for (int frame = 0; frame < 150; ++frame) engine::Runtime::Step();
    } else {
      engine::Runtime::Step();
    }
    const auto character = MenuCharacter();
    const auto camera = StageCamera();
    ASSERT_TRUE(character && camera);
    const auto rig = character->GetComponent<CharacterRig>();
    ASSERT_TRUE(rig);
    const Frame frame = Draw();
    int shown = 0;
    for (float up = 0.22f; up < 0.28f; up += 0.01f) {
      const Vector3 s = OnScreen(*camera, *rig, Bone::Head, {0.0f, up, 0.02f});
      if (s.z > 0.0f && Shows(frame.At(s.x, s.y), colour)) ++shown;
    }
    EXPECT_GE(shown, 2) << hair->lookName;
  }
}

// The computer opponent wears the look of the AI looks table its initialiser chose: its shirt's
// colour on its chest and its skin's on its face, where the match camera projects them.
TEST_F(LooksScreenshotTest, TheOpponentInAMatchWearsItsLooksColours) {
  ASSERT_TRUE(PlayMatchUntil(7, &LooksScreenshotTest::BallInFlightOverTheFarHalf));
  const auto camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  const auto computer = Match()->players[1].As<TableTennisPlayerBase>();
  ASSERT_TRUE(computer);
  const auto looks = computer->GetComponent<AiPlayerLookInitialiser>();
  ASSERT_TRUE(looks);
  const Color shirt = LookColour(looks->myPersona.GetLookForType(LookSetType::Shirt));
  const Color skin = LookColour(looks->myPersona.GetLookForType(LookSetType::Face));
  ASSERT_GT(shirt.a, 0.0f);
  // The local player and the ball out of the view's way.
  for (const auto& renderer :
       Match()->players[0].As<TableTennisPlayerBase>()->GetComponentsInChildren<engine::Renderer>()) {
    renderer->SetEnabled(false);
  }
  Match()->ball->gameObject()->SetActive(false);
  const Frame frame = Draw();
  const auto rig = computer->GetComponentInChildren<CharacterRig>();
  ASSERT_TRUE(rig);
  int chest = 0, face = 0;
  for (const Vector3 local :
       {Vector3(0.0f, 0.05f, 0.125f), Vector3(0.05f, 0.0f, 0.12f), Vector3(-0.05f, 0.0f, 0.12f)}) {
    const Vector3 s = OnScreen(*camera, *rig, Bone::Chest, local);
    if (Shows(frame.At(s.x, s.y), shirt)) ++chest;
  }
  for (const Vector3 local : {Vector3(0.03f, 0.14f, 0.09f), Vector3(-0.03f, 0.14f, 0.09f)}) {
    const Vector3 s = OnScreen(*camera, *rig, Bone::Head, local);
    if (Shows(frame.At(s.x, s.y), skin)) ++face;
  }
  EXPECT_GE(chest, 2) << "shirt " << Describe(shirt);
  EXPECT_GE(face, 1) << "skin " << Describe(skin);
}

// The opponent's arm is skinned over its bones as they move: with the hand held out from the
// shoulder, the forearm's skin is drawn between the elbow and the hand where the camera projects
// them.
TEST_F(LooksScreenshotTest, TheOpponentsArmIsDrawnAlongItsBonesAsTheyMove) {
  engine::Ref<CharacterRig> rig;
  const auto reaching = [&rig] {
    const auto match = Match();
    if (!match || match->players.size() < 2) return false;
    if (!rig) {
      const auto computer = match->players[1].As<TableTennisPlayerBase>();
      if (!computer) return false;
      rig = computer->GetComponentInChildren<CharacterRig>();
      if (!rig) return false;
    }
    const Vector3 shoulder = rig->bones[Bone::UpperArmRight]->position(), hand = rig->hand->position();
    return std::hypot(hand.x - shoulder.x, hand.z - shoulder.z) > 0.35f;
  };
  ASSERT_TRUE(PlayMatchUntil(7, reaching));
  const auto camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  for (const auto& renderer :
       Match()->players[0].As<TableTennisPlayerBase>()->GetComponentsInChildren<engine::Renderer>()) {
    renderer->SetEnabled(false);
  }
  const auto looks = Match()->players[1].As<TableTennisPlayerBase>()->GetComponent<AiPlayerLookInitialiser>();
  ASSERT_TRUE(looks);
  const Color skin = LookColour(looks->myPersona.GetLookForType(LookSetType::Skin));
  const Frame frame = Draw();
  const auto skinPart =
      rig->transform()->parent()->FindDeep(looks->myPersona.gender == PersonaGender::Male ? "Body001" : "F_BODY_001");
  ASSERT_TRUE(skinPart);
  skinPart->gameObject()->SetActive(false);
  const Frame bare = Draw();
  skinPart->gameObject()->SetActive(true);
  const Vector3 elbow = rig->bones[Bone::ForeArmRight]->position(), hand = rig->hand->position();
  int shown = 0;
  for (const float along : {0.35f, 0.5f, 0.65f}) {
    const Vector3 s = camera->WorldToScreenPoint(Vector3::Lerp(elbow, hand, along));
    const Color got = frame.At(s.x, s.y);
    if (Shows(got, skin) && Distance(got, bare.At(s.x, s.y)) > 0.05f) ++shown;
  }
  EXPECT_GE(shown, 2) << "the forearm between " << elbow.x << ", " << elbow.y << ", " << elbow.z << " and the hand";
}

// The local player, seen from behind, is cut open about the ball and the table's centre: where its
// body lies over the ball the ball still shows, and so does the table's centre; drawn without the
// cut-outs the body hides both, and elsewhere it is drawn whole.
TEST_F(LooksScreenshotTest, TheLocalPlayersBodyNeverHidesTheBallOrTheTablesCentre) {
  // A seed whose rally (after the versus intro) brings the ball over the far half with the player
  // in its middle stance.
  ASSERT_TRUE(PlayMatchUntil(11, &LooksScreenshotTest::BallInFlightOverTheFarHalf));
  const auto camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  const auto human = Match()->players[0].As<TableTennisHumanPlayer>();
  ASSERT_TRUE(human);
  ASSERT_FALSE(human->updateBallPos.empty()) << "the see-through parts";
  const auto rig = human->GetComponentInChildren<CharacterRig>();
  ASSERT_TRUE(rig);
  // The player moved aside onto the line from the camera to the table's centre, as when it stands
  // in the middle of its end; the ball put on the line from the camera through the player's chest,
  // a metre in front of it, and the player's materials told where it is now.
  const Vector3 eye = camera->transform()->position();
  const Vector3 centre{0.0f, Table::tabletopy, 0.0f};
  {
    const Vector3 head = rig->bones[Bone::Head]->position();
    const float t = (head.z - eye.z) / (centre.z - eye.z);
    const engine::Ref<engine::Transform> root = rig->transform();
    root->SetPosition(root->position() + Vector3(eye.x + (centre.x - eye.x) * t - head.x, 0.0f, 0.0f));
    rig->Pose();
  }
  const Vector3 chest = rig->bones[Bone::Chest]->TransformPoint({0.0f, 0.05f, 0.0f});
  const Vector3 ball = chest + (chest - eye).normalized() * 1.0f;
  Match()->ball->transform()->SetPosition(ball);
  human->LateUpdate();
  const Vector3 ballOnScreen = camera->WorldToScreenPoint(ball);
  const Vector3 centreOnScreen = camera->WorldToScreenPoint(centre);

  const Frame open = Draw();
  std::vector<engine::Ref<engine::Renderer>> body;
  for (const auto& part : human->updateBallPos) body.push_back(part->GetComponent<engine::Renderer>());
  const auto setCutouts = [&body](bool on) {
    for (const auto& renderer : body) {
      if (!renderer) continue;
      renderer->material.SetFloat("_CutoutRadius", on ? 0.12f : 0.0f);
      renderer->material.SetFloat("_CentreCutoutRadius", on ? 0.09f : 0.0f);
    }
  };
  setCutouts(false);
  const Frame whole = Draw();
  for (const auto& renderer : human->GetComponentsInChildren<engine::Renderer>()) renderer->SetEnabled(false);
  const Frame bare = Draw();

  const Color ballColour = CourtSolids::kBallColor;
  EXPECT_GT(Distance(whole.At(ballOnScreen.x, ballOnScreen.y), ballColour), 0.3f) << "the body lies over the ball";
  EXPECT_LT(Distance(open.At(ballOnScreen.x, ballOnScreen.y), bare.At(ballOnScreen.x, ballOnScreen.y)), 0.2f)
      << "the ball shows through";
  EXPECT_GT(Distance(whole.At(centreOnScreen.x, centreOnScreen.y), bare.At(centreOnScreen.x, centreOnScreen.y)), 0.1f)
      << "the body lies over the table's centre";
  EXPECT_LT(Distance(open.At(centreOnScreen.x, centreOnScreen.y), bare.At(centreOnScreen.x, centreOnScreen.y)), 0.2f)
      << "the table's centre shows through";
  // Away from both circles the body is drawn whole.
  const float height = static_cast<float>(open.height);
  const auto away = [&](Vector3 s) {
    return std::hypot(s.x - ballOnScreen.x, s.y - ballOnScreen.y) > 0.12f * height * 1.3f &&
           std::hypot(s.x - centreOnScreen.x, s.y - centreOnScreen.y) > 0.09f * height * 1.3f;
  };
  int whole_ = 0;
  for (const auto& [bone, local] :
       {std::pair{Bone::ForeArmRight, Vector3(0.0f, -0.1f, 0.0f)},
        std::pair{Bone::ForeArmLeft, Vector3(0.0f, -0.1f, 0.0f)}, std::pair{Bone::Hips, Vector3(0.1f, -0.05f, -0.12f)},
        std::pair{Bone::Hips, Vector3(-0.1f, -0.05f, -0.12f)},
        std::pair{Bone::UpperArmRight, Vector3(0.02f, -0.05f, -0.05f)}}) {
    const Vector3 s = OnScreen(*camera, *rig, bone, local);
    if (s.z <= 0.0f || s.x < 0.0f || s.y < 0.0f || s.x >= static_cast<float>(open.width) || s.y >= height) continue;
    if (!away(s) || Distance(whole.At(s.x, s.y), bare.At(s.x, s.y)) < 0.1f) continue;
    EXPECT_LT(Distance(open.At(s.x, s.y), whole.At(s.x, s.y)), 0.02f) << s.x << ", " << s.y;
    ++whole_;
  }
  EXPECT_GT(whole_, 0) << "no part of the body away from the cut-outs in view";
}

// A shirt bought on the outfit screen is what the local player wears in the next match the game
// loads: the match scene built by the menu's navigation draws the player's back, seen from behind,
// in the bought shirt's colour (away from the see-through circles).
TEST_F(LooksScreenshotTest, AShirtBoughtOnTheOutfitScreenShowsOnThePlayerInTheNextMatch) {
  const auto layer = OpenOutfitScreen(LookSetType::Shirt);
  ASSERT_TRUE(layer);
  const Color worn = LookColour(layer->myPersona.GetLookForType(LookSetType::Shirt));
  // Forward to the first priced shirt of another colour.
  const CustomisationConfig::Look* shirt = nullptr;
  for (int step = 0; step < 12; ++step) {
    layer->OnSelectLookForward();
    shirt = layer->myPersona.GetLookForType(LookSetType::Shirt);
    if (shirt != nullptr && shirt->price > 0 && Distance(LookColour(shirt), worn) > 0.3f) break;
    shirt = nullptr;
  }
  ASSERT_TRUE(shirt != nullptr) << "a priced shirt of another colour";
  const Color colour = LookColour(shirt);
  layer->OnBuyItems();
  const auto dialog = TableTennisDialog::instance();
  ASSERT_TRUE(dialog);
  dialog->OnOk();
  ASSERT_TRUE(shirt->isOwned());
  layer->OnNavigateAway();

  // The menu loads the match as its career and friends screens do.
  const auto navigation = ScreenNavigation::instance();
  ASSERT_TRUE(navigation);
  navigation->LoadMatch(MatchParameters::MatchParams::CreateDefault());
  for (int frame = 0; frame < 200 && engine::SceneManager::activeSceneName() != ScreenNavigation::kMatchScene;
       ++frame) {
    engine::Runtime::Step();
  }
  ASSERT_EQ(engine::SceneManager::activeSceneName(), ScreenNavigation::kMatchScene);
  engine::Ref<TableTennisHumanPlayer> human;
  engine::Ref<CharacterRig> rig;
  for (int frame = 0; frame < 600 && !(human && rig); ++frame) {
    engine::Runtime::Step();
    const auto match = Match();
    if (!match || match->players.empty()) continue;
    human = match->players[0].As<TableTennisHumanPlayer>();
    if (human) rig = human->GetComponentInChildren<CharacterRig>();
  }
  ASSERT_TRUE(human && rig);
  // The versus intro waits for a touch; then the player serves, seen from behind.
  for (int frame = 0; frame < 60 * 30 && !human->serveHelper.isInServe; ++frame) {
    const auto intro = engine::Object::FindObjectOfType<IntroLayer>();
    if (intro && intro->gameObject()->activeInHierarchy() && intro->touchToContinue &&
        intro->touchToContinue->activeInHierarchy() && frame % 30 == 0) {
      const engine::Vector2 middle{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
      engine::InputInjector::Touch(0, middle, engine::TouchPhase::Began);
      engine::Runtime::Step();
      engine::InputInjector::Touch(0, middle, engine::TouchPhase::Ended);
    }
    engine::Runtime::Step();
  }
  ASSERT_TRUE(human->serveHelper.isInServe) << "the match does not start";
  for (int frame = 0; frame < 30; ++frame) engine::Runtime::Step();
  const auto camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  ASSERT_FALSE(human->updateBallPos.empty());
  // The opponent and the ball out of the view's way.
  if (Match()->players.size() > 1) {
    for (const auto& renderer :
         Match()->players[1].As<TableTennisPlayerBase>()->GetComponentsInChildren<engine::Renderer>()) {
      renderer->SetEnabled(false);
    }
  }
  if (Match()->ball) Match()->ball->gameObject()->SetActive(false);
  const Frame frame = Draw();

  // The see-through circles of the shirt's material, to keep out of.
  const engine::Renderer* shirtRenderer = nullptr;
  for (const auto& part : human->updateBallPos) {
    const auto renderer = part->GetComponent<engine::Renderer>();
    if (renderer && (part->name() == "Shirt001" || part->name() == "F_SHIRT_001")) shirtRenderer = renderer.get();
  }
  ASSERT_NE(shirtRenderer, nullptr) << "the shirt sees through";
  EXPECT_LT(Distance(shirtRenderer->material.GetColor("_ColorR"), colour), 0.01f);
  const engine::Material& m = shirtRenderer->material;
  const float height = static_cast<float>(frame.height), width = static_cast<float>(frame.width);
  const auto inCutout = [&](Vector3 s) {
    const float centre =
        std::hypot(s.x - m.GetFloat("_CentreCutoutX") * width, s.y - m.GetFloat("_CentreCutoutY") * height);
    const float ball = std::hypot(s.x - m.GetFloat("_x"), s.y - m.GetFloat("_y"));
    return centre < m.GetFloat("_CentreCutoutRadius") * height * 1.3f ||
           (m.GetFloat("_radius") > 0.0f && ball < m.GetFloat("_CutoutRadius") * height * 1.3f + m.GetFloat("_radius"));
  };
  int tried = 0, shown = 0, old = 0;
  for (const Vector3 local :
       {Vector3(0.0f, 0.05f, -0.11f), Vector3(0.06f, 0.0f, -0.1f), Vector3(-0.06f, 0.0f, -0.1f),
        Vector3(0.0f, -0.08f, -0.1f), Vector3(0.1f, 0.1f, -0.08f), Vector3(-0.1f, 0.1f, -0.08f)}) {
    const Vector3 s = OnScreen(*camera, *rig, Bone::Chest, local);
    if (s.z <= 0.0f || s.x < 0.0f || s.y < 0.0f || s.x >= width || s.y >= height || inCutout(s)) continue;
    if (SpriteOver(s.x, s.y) != nullptr) continue;
    ++tried;
    if (Shows(frame.At(s.x, s.y), colour)) ++shown;
    if (Shows(frame.At(s.x, s.y), worn)) ++old;
  }
  ASSERT_GE(tried, 2) << "the back is not in view";
  EXPECT_GE(shown, 2) << shirt->lookName << " " << Describe(colour) << " at " << tried << " points";
  EXPECT_EQ(old, 0) << "the shirt worn before";
}

}  // namespace
