// The players drive the match's HUD through its display adapter: a touch-driven human player and
// a computer player on the real HUD, against a match that records their strokes.
#include "presentation/hud/MatchUIDisplay.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/player/TableTennisAIPlayer.h"
#include "match/player/TableTennisHumanPlayerRacket.h"
#include "match/player/testing/HumanPlayerKit.h"
#include "match/player/testing/RacketPlayerKit.h"
#include "match/shot/HitParamsDB.h"
#include "match/table/Table.h"
#include "presentation/hud/Arrow.h"
#include "presentation/hud/BallMarker.h"
#include "presentation/hud/MatchHudBuilder.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/PointsLabel.h"
#include "presentation/hud/PositionFollower.h"
#include "presentation/hud/QualityDisplay.h"
#include "presentation/hud/QualityLabel.h"
#include "presentation/hud/RacketButton.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/ControlTapper.h"
#include "ui/CanvasScaler.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Widget.h"

namespace {

using engine::InputInjector;
using engine::Vector2;
using engine::Vector3;

// One frame at 60 frames per second, about 0.0167 s. The tests use multiples of it as a lead, so
// that an injected swipe starts early enough to arrive in time.
constexpr float kFrame = 1.0f / 60.0f;

// The HUD's timing bar, recording what it is asked to show.
class RecordingQualityDisplay : public QualityDisplay {
 public:
  // The arguments of one SetRanges call, in the order of its parameters.
  struct Ranges {
    float skillDifference, timing, maxTiming;
    bool showThumb;
  };
  // Oldest call first, so back() is what the bar shows now and earlier entries tell how it got
  // there.
  std::vector<Ranges> ranges;
  int thumbAnimations = 0;

