#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace ui {
class Button;
class Label;
class Sprite;
}  // namespace ui

// The widgets every screen is built from: a child object named `name` under `parent` at
// `localPosition`, holding the widget.
namespace screen_parts {

// Where a screen's title stands: below the header strip the menus show along the top (from 1000
// up), clear of it.
inline constexpr float kTitleY = 950.0f;

// The box a label lays its text out in.
struct LabelSize {
  int width = 600;
  int height = 60;
};

engine::Ref<ui::Label> AddLabel(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                const std::string& text, engine::Vector3 localPosition, int depth = 1,
                                LabelSize size = {});
// A sprite of the "UI" atlas.
engine::Ref<ui::Sprite> AddSprite(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                  const std::string& spriteName, engine::Vector3 localPosition, int width, int height,
                                  int depth = 0);
// A sprite with a collider and a button, `caption` on a child label named "Caption".
engine::Ref<ui::Button> AddButton(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                  const std::string& caption, engine::Vector3 localPosition,
                                  std::function<void()> onClick, int depth = 10);
// Sizes a button made by AddButton: its sprite, and its caption a little narrower.
void SizeButton(const engine::Ref<ui::Button>& button, int width, int height);
// A hidden screen object with its panel at the depth, a background and a title.
engine::Ref<engine::GameObject> AddScreen(const engine::Ref<engine::GameObject>& root, const std::string& name,
                                          const std::string& title, int depth = 0);

}  // namespace screen_parts
