#pragma once

#include <vector>

#include "core/BehaviourSingleton.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "progression/store/StoreItemsConfig.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/Table.h"
#include "ui/Widget.h"

// One owned food unit of the refill list: its name and energy, used with a tap.
class EnergyItemButton : public engine::Component {
 public:
  engine::Ref<ui::Label> name;
  engine::Ref<ui::Label> energyVal;
  const StoreItemsConfig::StoreItem* myItem = nullptr;

  void Init(const StoreItemsConfig::StoreItem* item);
  // Gains the item's energy, gives up one unit and redraws the list.
  void OnUseRefill();
};

// The list of owned food, one button per unit owned, in catalogue order; it closes once none is
// left. Buttons are made from the template on demand, named by index, and reused.
class EnergyRefillDialog : public engine::Component, public SceneInstance<EnergyRefillDialog> {
 public:
  static constexpr float kTopOffset = -5.0f;

  engine::Ref<EnergyItemButton> buttonTemplate;
  engine::Ref<ui::Table> table;
  engine::Ref<ui::ScrollView> view;
  engine::Ref<engine::GameObject> dialog;
  std::vector<engine::Ref<EnergyItemButton>> shopItems;
  bool isAligned = false;

  // Every food unit owned: each Food item of the catalogue once per unit, availability ignored.
  static std::vector<const StoreItemsConfig::StoreItem*> OwnedFood();
  // Without owned food: closes when shown, else stays closed.
  void ShowOwnedEnergyRefills(bool isAlreadyShown);
  void OnCancel();

  void Awake() override { SetInstance(engine::Ref<EnergyRefillDialog>(this)); }
  void OnDestroy() override { ReleaseInstance(this); }
  void Update() override;
};