  // Records before forwarding, and still runs the real bar, so the HUD behaves as it does in a
  // match.
  void SetRanges(float skillDifference, float timing, float maxTiming, bool showThumb) override {
    ranges.push_back({skillDifference, timing, maxTiming, showThumb});
    QualityDisplay::SetRanges(skillDifference, timing, maxTiming, showThumb);
  }
  void StartThumbAnimation() override {
    ++thumbAnimations;
    QualityDisplay::StartThumbAnimation();
  }
};

std::string Upper(std::string text) {
  // The cast to unsigned char is required: toupper is undefined for negative values, which a plain
  // char can hold. The quality label shows its word in capitals, hence the conversion before
  // comparing.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Alpha is left out on purpose of the comparison, so a label and a trail may differ in opacity and
// still count as the same colour.
void ExpectSameRgb(engine::Color a, engine::Color b) {
  EXPECT_FLOAT_EQ(a.r, b.r);
  EXPECT_FLOAT_EQ(a.g, b.g);
  EXPECT_FLOAT_EQ(a.b, b.b);
}

// The points a stroke's record earns.
int PointsOf(const HitParameters& record) {
  // With a reduction factor of 0.8, attack 0.7 and defence 0.4 this is 0.8 * 1.3 * 10 = 10.4,
  // which gives 10. floor rounds downwards for negative values as well: -0.5 becomes -1, where the
  // cast alone would give 0.
  return static_cast<int>(
      std::floor(record.reductionFactor * (record.attackPoints - record.opponentDefensePoints + 1.0f) * 10.0f));
}

class MatchUIDisplayTest : public body_testing::HumanPlayerFixture {
 protected:
  void SetUp() override {
    HumanPlayerFixture::SetUp();
    hud_ = MatchHudBuilder::Build(engine::GameObject::Create("Match"));
    // The bar records, and still draws with the HUD's own parts.
    const engine::Ref<QualityDisplay> built = hud_->qualityDisplay;
    // A second bar on the same object, which borrows the parts of the built one. Without them it
    // would have nothing to draw with.
    bar_ = built->gameObject()->AddComponent<RecordingQualityDisplay>();
    bar_->thumb = built->thumb;
    bar_->container = built->container;
    bar_->layerTemplate = built->layerTemplate;
    // The adapter reads this field on each request, so exchanging it here is enough to send the
    // requests to the recorder.
    hud_->qualityDisplay = bar_;
    display_ = MatchUIDisplay::For(hud_);
    human().SetDisplay(engine::Ref<engine::Component>(display_.get()));
    // All three switches start on; tests of the silent behaviour turn off the ones they need.
    human().showQuality = true;
    human().showArrow = true;
    human().showPoints = true;
    engine::Runtime::Step();
  }
  void TearDown() override {
    // The time scale is global and one test pauses the game with it. Resetting it here keeps a
    // test that ends early from leaving the next one frozen.
    engine::Time::SetTimeScale(1.0f);
    HumanPlayerFixture::TearDown();
  }

  // The -1 values stand for no call at all. They make the comparisons fail plainly, where back()
  // on an empty list would be undefined.
  RecordingQualityDisplay::Ranges LastRanges() const {
    return bar_->ranges.empty() ? RecordingQualityDisplay::Ranges{-1, -1, -1, false} : bar_->ranges.back();
  }
  // The arrow is switched through its object, so the object's flag is enough. The hit-point mark
  // may be hidden through its renderer, which is why the next helper asks IsMarkShown.
  bool ArrowShown() const { return hud_->arrow->gameObject()->activeSelf(); }
  bool HitPointShown() const { return MatchUIDisplay::IsMarkShown(hud_->markerSphere->gameObject()); }
  // The trail's colour is read from the material on the follower's object; without a renderer the
  // default colour comes back.
  engine::Color FollowerColour() const {
    const engine::Ref<engine::Renderer> renderer = hud_->ballFollower->GetComponent<engine::Renderer>();
    return renderer ? renderer->material.color : engine::Color();
  }
  // Relies on the builder giving the arrow at least one colourable part.
  ui::Widget& ArrowSprite() const { return *hud_->arrow->colorableParts.front(); }

  engine::Ref<MatchUI> hud_;
  engine::Ref<RecordingQualityDisplay> bar_;
  engine::Ref<MatchUIDisplay> display_;
};

TEST_F(MatchUIDisplayTest, TheBuiltHudCarriesTheAdapterAndThePartsThePlayersDrive) {
  EXPECT_EQ(MatchUIDisplay::For(hud_).get(), display_.get()) << "one adapter per hub";
  EXPECT_TRUE(hud_->markerSphere);
  EXPECT_TRUE(hud_->marker);
  EXPECT_TRUE(hud_->racketButton);
  EXPECT_EQ(hud_->debugLabels.size(), 2u);
  EXPECT_FALSE(hud_->racketButton->gameObject()->activeSelf()) << "only the racket game shows it";
  // An empty hub has no object to carry an adapter, so the result must be empty too.
  EXPECT_FALSE(MatchUIDisplay::For({}));
}

TEST_F(MatchUIDisplayTest, TheServeResetsTheBarAndItsSwipeShowsTheTimingEverywhere) {
  TableTennisHumanPlayer& h = human();
  // Switched on beforehand, so that finding it off later proves that StartServe hid it.
  hud_->arrow->gameObject()->SetActive(true);
  h.StartServe(*ball_);
  // Taken before the next frame runs, so these are the values StartServe itself sent: timing 0 of
  // 1, without the thumb.
  const auto reset = LastRanges();
  EXPECT_FLOAT_EQ(reset.skillDifference, 0.0f);
  EXPECT_FLOAT_EQ(reset.timing, 0.0f);
  EXPECT_FLOAT_EQ(reset.maxTiming, 1.0f);
  EXPECT_FALSE(reset.showThumb);
  EXPECT_FALSE(ArrowShown()) << "the serve hides the arrow";

  engine::Runtime::Step();
  // The first touch only tosses the ball; the swipe further down is a second touch with its own
  // finger id.
  InputInjector::Tap(1, rig_.Screen({0.0f, Table::tabletopy, -1.0f}));
  ASSERT_TRUE(StepUntil([&] { return h.serveHelper.hasFinishedServeToss; }, 200));
  const float timeOfHit = h.serveHelper.timeOfHit;
  // Aims 0.25 s before the hit. With a hit at 0.8 s the target is 0.55 s, and the loop below stops
  // two frames earlier, at about 0.517 s, to leave time for the swipe to be read.
  const float target = timeOfHit - 0.1f - 0.15f;  // early
  ASSERT_TRUE(StepUntil([&] { return h.serveHelper.ellapsedTime + 2.0f * kFrame >= target; }, 200));
  // Only the increase is checked, because earlier steps may have started the animation already.
  const int animationsBefore = bar_->thumbAnimations;
  SwipeOnTable(2, {0.0f, -1.0f}, {0.1f, -0.3f});
  ASSERT_TRUE(StepUntil([&] { return h.serveHelper.timeOfSwipe > 0.0f; }, 10));

  const auto shown = LastRanges();
  EXPECT_FLOAT_EQ(shown.skillDifference, 0.0f);
  EXPECT_FLOAT_EQ(shown.timing, h.serveHelper.timing);
  EXPECT_FLOAT_EQ(shown.maxTiming, timeOfHit);
  EXPECT_TRUE(shown.showThumb);
  EXPECT_EQ(bar_->thumbAnimations, animationsBefore + 1);
  ASSERT_FALSE(h.lastTimingMessage.empty());
  EXPECT_EQ(hud_->qualityLabel->label->text(), Upper(h.lastTimingMessage));
  ExpectSameRgb(hud_->qualityLabel->label->color(), h.lastTimingColour);
  ExpectSameRgb(FollowerColour(), h.lastTimingColour);
  // The player colours the trail with index 0.
  EXPECT_EQ(hud_->ballFollower->activeIndex, 0);
  EXPECT_TRUE(ArrowShown());
  const Vector3 arrowAt = hud_->arrow->transform()->position();
  EXPECT_NEAR((arrowAt - h.serveHelper.servePosition).magnitude(), 0.0f, 1e-4f);

  // Kept from before the hit, to show that the struck serve repeats the timing of the swipe and
  // does not rate it anew.
  const float timing = h.serveHelper.timing;
  const auto* stroke = WaitForStroke();
  ASSERT_NE(stroke, nullptr);
  // The struck serve shows its timing once more.
  const auto struck = LastRanges();
  EXPECT_FLOAT_EQ(struck.timing, timing);
  EXPECT_FLOAT_EQ(struck.maxTiming, timeOfHit);
  EXPECT_TRUE(struck.showThumb);
}

// The quality switch governs the usual rating word, but a serve that nobody swiped has to say why
// it was weak, so the label and the trail are expected here although the switch is off.
TEST_F(MatchUIDisplayTest, AServeWithoutASwipeShowsItsFarLateRatingEvenWithoutTheQualitySwitch) {
  human().showQuality = false;
  human().StartServe(*ball_);
  engine::Runtime::Step();
  SwipeOnTable(1, {0.0f, -1.0f}, {0.0f, -0.2f}, 6);  // one touch: a toss only
  ASSERT_NE(WaitForStroke(), nullptr);
  // The last entry belongs to the struck serve, so the rating from the moment of the hit is the
  // one before it. The index needs at least two recorded calls, as the unsigned subtraction would
  // otherwise wrap around.
  EXPECT_FLOAT_EQ(bar_->ranges[bar_->ranges.size() - 2].timing, 100.0f) << "shown at the hit moment";
  EXPECT_EQ(hud_->qualityLabel->label->text(), Upper(human().lastTimingMessage));
  ExpectSameRgb(FollowerColour(), human().lastTimingColour);
}

TEST_F(MatchUIDisplayTest, ASwipedReturnShowsBarArrowHitPointLabelAndPoints) {
  TableTennisHumanPlayer& h = human();
  // An old word is put up first; an empty label after the feed then proves that getting ready
  // cleared it.
  hud_->qualityLabel->SetQuality("old", engine::Color::white(), Vector3::zero());
  Feed(0.0f, -0.9f, 0.55f);
  // Getting ready: the last rating goes, the bar waits for the ball, the hit point is marked.
  EXPECT_EQ(hud_->qualityLabel->label->text(), "");
  // While the ball is on its way the bar stands at 0 of 200 without a thumb, so nothing looks like
  // a rating yet.
  const auto ready = LastRanges();
  EXPECT_FLOAT_EQ(ready.timing, 0.0f);
  EXPECT_FLOAT_EQ(ready.maxTiming, 200.0f);
  EXPECT_FALSE(ready.showThumb);
  ASSERT_TRUE(HitPointShown());
  EXPECT_NEAR((hud_->markerSphere->position() - h.hitPosition).magnitude(), 0.0f, 1e-4f);
  EXPECT_FALSE(ArrowShown());

  const float perfect = h.perfectHitTime;
  // With a perfect time of 0 the wait below would end at once and the swipe would come far too
  // early, so the test stops here in that case.
  ASSERT_GT(perfect, 0.0f);
  // Stops three frames, or 0.05 s, before the perfect moment, so that the swipe is read close to
  // it.
  ASSERT_TRUE(StepUntil([&] { return ball_->flightSequence.flightTime + 3.0f * kFrame >= perfect; }));
  // A height of 10 is set first, so the 150 found after the swing can only have come from the
  // swing.
  ArrowSprite().SetDimensions(ArrowSprite().width(), 10);
  SwipeOnTable(1, {0.2f, -1.1f}, {0.0f, -0.4f});
  // Waits for the swing, which comes before the stroke: the bar, the arrow and the word must react
  // to the swipe while the ball is still in the air.
  ASSERT_TRUE(StepUntil([&] { return rig_.match->swings.size() == 1; }, 10));
  const auto swing = LastRanges();
  EXPECT_FLOAT_EQ(swing.timing, h.GetTiming());
  // The scale changes here from the waiting value of 200 to the flight time of the chosen hit
  // plan.
  EXPECT_FLOAT_EQ(swing.maxTiming, h.chosenHitPlan->hitFlightTime);
  EXPECT_TRUE(swing.showThumb);
  EXPECT_GE(bar_->thumbAnimations, 1);
  EXPECT_TRUE(ArrowShown());
  EXPECT_NEAR((hud_->arrow->transform()->position() - h.hitPosition).magnitude(), 0.0f, 1e-4f);
  EXPECT_EQ(ArrowSprite().height(), 150) << "the arrow takes its swing height while the finger moves";
  EXPECT_FALSE(hud_->qualityLabel->label->text().empty());

  const auto* stroke = WaitForStroke();
  ASSERT_NE(stroke, nullptr);
  const HitBallParamsPhysicsFlight& r = stroke->params;
  const auto struck = LastRanges();
  // After the stroke the bar shows the figures of the stroke itself, now with the skill
  // difference, and no longer the player's own estimate during the swing.
  EXPECT_FLOAT_EQ(struck.skillDifference, r.skillDifference);
  EXPECT_FLOAT_EQ(struck.timing, r.hitTiming);
  EXPECT_FLOAT_EQ(struck.maxTiming, r.maxTiming);
  EXPECT_TRUE(struck.showThumb);
  EXPECT_FALSE(HitPointShown()) << "the stroke takes the hit-point mark away";
  // A shot that goes wide is not held to the points check, so the label is compared only for the
  // others.
  if (!r.missWide) {
    EXPECT_EQ(hud_->GetPointsLabel(0)->label->text(), std::to_string(PointsOf(ball_->hitParams)));
    ExpectSameRgb(hud_->GetPointsLabel(0)->label->color(), h.lastTimingColour);
  }
  EXPECT_EQ(hud_->GetPointsLabel(1)->label->text(), "") << "only the striker's team shows points";

  // Taking the ball out of the game must clear what belongs to it, whichever way each mark is
  // hidden.
  h.BallRemovedFromGame();
  EXPECT_FALSE(ArrowShown());
  EXPECT_FALSE(HitPointShown());
  EXPECT_FALSE(MatchUIDisplay::IsMarkShown(hud_->marker));
}

// The switches cover the word, the arrow and the points only. The bar and the colour of the trail
// do not depend on them, which the end of the test confirms.
TEST_F(MatchUIDisplayTest, WithoutTheSwitchesNoLabelArrowOrPointsShow) {
  TableTennisHumanPlayer& h = human();
  h.showQuality = false;
  h.showArrow = false;
  h.showPoints = false;
  // The autopilot plays the return, so no touches have to be injected.
  h.autoPilot = true;
  Feed(0.0f, -0.9f, 0.5f);
  ASSERT_NE(WaitForStroke(), nullptr);
  EXPECT_FALSE(ArrowShown());
  EXPECT_EQ(hud_->GetPointsLabel(0)->label->text(), "");
  // The bar and the ball's trail still show the stroke.
  EXPECT_TRUE(LastRanges().showThumb);
  ExpectSameRgb(FollowerColour(), h.lastTimingColour);
}

TEST_F(MatchUIDisplayTest, TheFingerTrailFollowsAHeldFingerAndGoesInPauseAndOnRelease) {
  engine::TrailRenderer& trail = *hud_->fingerTrailRanderer;
  EXPECT_FALSE(trail.enabled());
  const Vector2 at = rig_.Screen({0.1f, Table::tabletopy, -1.0f});
  // The touch begins and is not ended, so the finger stays down over the following steps.
  InputInjector::Touch(1, at, engine::TouchPhase::Began);
  engine::Runtime::Step();
  EXPECT_TRUE(human().mouseDown);
  EXPECT_TRUE(trail.enabled());
  EXPECT_FLOAT_EQ(trail.time, human().fingerTrailRendererTime);
  // Without a HUD camera, HUD points are the canvas scaler's reference units.
  const Vector3 hud = ui::CanvasScaler::ScreenToWorld({at.x, at.y, 0});
  EXPECT_NEAR(trail.transform()->position().x, hud.x, 1e-3f);
  EXPECT_NEAR(trail.transform()->position().y, hud.y, 1e-3f);

  // A time scale of 0 is the pause. Touches are still read, so mouseDown stays true while the
  // trail has to go.
  engine::Time::SetTimeScale(0.0f);
  InputInjector::Touch(1, at + Vector2(5.0f, 5.0f), engine::TouchPhase::Moved);
  engine::Runtime::Step();
  EXPECT_TRUE(human().mouseDown);
  EXPECT_FALSE(trail.enabled()) << "paused";
  // This is the value HideFingerTrail writes, which tells a hidden trail from one that was merely
  // disabled.
  EXPECT_FLOAT_EQ(trail.time, -1.0f);

  engine::Time::SetTimeScale(1.0f);
  InputInjector::Touch(1, at + Vector2(10.0f, 10.0f), engine::TouchPhase::Moved);
  engine::Runtime::Step();
  // The same finger, never lifted, gets its trail back once time runs again.
  EXPECT_TRUE(trail.enabled());
  InputInjector::Touch(1, at + Vector2(10.0f, 10.0f), engine::TouchPhase::Ended);
  engine::Runtime::Step();
  EXPECT_FALSE(trail.enabled());
  EXPECT_FLOAT_EQ(trail.time, -1.0f);
}

TEST_F(MatchUIDisplayTest, WithoutADisplayThePlayerPlaysTheSame) {
  human().SetDisplay({});
  EXPECT_EQ(human().display(), nullptr);
  human().autoPilot = true;
  // The HUD and its bar still exist, so an unchanged count shows that the player really sent
  // nothing.
  const size_t shown = bar_->ranges.size();
  Feed(0.0f, -0.9f, 0.5f);
  ASSERT_NE(WaitForStroke(), nullptr);
  EXPECT_EQ(bar_->ranges.size(), shown);
  // A display that is gone reads as none.
  human().SetDisplay(engine::Ref<engine::Component>(display_.get()));
  EXPECT_NE(human().display(), nullptr);
  // The player is not told about this. Its reference to the destroyed component has to read as
  // empty by itself, or the next stroke would use a display that is gone.
  engine::Object::DestroyImmediate(display_);
  EXPECT_EQ(human().display(), nullptr);
}

// ---- The computer player

TEST_F(MatchUIDisplayTest, TheComputersStrokeShowsItsPointsAndColoursTheBallsTrail) {
  // Team 1 stands at z = 2, across the table from the human player, who plays at negative z.
  body_testing::Body body = body_testing::MakeBody(1, {0.0f, 0.0f, 2.0f});
  engine::Ref<TableTennisAIPlayer> ai = body.player->AddComponent<TableTennisAIPlayer>();
  ai->animController = body.controller;
  ai->serveHand = body.hand;
  ai->serveTossAnimSpeed = 1.0f;
  ai->SetMatchInterface(engine::Ref<engine::Component>(rig_.match.get()));
  ai->SetDisplay(engine::Ref<engine::Component>(display_.get()));
  ai->Init(1, 1, {}, true);
  ai->showPoints = true;
  // A grey and the index 1 are set first, so that both the new colour and the index 0 found later
  // must come from the stroke.
  hud_->ballFollower->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1.0f), 1);

