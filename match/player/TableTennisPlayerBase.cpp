/*
 * Holds what the table tennis players share: handles to match, display and camera, the kinetic
 * plan that carries the body, the rally context, sounds and the skill comparison behind a stroke.
 * Init ties these together by passing the match to the plan and the animation controller, taking
 * over the match's rally context and filling the pool of audio sources that PlaySound draws from.
 * The plan and the rally context are found or made on first use and then kept. Most methods do
 * nothing when the object they need is absent.
 */
#include "match/player/TableTennisPlayerBase.h"

#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "match/ball/PhysicsBall.h"
#include "match/ball/RallyContext.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/controller/MatchDisplay.h"
#include "match/kinetic/KineticPlan.h"
#include "match/setup/MatchParameters.h"

namespace {
// The static inside the function is built on first use, so it does not depend on the order in
// which globals are set up. One template serves all players.
engine::Ref<engine::GameObject>& AudioTemplate() {
  static engine::Ref<engine::GameObject> audioTemplate;
  return audioTemplate;
}
}  // namespace

// Starting a move replaces one that is still running, and the earlier callback is dropped without
// being called here. The hit animation is kept as a plain pointer, so it has to outlive the move.
void TableTennisPlayerBase::MoveToPositionPlan::MoveToPosition(engine::Vector3 startPosition, engine::Vector3 desired,
                                                               const HitAnimationInfo* hit, float time,
                                                               float flightTime, OnMoveDone done) {
  positionWhenStartMove = startPosition;
  desiredPosition = desired;
  hitAnimation = hit;
  timeToGetToPosition = time;
  hitFlightTime = flightTime;
  onMoveDone = std::move(done);
  ellapsedTime = 0.0f;
  isActive = true;
}

void TableTennisPlayerBase::SetMatchInterface(engine::Ref<engine::Component> matchComponent) {
  matchComponent_ = matchComponent;
  // A component of another type, or an empty handle, gives a null pointer here, so callers of
  // matchInterface() must be ready for null even after a component has been set.
  matchInterface_ = dynamic_cast<MatchControllerInterface*>(matchComponent_.get());
}

MatchControllerInterface* TableTennisPlayerBase::matchInterface() const {
  // The cast is made once; the handle says whether the component still lives.
  return matchComponent_ ? matchInterface_ : nullptr;
}

void TableTennisPlayerBase::SetDisplay(engine::Ref<engine::Component> displayComponent) {
  displayComponent_ = displayComponent;
  display_ = dynamic_cast<MatchDisplay*>(displayComponent_.get());
}

MatchDisplay* TableTennisPlayerBase::display() const { return displayComponent_ ? display_ : nullptr; }

void TableTennisPlayerBase::SetCamera(engine::Ref<engine::Component> cameraComponent) {
  cameraComponent_ = cameraComponent;
  camera_ = dynamic_cast<MatchCameraInterface*>(cameraComponent_.get());
}

MatchCameraInterface* TableTennisPlayerBase::camera() const { return cameraComponent_ ? camera_ : nullptr; }

void TableTennisPlayerBase::ChangeCameraSituation(GameplayIntervalType situation) {
  if (MatchCameraInterface* shown = camera()) {
    shown->ChangeGameplayInterval(situation, TTCameraOptions::ForPlayer(engine::Ref<TableTennisPlayerBase>(this)));
  }
}

void TableTennisPlayerBase::ChangeCameraSituationThenRegularPlay(GameplayIntervalType situation, float delay) {
  MatchCameraInterface* shown = camera();
  if (shown == nullptr) return;
  TTCameraOptions options = TTCameraOptions::ForPlayer(engine::Ref<TableTennisPlayerBase>(this));
  // One handle only, so the callback fits in the function's own storage.
  const engine::Ref<TableTennisPlayerBase> self(this);
  // The callback may run after the player is gone, so it holds a handle and tests it instead of
  // using a raw this.
  options.onDone = [self] {
    if (self) self->ChangeCameraSituation(GameplayIntervalType::RegularPlayCamera);
  };
  // A negative delay means that the options keep their own setting, while 0 is an explicit delay
  // of zero.
  if (delay >= 0.0f) {
    options.delay = delay;
    options.useDelay = true;
  }
  shown->ChangeGameplayInterval(situation, std::move(options));
}

// Only emitters made by a later Init use the new template; sources already in a player's pool stay
// as they are.
void TableTennisPlayerBase::SetPlayerAudioTemplate(engine::Ref<engine::GameObject> audioTemplate) {
  AudioTemplate() = std::move(audioTemplate);
}

// Looks through the direct children and keeps the first plan found. If there is none, one is added
// only when there is exactly one child, since with several it would be unclear which is the body.
// Otherwise the result is empty and the next call searches again.
engine::Ref<KineticPlan> TableTennisPlayerBase::kineticPlan() {
  if (kineticPlan_) return kineticPlan_;
  const engine::Ref<engine::Transform> self = transform();
  for (int i = 0; i < self->childCount(); ++i) {
    if (const engine::Ref<KineticPlan> plan = self->GetChild(i)->GetComponent<KineticPlan>()) {
      kineticPlan_ = plan;
      return kineticPlan_;
    }
  }
  if (self->childCount() == 1) kineticPlan_ = self->GetChild(0)->gameObject()->AddComponent<KineticPlan>();
  return kineticPlan_;
}

