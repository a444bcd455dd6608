#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "multiplayer/local/RacketCallibrationDB.h"
#include "multiplayer/local/UDPMessageBase.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
}
class RacketControlDataReceiver;

// The game phone's calibration: the link's connections drive the rackets, one each in order;
// each step waits for a touched sample from every racket's controller, then the rackets follow
// their controllers.
class CallibrationGameLayer : public UILayer {
 public:
  struct Callibration {
    std::string instructions;
    RacketCallibrationDB::ReferencePointDefinition::PositionType type =
        RacketCallibrationDB::ReferencePointDefinition::PositionType::PointAtScreen;
  };

  engine::Ref<ui::Label> instructionsText;
  std::vector<engine::Ref<RacketControlDataReceiver>> rackets;
  std::vector<Callibration> callibrations;
  int activeCallibrationIndex = 0;

  bool isCallibrated() const { return activeCallibrationIndex >= static_cast<int>(callibrations.size()); }
  void ShowActiveCallibration();
  void OnCallibrationReceived(const ControllerData& data);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};