  ball_->SetBallInGame(true);
  ai->StartServe(*ball_);
  // Allows up to 600 frames, 10 s at 60 frames per second, for the computer to toss and strike by
  // itself.
  ASSERT_TRUE(StepUntil([&] { return !rig_.match->strokes.empty(); }, 600));
  const HitParameters& record = ball_->hitParams;
  EXPECT_EQ(hud_->GetPointsLabel(1)->label->text(), std::to_string(PointsOf(record)));
  EXPECT_EQ(hud_->GetPointsLabel(0)->label->text(), "");
  // The rating band of the stroke's quality gives the colour of both.
  const auto db = HitParamsDB::instance();
  const engine::Color colour = hud_->GetPointsLabel(1)->label->color();
  ExpectSameRgb(FollowerColour(), colour);
  EXPECT_EQ(hud_->ballFollower->activeIndex, 0);
  bool isABandsColour = false;
  // Which band applies depends on the quality of the stroke, so the test accepts any of them. The
  // exact comparison is deliberate: a colour taken from a band arrives unchanged, not calculated.
  for (const HitParamsDB::TimingRange& band : db->timing.ranges) {
    isABandsColour =
        isABandsColour || (band.color.r == colour.r && band.color.g == colour.g && band.color.b == colour.b);
  }
  EXPECT_TRUE(isABandsColour);
}

