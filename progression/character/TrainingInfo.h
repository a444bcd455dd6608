#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "progression/character/TrainingConfig.h"

namespace ui {
class Label;
class Widget;
}  // namespace ui
class PlayerTraining;

// A detail panel of one training: its name, duration, prerequisites, price, energy, boosts and a
// train button that is green while the training can start. Built in the menu, but no flow of the
// game sets it up.
class TrainingInfo : public engine::Component {
 public:
  engine::Ref<ui::Label> title, levelRequired, price, energy, duration;
  engine::Ref<engine::GameObject> coinSprite, zbdollarSprite;
  std::vector<engine::Ref<ui::Label>> statNames, boosts;
  engine::Ref<ui::Widget> trainButtonSprite;
  engine::Ref<ui::Label> trainButtonLabel;
  engine::Ref<ui::Label> strengthPrereq, speedPrereq;
  TrainingConfig::Training selectedTraining;
  // Not owned: the player's training, which the stats manager keeps.
  PlayerTraining* trainingManager = nullptr;
  engine::Color activeColour{0.19f, 0.596f, 0.0f, 1.0f};
  engine::Color disabledColour{0.56f, 0.56f, 0.56f, 1.0f};
  // The text of the last dialog its button opened; empty when the training started.
  std::string lastMessage;

  // The panel (hidden) under parent, with two boost rows.
  static engine::Ref<TrainingInfo> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);

  void Init(const TrainingConfig::Training& training);
  void UpdatePrerequisites(const TrainingConfig::Training& training);
  void UpdatePrice(const TrainingConfig::Training& training);
  void UpdateStatBoostInfo(const TrainingConfig::Training& training);
  void UpdateTrainButton();
  bool CanTrain() const;
  bool HasFunds() const;
  int MaxStatDisplaySize() const { return static_cast<int>(statNames.size()); }
  void OnStartTraining();

  void Update() override;

  // A number as the shortest decimal text that reads back the same ("0.6", "10").
  static std::string Decimal(float value);

 private:
  bool initialised_ = false;
};
