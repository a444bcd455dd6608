#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/config/GameConstants.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
class Sprite;
class UIInput;
}  // namespace ui
class ZbPlayerSettings;

// The flag carousel of the settings and name screens: one entry per country and the entry in the
// middle. Stand-in for the widget toolkit's centre-on-child: the middle entry is an index that
// the carousel's arrows move, not a position found by dragging.
struct FlagCarousel {
  struct Entry {
    engine::Ref<engine::GameObject> object;
    GameConstants::Country country;
  };
  std::vector<Entry> entries;
  // The centred entry; -1 when none is.
  int centred = -1;

  // The entry of the flag, or -1.
  int IndexOfFlag(int flag) const;
  // Moves the centre by the step, wrapping around; from none, to the first entry.
  void Step(int step);
  const Entry* Centred() const;
};

// The settings screen: the name entry, the flag carousel and the notifications button, with the
// volumes, the hand picker, feedback, bug report and the player's id beside them.
class PlayerSettingsLayer : public UILayer {
 public:
  // Shown in place of an empty name.
  static constexpr const char* defaultName = "Enter your name";

  // The text entry of the name; its label shows the name as typed.
  engine::Ref<ui::UIInput> input;
  engine::Ref<ui::Label> title;
  engine::Ref<ui::Sprite> notificationButton;
  engine::Ref<ui::Label> notificationLabel;
  FlagCarousel carousel;
  // The carousel's entry of the stored flag at creation.
  int storedFlagEntry = -1;
  int tableReposition = 0;
  // The player must choose a name and a flag before leaving. Set on creation and by
  // ShowFirstTime, cleared when the screen is hidden.
  bool mustSelectNameAndFlag = true;
  std::function<void()> onDone;
  // The title the screen was built with.
  std::string defaultTitle;

  // Builds the screen (hidden) under root: title, name entry, flag carousel with its arrows,
  // notifications, Done, the volumes' list, the hand picker, feedback and bug report, and the
  // player's id.
  static engine::Ref<PlayerSettingsLayer> Build(const engine::Ref<engine::GameObject>& root, const std::string& name);

  void ShowFirstTime() { mustSelectNameAndFlag = true; }
  void SetTitle(const std::string& text);
  void SetOnDone(std::function<void()> callback) { onDone = std::move(callback); }
  // Ends a borrowed use of the screen: no completion, and the screen's own title again.
  void ClearOnDone();
  // Done: asks for a name when one is required and none is typed; else stores flag and name,
  // pops the screen and runs onDone.
  void OnDone();
  void OnNotifications();
  void Refresh();
  // The typed name (the placeholder when none).
  std::string TypedName() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Replaces the back key: nothing happens on it here.
  void Update() override;

 private:
  void ShowStoredName();
};
