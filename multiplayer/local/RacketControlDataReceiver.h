#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "multiplayer/local/RacketCallibrationDB.h"
#include "multiplayer/local/UDPMessageBase.h"

class ConnectionHandler;

// The game phone's racket: each frame its local rotation is the desired rotation, which the
// newest sample of its connection sets (older ones of the frame are dropped) once calibration
// is over. The calibration turns the racket's wrapper so that the reference pose of the phone
// shows the asset's rotation.
class RacketControlDataReceiver : public engine::Component {
 public:
  using PositionType = RacketCallibrationDB::ReferencePointDefinition::PositionType;

  struct ReferencePoint {
    PositionType type = PositionType::PointAtScreen;
    ControllerData message;
  };
  struct DesiredOrientation {
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity();
  };

  engine::Vector3 initPosition;
  engine::Vector3 initRotationEulerAngles;
  std::shared_ptr<ConnectionHandler> myHandler;
  engine::Ref<engine::GameObject> racketCallibrationWrapper;
  std::vector<ReferencePoint> referencePoints;
  DesiredOrientation desiredOrientation;
  bool shouldPollForData = false;
  // Samples applied so far.
  int samplesApplied = 0;

  void SetReferencePoint(PositionType type, const ControllerData& data);
  const ReferencePoint* GetReferencePointForType(PositionType type) const;
  bool HasCallibratedForType(PositionType type) const { return GetReferencePointForType(type) != nullptr; }
  engine::Quaternion racketRotationBase() const { return engine::Quaternion::Euler(initRotationEulerAngles); }
  static engine::Quaternion GetQuaternionFromEulerAngleVector(engine::Vector3 v) {
    return engine::Quaternion::Euler(v);
  }
  static engine::Quaternion GetAttitudeInMyCoordSystem(engine::Quaternion attitude);
  // The rotation the racket shows for a device attitude.
  static engine::Quaternion ConvertOrientation(engine::Quaternion attitude);

  void OnEnable() override;
  void OnDisable() override { myHandler.reset(); }
  void Update() override;

 private:
  // The newest sample, read into buffers that stay.
  ControllerData sample_;
};
