#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BehaviourSingleton.h"
#include "core/Seam.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "progression/career/CareerSettings.h"
#include "progression/store/PlayerInventory.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
class ScrollView;
class Sprite;
class Table;
}  // namespace ui

// The screens of the earlier career of opponent groups.

// One group of the group list: name, stars and fill; a tap opens the group when it is open.
class CareerGroupButton : public engine::Component {
 public:
  engine::Ref<ui::Sprite> bckSprite;
  engine::Ref<ui::Label> titleLabel;
  engine::Ref<ui::Label> numStarsLabel;
  engine::Ref<ui::Sprite> fillSprite;
  const CareerSettings::CareerGroup* group = nullptr;
  engine::Color notActiveColor = engine::Color(0.35f, 0.35f, 0.35f, 1.0f);  // light text reads on it

  void Init(const CareerSettings::CareerGroup& careerGroup);
  void OnClick();
};

// The group list, built once when first shown.
class CareerLayer : public UILayer {
 public:
  static constexpr const char* kButtonTemplate = "CareerGroupButton";
  engine::Ref<ui::Table> table;
  std::vector<engine::Ref<CareerGroupButton>> buttons;

  static engine::Ref<CareerLayer> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);
  void OnEnable() override;

 private:
  bool built_ = false;
};

// One opponent of a group: flag, name, stars and the hint for the next star; a tap plays it when
// it is open.
class CareerListButton : public engine::Component {
 public:
  engine::Ref<ui::Sprite> flag;
  engine::Ref<ui::Label> nameLabel;
  engine::Ref<ui::Label> subtitleLabel;
  std::vector<engine::Ref<ui::Sprite>> stars;
  engine::Color notActiveStarColor = engine::Color(0.3f, 0.3f, 0.3f, 1.0f);
  engine::Color activeStarColor = engine::Color::white();
  engine::Color notActiveColor = engine::Color(0.35f, 0.35f, 0.35f, 1.0f);  // light text reads on it
  const CareerSettings::CareerOpponent* opponent = nullptr;

  void Init(const CareerSettings::CareerOpponent& careerOpponent);
  // An open opponent's match, through the seam MatchLoader (the career's match loader when it is
  // empty).
  void OnClick();

  struct MatchLoader : SeamCall<void(std::shared_ptr<MatchParameters::MatchParams>)> {
    using SeamCall::SeamCall;
  };
};

// A group's opponents (the older menu navigation's careerGroupLayer).
class CareerGroupLayer : public UILayer, public SceneInstance<CareerGroupLayer> {
 public:
  static constexpr const char* kButtonTemplate = "CareerListButton";
  engine::Ref<ui::Table> table;
  std::vector<engine::Ref<CareerListButton>> buttons;
  const CareerSettings::CareerGroup* group = nullptr;

  static engine::Ref<CareerGroupLayer> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);
  // Keeps the group and pushes the screen.
  void ShowWithGroup(const CareerSettings::CareerGroup& careerGroup);
  void OnEnable() override;
  void Awake() override { SetInstance(engine::Ref<CareerGroupLayer>(this)); }
  void OnDestroy() override { ReleaseInstance(this); }
};

// A group's header (nothing calls Init).
class CareerListGroupHeader : public engine::Component {
 public:
  engine::Ref<ui::Label> titleLabel;
  engine::Ref<ui::Label> starsCollectedLabel;
  const CareerSettings::CareerGroup* group = nullptr;

  void Init(const CareerSettings::CareerGroup& careerGroup);
};

// The arcade difficulty choice: its buttons set the difficulty, which nothing reads.
class ArcadeSelectLayer : public UILayer {
 public:
  engine::Ref<engine::Transform> firstObject;
  engine::Ref<ui::ScrollView> view;
  engine::Ref<ui::Table> table;
  int tableRepositionCount = 0;
  bool isAligned = false;
  PlayerInventory::Item difficulty = PlayerInventory::Item::EasyModeItem;

  static engine::Ref<ArcadeSelectLayer> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);
  void OnEnable() override;
  void Update() override;
};