engine::Vector3 TableTennisPlayerBase::playerPosition() {
  const engine::Ref<KineticPlan> plan = kineticPlan();
  // Without a plan the result is the origin, which a caller cannot tell from a player really
  // standing there.
  return plan ? plan->cachedTransform()->position() : engine::Vector3::zero();
}

void TableTennisPlayerBase::SetPlayerPosition(engine::Vector3 position) {
  if (const engine::Ref<KineticPlan> plan = kineticPlan()) plan->cachedTransform()->SetPosition(position);
}

void TableTennisPlayerBase::SetMatch(engine::Ref<MatchControllerInterface> newMatch) {
  match = newMatch;
  // An empty match leaves the previous rally context in place. A real one replaces it, so a
  // reference taken from rally() earlier should not be kept across this call.
  if (match) rally_ = match->rallyShare();
}

RallyContext& TableTennisPlayerBase::rally() { return *rallyShare(); }

// A player without a match gets a context of its own on first request, which lets rally() return a
// reference without a null check.
const std::shared_ptr<RallyContext>& TableTennisPlayerBase::rallyShare() {
  if (!rally_) rally_ = std::make_shared<RallyContext>();
  return rally_;
}

void TableTennisPlayerBase::Init(int newTeamTag, int newTableSide, engine::Ref<MatchControllerInterface> newMatch,
                                 bool newCanAlwaysHit) {
  if (const engine::Ref<KineticPlan> plan = kineticPlan()) plan->match = newMatch;
  SetMatch(newMatch);
  teamTag = newTeamTag;
  tableSide = newTableSide;
  canAlwaysHit = newCanAlwaysHit;
  canHitNow = false;
  if (animController) animController->match = newMatch;
  engine::Ref<engine::Transform> rubber = transform()->FindDeep("RUBBER001");
  if (!rubber) rubber = transform();
  // Fills the pool only up to its fixed size, so a second Init adds no further sources. The break
  // on a missing emitter matters, because the size would then never grow and the loop would not
  // end.
  while (static_cast<int>(audioSources.size()) < kAudioSourceCount) {
    engine::Ref<engine::GameObject> emitter;
    if (AudioTemplate()) emitter = engine::Instantiate(AudioTemplate(), rubber);
    if (!emitter) emitter = engine::GameObject::Create("PlayerAudio", rubber);
    if (!emitter) break;
    emitter->transform()->SetLocalPosition(engine::Vector3::zero());
    emitter->SetActive(true);
    engine::Ref<engine::AudioSource> source = emitter->GetComponent<engine::AudioSource>();
    if (!source) {
      source = emitter->AddComponent<engine::AudioSource>();
      // Only a source created here is made spatial; one that came with the template keeps the
      // template's settings.
      source->spatial = true;
    }
    audioSources.push_back(source);
  }
}

void TableTennisPlayerBase::Reset() {
  if (const engine::Ref<KineticPlan> plan = kineticPlan()) plan->CancelAll(true);
}

void TableTennisPlayerBase::PlaySound(const std::string& clip, float volume) {
  engine::Ref<engine::AudioSource> chosen;
  for (const auto& source : audioSources) {
    if (source && !source->isPlaying()) {
      chosen = source;
      break;
    }
  }
  // When the whole pool is busy the first source is taken over, so a new sound replaces an old one
  // instead of being lost.
  if (!chosen && !audioSources.empty()) chosen = audioSources.front();
  if (!chosen) {
    engine::Log::Warning(ToString() + ": no audio source for " + clip);
    return;
  }
  chosen->clip = clip;
  chosen->volume = volume;
  chosen->loop = false;
  chosen->Play();
}

float TableTennisPlayerBase::GetSkillDifference(const PhysicsBall& ball, float power, HitParamsDB::HitType hitType,
                                                PlayerSkillType skillType) {
  // Stays zero if the database, the hit or a range for this power is missing, so the comparison
  // still gives a result.
  float addDefense = 0.0f;
  if (const std::shared_ptr<HitParamsDB> db = HitParamsDB::instance()) {
    if (const HitParamsDB::Hit* hit = db->GetHit(hitType)) {
      if (const HitParamsDB::HitRange* range = hit->GetRange(power)) addDefense = range->addDefenseSkillPoints;
    }
  }
  const float own = GetSkillPoints(skillType);
  float d = own - ball.hitParams.attackPoints;
  // Only a shortfall is scaled. With 50 own points against 70 attack points and a factor of 0.5,
  // the -20 becomes -10; a lead of 20 would stay 20.
  if (d < 0.0f) d *= ball.hitParams.reductionFactor;
  const float raw = d + ball.hitParams.opponentDefensePoints + addDefense;
  const MatchParameters::MatchParams& params = *MatchParameters::InitParameters();
  // Scale and offset come before the clamp, so the result stays within the allowed difference
  // whatever the match settings are. A raw value of -2 with scale 0.5 and offset 3 gives 2 before
  // clamping.
  return params.maxSkillPointsDifference.Clamp(raw * params.skillPointsScale + params.skillPointsOffset);
}
