#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/dialogue/DialoguePlayer.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// One offered answer of a story conversation.
class ChoiceButton : public engine::Component {
 public:
  using Pair = engine::dialogue::OptionsEvent::Offered;

  engine::Ref<ui::Label> text;
  engine::Ref<ui::Sprite> sprite;
  Pair pair;
  std::function<void(const Pair&)> onClick;

  void Init(const engine::dialogue::Statement& line, int index, std::function<void(const Pair&)> callback);
  void OnClick();
};

// The options box: a button per offered line in a column centred on the screen's middle.
class ChoiceUI : public engine::Component {
 public:
  engine::Ref<engine::Transform> dialogTable;
  engine::Ref<ChoiceButton> buttonTemplate;
  // Builds another button like the template under the table (the screen's builder sets it).
  std::function<engine::Ref<ChoiceButton>(const engine::Ref<engine::Transform>& parent)> copyTemplate;
  engine::Ref<ui::Sprite> titleBck;
  engine::Ref<ui::Label> title;
  std::vector<engine::Ref<ChoiceButton>> buttons;
  float buttonHeight = 0.0f;
  float titleHeight = 0.0f;
  std::optional<engine::dialogue::OptionsEvent> info;
  bool initComplete = false;

  void Init();
  void ShowChoices(const engine::dialogue::OptionsEvent& options);
  void OnButtonClicked(const ChoiceButton::Pair& pair);
  void Hide();
};
