#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "services/models/PositionRecords.h"

namespace ui {
class Label;
}

// A label with one player's competition place: loading dots while it asks, then the prize's name
// or "N place", or "Not Ranked "; with an earlier place it also shows the places gained (never a
// loss).
class LeaderboardPositionDisplay : public engine::Component {
 public:
  using PlayerPosition = PlayerPositions::PlayerPosition;

  struct OldPositionInfo {
    bool hasOldPosition = false;
    std::optional<PlayerPosition> oldPosition;
  };

  engine::Ref<ui::Label> myLabel;
  engine::Ref<ui::Label> myLoader;
  engine::Ref<ui::Label> leadPosChangeLabel;
  engine::Ref<engine::GameObject> leadPosChangeObject;
  // The place shown; none while loading or when none was found.
  std::optional<PlayerPosition> myPosition;
  static constexpr float kDotsStep = 0.5f;

  // The display with its labels under the parent.
  static engine::Ref<LeaderboardPositionDisplay> Build(const engine::Ref<engine::GameObject>& parent,
                                                       const std::string& name, engine::Vector3 localPosition);

  void FetchPlayerInfo(const std::string& pid, std::optional<OldPositionInfo> oldPosInfo);
  // The label's text for an answer ("Not Ranked " for none); the gain, 0 when none is shown.
  static std::string PlaceText(const std::optional<PlayerPosition>& answer);
  static int PlacesGained(const std::optional<PlayerPosition>& answer, const std::optional<OldPositionInfo>& old);
  bool isLoading() const { return loading_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void StartLoadingDisplay();
  void StopLoadingDisplay();
  void ShowAnswer(const std::optional<PlayerPosition>& answer, const std::optional<OldPositionInfo>& old);
  bool loading_ = false;
  int dots_ = 0;
  float dotsTime_ = 0;
  int fetch_ = 0;
};