// ---- The racket-only human player

class RacketDisplayTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Runtime::SetFrameRate(60);
    camera = racket_testing::MakeCamera();
    match = engine::GameObject::Create("Match")->AddComponent<racket_testing::RacketMatch>();
    hud = MatchHudBuilder::Build(engine::GameObject::Create("Hud"));
    human = engine::GameObject::Create("RacketPlayer")->AddComponent<TableTennisHumanPlayerRacket>();
    human->SetMatchInterface(engine::Ref<engine::Component>(match.get()));
    // The display is set before Init, because Init already switches widgets through it.
    human->SetDisplay(engine::Ref<engine::Component>(MatchUIDisplay::For(hud).get()));
    hud->arrow->gameObject()->SetActive(true);
    // Switched on before Init, so that a test finding the fire off knows that Init put it out.
    hud->ballFollower->fire->SetActive(true);
    human->Init(0, -1, {}, true);
    ball = racket_testing::MakeRacketBall();
  }
  // Drops the depth of the projected point, as a touch has only x and y.
  Vector2 Screen(Vector3 world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // The ball marker is judged by its object's own flag, not by a renderer as the hit-point mark
  // is.
  bool MarkerShown() const { return hud->ballMarker->gameObject()->activeSelf(); }

  engine::Ref<engine::Camera> camera;
  engine::Ref<racket_testing::RacketMatch> match;
  engine::Ref<MatchUI> hud;
  engine::Ref<TableTennisHumanPlayerRacket> human;
  engine::Ref<PhysicsBall> ball;
};

