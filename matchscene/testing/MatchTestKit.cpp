/*
 * Sets up a match scene whose players and ball are test doubles, so that a test can drive a rally
 * by hand. BuildMatchScene registers the doubles as templates and puts them in the start script's
 * slots; match(), ball() and player() need the starter to hold a match first. Stroke then sets the
 * ball's state and reports a hit to the match, while Report, or Queue followed by Deliver, passes
 * contacts to the callback stored by BindMatch.
 */
#include "matchscene/testing/MatchTestKit.h"

#include "engine/Templates.h"
#include "match/player/HitBallParamsPhysicsFlight.h"
#include "matchscene/MatchSceneContent.h"
#include "matchscene/TableTennisMatchController.h"
#include "presentation/hud/MatchUI.h"

namespace match_testing {

void ScriptedBall::Report(HitObjectTag tag, float z) {
  // Contacts still waiting from Queue are dropped, so Queue(a) followed by Report(b) delivers b
  // alone.
  queued.clear();
  Queue(tag, z);
  Deliver();
}

void ScriptedBall::Queue(HitObjectTag tag, float z) { queued.push_back({engine::Vector3{0.0f, 0.76f, z}, {}, tag}); }

void ScriptedBall::Deliver() {
  // The queue is cleared after the callback, because the match reads it through contacts() while
  // the callback runs. An empty queue makes no call, and without a callback the contacts are
  // discarded.
  if (!queued.empty() && onContactsQueued) onContactsQueued(*this);
  queued.clear();
}

void ScriptedBall::MissServe() {
  if (onMissedServe) onMissedServe();
}

void StandInPlayer::Init(int tag, int side, engine::Ref<MatchControllerInterface> m, bool always) {
  TableTennisPlayerBase::Init(tag, side, m, always);
  calls.push_back("Init");
}

void StandInPlayer::StartServe(MatchBall& ball) {
  calls.push_back("StartServe");
  ++serves;
  inServe = true;
  if (auto* scripted = dynamic_cast<ScriptedBall*>(&ball)) {
    scripted->serve = true;
    scripted->hitter = engine::Ref<TableTennisPlayerBase>(this);
    scripted->hitterSide = tableSide;
  }
}

engine::Ref<TableTennisMatchController> MatchScene::match() const { return starter->match; }

ScriptedBall& MatchScene::ball() const { return *match()->ball.As<ScriptedBall>(); }

StandInPlayer& MatchScene::player(int tag) const { return *match()->GetPlayer(tag).As<StandInPlayer>(); }

void MatchScene::Stroke(int tag, bool serve, int hitType, float quality, bool missWide, bool landsOnOtherHalf) const {
  ScriptedBall& b = ball();
  StandInPlayer& p = player(tag);
  // The ball has to carry this stroke's state before OnPlayerHitBall runs, since the match may
  // query it during that call. With hitterSide 1 and landsOnOtherHalf true,
  // HasStageFromTableSide(-1) is true and HasStageFromTableSide(1) is false.
  b.serve = serve;
  b.hitter = engine::Ref<TableTennisPlayerBase>(&p);
  b.hitterSide = p.tableSide;
  b.quality = quality;
  b.landsOnOtherHalf = landsOnOtherHalf;
  HitBallParamsPhysicsFlight params;
  params.isServe = serve;
  params.hitType = hitType;
  params.missWide = missWide;
  match()->OnPlayerHitBall(p, params);
}

MatchParameters::MatchParams& FreshMatchParams() {
  auto params = std::make_shared<MatchParameters::MatchParams>();
  params->player1Name = "anna lee";
  params->player2Name = "Bo";
  MatchParameters::InitParameters(params);
  // The local shared_ptr ends here, so the reference lives on through the share handed to
  // InitParameters.
  return *params;
}

namespace {
engine::Ref<engine::GameObject> TemplateObject(const std::string& name) {
  engine::Ref<engine::GameObject> go = engine::Templates::Instantiate(name);
  go->SetActive(false);
  return go;
}
}  // namespace

MatchScene BuildMatchScene(bool withDisplay) {
  engine::Templates::Register("StandInPlayer",
                              [](engine::Ref<engine::GameObject> root) { root->AddComponent<StandInPlayer>(); });
  engine::Templates::Register("ScriptedBall",
                              [](engine::Ref<engine::GameObject> root) { root->AddComponent<ScriptedBall>(); });
  MatchScene scene;
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("Match");
  engine::Ref<engine::GameObject> startGo = engine::GameObject::Create("Starter", root->transform());
  scene.starter = startGo->AddComponent<TableTennisGameStartScript>();
  scene.starter->startOnAwake = false;
  // Filling all seven slots with the same double means player() can cast to StandInPlayer
  // whichever slot the starter uses.
  for (auto* slot :
       {&scene.starter->humanPlayerTemplate, &scene.starter->aiPlayerTemplate, &scene.starter->racketPlayerTemplate,
        &scene.starter->racketAiTemplate, &scene.starter->tutorialPlayerTemplate, &scene.starter->remotePlayer,
        &scene.starter->racketRemotePlayer}) {
    *slot = TemplateObject("StandInPlayer");
  }
  scene.starter->ballTemplate = TemplateObject("ScriptedBall");
  if (withDisplay) {
    const MatchSceneContent display = MatchSceneContent::BuildDisplay(root);
    scene.ui = display.ui;
    scene.messages = display.messages;
    scene.gameDone = display.gameDone;
    scene.intro = display.intro;
    scene.starter->ui = scene.ui;
  }
  return scene;
}

}  // namespace match_testing
