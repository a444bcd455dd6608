#include "match/flight/FlightSequence.h"

using engine::Vector3;

FlightSequence::~FlightSequence() { ClearStages(); }

void FlightSequence::ClearStages() {
  lastEndRaised_ = false;
  stageCount_ = 0;
  activeStageIndex_ = 0;
  flightDuration_ = 0.0f;
  for (auto& stage : stages_) {
    if (stage->flight != nullptr) {
      BallFlight* flight = stage->flight;
      stage->flight = nullptr;
      flight->ReturnToPool();
    }
  }
}

void FlightSequence::ReserveStages(int count) {
  if (count <= 0) return;
  stages_.reserve(static_cast<size_t>(count));
  spares_.reserve(static_cast<size_t>(count));
  while (static_cast<int>(stages_.size() + spares_.size()) < count)
    spares_.push_back(std::make_unique<FlightPlanStage>());
}

FlightSequence::FlightPlanStage& FlightSequence::NextStage() {
  if (stageCount_ >= static_cast<int>(stages_.size())) {
    if (spares_.empty()) {
      stages_.push_back(std::make_unique<FlightPlanStage>());
    } else {
      stages_.push_back(std::move(spares_.back()));
      spares_.pop_back();
    }
  }
  ++stageCount_;
  return *stages_[static_cast<size_t>(stageCount_ - 1)];
}

FlightSequence::FlightPlanStage& FlightSequence::AddStage(BallFlight* flight, const ::FlightParams& startParams,
                                                          float duration, bool useMotorPhysics,
                                                          HitObjectTag hitObjectTag) {
  FlightPlanStage& stage = NextStage();
  lastEndRaised_ = false;
  if (stageCount_ == 1) {
    stage.startTime = 0.0f;
  } else {
    const FlightPlanStage& previous = *stages_[static_cast<size_t>(stageCount_ - 2)];
    stage.startTime = previous.startTime + previous.duration;
  }
  stage.flight = flight;
  stage.startParams = startParams;
  stage.duration = duration;
  stage.useMotorPhysics = useMotorPhysics;
  stage.hitObjectTag = hitObjectTag;
  flightDuration_ += duration;
  return stage;
}

FlightSequence::FlightPlanStage& FlightSequence::AddStage(BallFlight* flight) {
  FlightPlanStage& stage = NextStage();
  stage.flight = flight;
  stage.duration = 0.0f;
  stage.useMotorPhysics = false;
  return stage;
}

void FlightSequence::SetInitialConditions(const ::FlightParams& ic, PhysicsBall*) { initialConditions = ic; }

void FlightSequence::Reset() {
  flightTime = 0.0f;
  ResetStages();
}

void FlightSequence::ResetStages() {
  activeStageIndex_ = 0;
  lastEndRaised_ = false;
  for (int i = 0; i < stageCount_; ++i) {
    if (BallFlight* flight = stages_[static_cast<size_t>(i)]->flight) flight->Reset();
  }
}

void FlightSequence::Update(float deltaTime) {
  FlightPlanStage* s = GetActiveStage();
  if (s == nullptr || lastEndRaised_) return;
  // A sequence that is over before its first stage plays (no duration, or refilled without a
  // reset) plays nothing.
  if (!(flightTime < flightDuration_) && activeStageIndex_ == 0) return;
  const float stageEnd = s->startTime + s->duration;
  // Past the end already: an earlier update crossed two stage ends and raised only the first;
  // this one raises the next without moving on.
  if (flightTime < flightDuration_) {
    float step = deltaTime;
    if (activeStageIndex_ >= stageCount_ - 1 && step > stageEnd - flightTime) {
      // The last stage stops at its end, so its final contact lies where the flight ends whatever
      // the frame step.
      step = stageEnd - flightTime > 0.0f ? stageEnd - flightTime : 0.0f;
    }
    if (s->flight != nullptr) s->flight->Update(step);
    flightTime += deltaTime;
  }
  if (flightTime < stageEnd) return;

  // The stage has ended.
  Vector3 p = s->flight != nullptr ? s->flight->Position() : Vector3::zero();
  Vector3 v = s->flight != nullptr ? s->flight->Velocity() : Vector3::zero();
  const HitObjectTag tag = s->hitObjectTag;
  if (activeStageIndex_ < stageCount_ - 1) {
    ++activeStageIndex_;
    FlightPlanStage& next = *stages_[static_cast<size_t>(activeStageIndex_)];
    if (next.flight != nullptr) {
      // The contact point and the velocity just after the contact, before the next stage moves on.
      p = next.flight->Position();
      v = next.flight->Velocity();
      const float beyond = flightTime - next.startTime;
      const bool nextIsLast = activeStageIndex_ == stageCount_ - 1;
      next.flight->Update(nextIsLast && beyond > next.duration ? next.duration : beyond);
    }
  } else {
    lastEndRaised_ = true;
  }
  if (onCollision) onCollision(p, v, tag);
}