// The racket button is drawn where a finger can reach it, and a tap at its centre (through the
// screens' event system) takes the next racket and names it.
TEST_F(RacketDisplayTest, ATapOnTheRacketButtonTakesTheNextRacket) {
  // Taps reach the buttons through the event system, which the fixture does not create.
  engine::GameObject::Create("UI")->AddComponent<ui::EventSystemDriver>();
  auto settings = std::make_shared<RacketSettings>();
  // With three rackets the step from 0 leads to 1 and does not run past the end of the list.
  settings->rackets.resize(3);
  engine::Services::Put<RacketSettings>(settings);
  // The player settings are shared by the whole process, so the starting racket is set here and
  // not assumed.
  ZbPlayerSettings::instance().Model().usedRacket = 0;
  engine::Runtime::Step();
  ASSERT_TRUE(hud->racketButton->gameObject()->activeInHierarchy());
  std::string why;
  ASSERT_TRUE(ControlTapper::TapNow(hud->racketButton->gameObject(), &why)) << why;
  while (engine::InputInjector::pendingCount() > 0) engine::Runtime::Step();
  // The loop before this only empties the queue of injected touches; one more frame lets the
  // button finish its reaction before the result is read.
  engine::Runtime::Step();
  EXPECT_EQ(ZbPlayerSettings::instance().Model().usedRacket, 1);
  EXPECT_EQ(hud->racketButton->label->text(), "1");
}

