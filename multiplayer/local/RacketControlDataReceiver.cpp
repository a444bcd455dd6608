/*
 * Turns the racket with the phone's attitude. SetReferencePoint aligns the wrapper with one
 * reference sample, and Update then applies later samples as local rotation beneath it. Both go
 * through desiredOrientation, which is written to the transform each frame. Samples are taken only
 * once shouldPollForData is set and myHandler is an active connection; neither is set here.
 */
#include "multiplayer/local/RacketControlDataReceiver.h"

#include "core/math/QuaternionHelpers.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "multiplayer/local/ConnectionHandler.h"
#include "multiplayer/local/LanNumberText.h"

using engine::Quaternion;
using engine::Vector3;

Quaternion RacketControlDataReceiver::ConvertOrientation(Quaternion attitude) {
  return QuaternionHelpers::ConvertOrientationBetweenHandedSystems(attitude);
}

// Conjugating by q keeps the angle of the turn and moves only its axis: a turn about back becomes
// the same turn about up.
Quaternion RacketControlDataReceiver::GetAttitudeInMyCoordSystem(Quaternion attitude) {
  const Quaternion q = Quaternion::FromToRotation(Vector3::forward(), Vector3::right()) *
                       Quaternion::FromToRotation(Vector3::back(), Vector3::up());
  return q * attitude * Quaternion::Inverse(q);
}

// Enabling starts calibration afresh, with no reference points and polling off. OnDisable has
// dropped myHandler, so it must be assigned again before samples are read.
void RacketControlDataReceiver::OnEnable() {
  referencePoints.clear();
  desiredOrientation.position = initPosition;
  desiredOrientation.rotation = Quaternion::Euler(initRotationEulerAngles);
  shouldPollForData = false;
}

const RacketControlDataReceiver::ReferencePoint* RacketControlDataReceiver::GetReferencePointForType(
    PositionType type) const {
  for (const ReferencePoint& point : referencePoints) {
    if (point.type == type) return &point;
  }
  return nullptr;
}

void RacketControlDataReceiver::SetReferencePoint(PositionType type, const ControllerData& data) {
  engine::Log::Info("Racket - SetReferencePoint");
  engine::Log::Info("remote orientation: " + std::to_string(data.screenOrientation));
  ReferencePoint* point = nullptr;
  for (ReferencePoint& p : referencePoints) {
    if (p.type == type) point = &p;
  }
  // A repeated calibration overwrites the point of its type, so there is one per type. Adding a
  // point may move the vector's storage and invalidate pointers from GetReferencePointForType.
  if (point == nullptr) point = &referencePoints.emplace_back();
  point->type = type;
  point->message = data;
  const Quaternion converted = ConvertOrientation(data.attitude);
  const std::shared_ptr<RacketCallibrationDB> db = RacketCallibrationDB::instance();
  const RacketCallibrationDB::ReferencePointDefinition* d = db ? db->GetDefinitionForType(type) : nullptr;
  // The point is recorded even when there is no definition or wrapper; the wrapper then keeps its
  // pose.
  if (d != nullptr && racketCallibrationWrapper) {
    racketCallibrationWrapper->transform()->SetPosition(d->position);
    // The wrapper's rotation times the converted attitude gives the asset's rotation. With yaw
    // alone, an asset at 10 degrees and a phone at 30 put the wrapper at -20, and -20 + 30 = 10.
    racketCallibrationWrapper->transform()->SetRotation(Quaternion::Euler(d->rotationEulerAngles) *
                                                        Quaternion::Inverse(converted));
  }
  desiredOrientation.rotation = converted;
  engine::Log::Info("message: " + data.attitude.ToString() +
                    ", destination: " + desiredOrientation.rotation.ToString());
  engine::Log::Info("attitude: " + data.attitude.ToString());
}

void RacketControlDataReceiver::Update() {
  // Runs before the checks, so the racket holds its last desired rotation while polling is off or
  // no sample comes.
  transform()->SetLocalRotation(desiredOrientation.rotation);
  if (!shouldPollForData || !myHandler || !myHandler->isActive()) return;
  std::shared_ptr<UDPMessageBase> newest;
  auto& unread = myHandler->unreadMessages;
  // Walks from the back, where the newest message is, so erasing shifts only entries already
  // visited. From sample A, another message, sample B, it keeps B, drops A and leaves the other
  // message queued.
  for (size_t i = unread.size(); i-- > 0;) {
    if (unread[i]->type != UDPMessageBase::MessageType::ControllerDataMessage) continue;
    if (!newest) newest = unread[i];
    unread.erase(unread.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (!newest) return;
  newest->ReadInto(sample_);
  const ControllerData& sample = sample_;
  desiredOrientation.rotation =
      ConvertOrientation(sample.attitude) * QuaternionHelpers::GetRotFix(sample.screenOrientation);
  ++samplesApplied;
  transform()->SetLocalRotation(desiredOrientation.rotation);
  // In parts, so that a sample costs no allocation.
  engine::Log::Info({"Local rotation ", LanNumberText(transform()->localRotation()).view()});
  engine::Log::Info({"Rotation ", LanNumberText(transform()->rotation()).view()});
  engine::Log::Info({"Attitude ", LanNumberText(sample.attitude).view()});
}