int FlightSequence::ClampedIndex(int index) const {
  if (index > stageCount_ - 1) index = stageCount_ - 1;
  return index < 0 ? 0 : index;
}

FlightSequence::FlightPlanStage* FlightSequence::GetActiveStage() const {
  if (stageCount_ <= 0) return nullptr;
  return stages_[static_cast<size_t>(ClampedIndex(activeStageIndex_))].get();
}

Vector3 FlightSequence::Position() const {
  const FlightPlanStage* s = GetActiveStage();
  return s != nullptr && s->flight != nullptr ? s->flight->Position() : Vector3::zero();
}

Vector3 FlightSequence::Velocity() const {
  const FlightPlanStage* s = GetActiveStage();
  return s != nullptr && s->flight != nullptr ? s->flight->Velocity() : Vector3::zero();
}

Vector3 FlightSequence::AngularVelocity() const {
  const FlightPlanStage* s = GetActiveStage();
  return s != nullptr && s->flight != nullptr ? s->flight->AngularVelocity() : Vector3::zero();
}

Vector3 FlightSequence::PositionAt(float time) const {
  const int i = GetStageIndexForTime(time);
  if (i < 0) return Vector3::zero();
  const FlightPlanStage& s = *stages_[static_cast<size_t>(i)];
  return s.flight != nullptr ? s.flight->PositionAt(time - s.startTime) : Vector3::zero();
}

Vector3 FlightSequence::VelocityAt(float time) const {
  const int i = GetStageIndexForTime(time);
  if (i < 0) return Vector3::zero();
  const FlightPlanStage& s = *stages_[static_cast<size_t>(i)];
  return s.flight != nullptr ? s.flight->VelocityAt(time - s.startTime) : Vector3::zero();
}

Vector3 FlightSequence::AngularVelocityAt(float time) const {
  const int i = GetStageIndexForTime(time);
  if (i < 0) return Vector3::zero();
  const FlightPlanStage& s = *stages_[static_cast<size_t>(i)];
  return s.flight != nullptr ? s.flight->AngularVelocityAt(time - s.startTime) : Vector3::zero();
}

int FlightSequence::GetStageIndexForTime(float time) const {
  if (stageCount_ <= 0) return -1;
  float end = 0.0f;
  for (int i = 0; i < stageCount_; ++i) {
    end += stages_[static_cast<size_t>(i)]->duration;
    if (time < end) return i;
  }
  return stageCount_ - 1;
}

HitObjectTag FlightSequence::GetHitObjectTag(int stageIndex) const {
  if (stageCount_ <= 0) return HitObjectTag::None;
  return stages_[static_cast<size_t>(ClampedIndex(stageIndex))]->hitObjectTag;
}

FlightSequence::FlightPlanStage* FlightSequence::GetFirstStage() const {
  return stages_.empty() ? nullptr : stages_[0].get();
}

FlightSequence::FlightPlanStage* FlightSequence::LastStage() const {
  if (stages_.empty() || stageCount_ <= 0) return nullptr;
  return stages_[static_cast<size_t>(stageCount_ - 1)].get();
}

FlightSequence::FlightPlanStage* FlightSequence::GetStageThatStartsFromTableSide(float tableSide) const {
  const float side = tableSide >= 0.0f ? 1.0f : -1.0f;
  for (int i = 0; i < stageCount_; ++i) {
    FlightPlanStage* s = stages_[static_cast<size_t>(i)].get();
    const float startSide = s->startParams.position.z >= 0.0f ? 1.0f : -1.0f;
    if (startSide == side) return s;
  }
  return nullptr;
}

float FlightSequence::GetTimeToStage(const FlightPlanStage* endStage) const {
  float time = 0.0f;
  for (int i = 0; i < stageCount_; ++i) {
    const FlightPlanStage* s = stages_[static_cast<size_t>(i)].get();
    if (s == endStage) break;
    time += s->duration;
  }
  return time;
}