TEST_F(RacketDisplayTest, TheRacketShowsItsButtonMarksTheComingBallAndReadsOutItsSwing) {
  // Nothing has been played yet, so these two states come from Init in the fixture.
  EXPECT_TRUE(hud->racketButton->gameObject()->activeSelf());
  EXPECT_FALSE(hud->ballFollower->fire->activeSelf());

  // Turned on again by hand, since Init has already cleared the fire; each of the three must be
  // off after StartServe because of StartServe.
  hud->arrow->gameObject()->SetActive(true);
  hud->ballFollower->fire->SetActive(true);
  hud->ballMarker->gameObject()->SetActive(true);
  human->StartServe(*ball);
  EXPECT_FALSE(hud->arrow->gameObject()->activeSelf());
  EXPECT_FALSE(MarkerShown());
  EXPECT_FALSE(hud->ballFollower->fire->activeSelf());

  const float y = Table::tabletopy + 0.2f;
  const float hl = Table::halfLength;
  // The finger moves 0.2 above the tabletop from 0.5 behind the player's table edge to 0.45 beyond
  // it, 0.95 in all, so the racket passes through the serve on its way forward.
  engine::InputInjector::Swipe(0, Screen({0.0f, y, -hl - 0.5f}), Screen({0.0f, y, -hl + 0.45f}), 8);
  for (int i = 0; i < 20 && match->racketStrokes.empty(); ++i) engine::Runtime::Step();
  ASSERT_FALSE(match->racketStrokes.empty());
  // rfind with position 0 looks at the start of the text only, so a result of 0 means that the
  // text begins with this prefix. The figures after it vary and are not compared.
  EXPECT_EQ(hud->debugLabels[0]->text().rfind("Speed: (", 0), 0u) << hud->debugLabels[0]->text();
  EXPECT_NE(hud->debugLabels[0]->text().find(" m: "), std::string::npos);
  EXPECT_EQ(hud->debugLabels[1]->text().rfind("Count: ", 0), 0u) << hud->debugLabels[1]->text();
  EXPECT_FALSE(hud->ballFollower->fire->activeSelf()) << "an ordinary shot has no fire";

  // The ball comes from the far side and lands at z = -0.8, on the player's half, which gives the
  // marker a landing to show.
  racket_testing::Feed(*ball, {0.0f, Table::tabletopy + 0.3f, 1.2f}, {0.1f, Table::tabletopy, -0.8f});
  human->ReceiveBall(*ball);
  EXPECT_TRUE(MarkerShown()) << "the landing of the coming ball is marked";
  human->BallRemovedFromGame();
  EXPECT_FALSE(MarkerShown());
}

}  // namespace
