/*
 * Builds screens in code from child objects that each carry a widget. AddLabel and AddSprite are
 * the base, and AddButton and AddScreen are put together from them. SizeButton relies on the
 * layout AddButton makes, since it finds the label by the child name "Caption". Renaming that
 * child in one place would leave captions at their old width.
 */
#include "screens/ScreenParts.h"

#include <algorithm>

#include "engine/Transform.h"
#include "screens/UITools.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"

namespace screen_parts {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

Ref<ui::Label> AddLabel(const Ref<GameObject>& parent, const std::string& name, const std::string& text,
                        Vector3 localPosition, int depth, LabelSize size) {
  auto label = UITools::Child(parent, name, localPosition)->AddComponent<ui::Label>();
  label->SetText(text);
  label->SetDimensions(size.width, size.height);
  label->SetDepth(depth);
  return label;
}

Ref<ui::Sprite> AddSprite(const Ref<GameObject>& parent, const std::string& name, const std::string& spriteName,
                          Vector3 localPosition, int width, int height, int depth) {
  auto sprite = UITools::Child(parent, name, localPosition)->AddComponent<ui::Sprite>();
  sprite->SetAtlas("UI");
  sprite->SetSpriteName(spriteName);
  sprite->SetDimensions(width, height);
  sprite->SetDepth(depth);
  return sprite;
}

// The collider and the button go on the sprite's own object, and the caption becomes its child at
// depth + 1: a button at depth 10 has its caption at 11.
Ref<ui::Button> AddButton(const Ref<GameObject>& parent, const std::string& name, const std::string& caption,
                          Vector3 localPosition, std::function<void()> onClick, int depth) {
  auto sprite = AddSprite(parent, name, "btn-blue", localPosition, 320, 110, depth);
  sprite->gameObject()->AddComponent<ui::Collider>();
  auto button = sprite->gameObject()->AddComponent<ui::Button>();
  // Calling an empty std::function throws, so an empty handler is not stored.
  if (onClick) button->onClick.push_back(std::move(onClick));
  // A caption that a word or two of fits the button's width; longer ones shrink to fit it.
  auto label = AddLabel(sprite->gameObject(), "Caption", caption, {}, depth + 1);
  // The sprite's width of 320 less 20, the same margin SizeButton keeps.
  label->SetDimensions(300, 44);
  label->overflowMethod = ui::Label::Overflow::ShrinkContent;
  return button;
}

// Does nothing for a null button, and leaves out the sprite or the caption if either is missing.
void SizeButton(const Ref<ui::Button>& button, int width, int height) {
  if (!button) return;
  if (auto sprite = button->GetComponent<ui::Sprite>()) sprite->SetDimensions(width, height);
  // A width of 200 gives a caption of 180, and widths under 20 give 0 rather than a negative size.
  // The caption's height stays 44 whatever the button's height.
  if (auto caption = button->transform()->Find("Caption")) {
    if (auto label = caption->gameObject()->GetComponent<ui::Label>())
      label->SetDimensions(std::max(0, width - 20), 44);
  }
}

Ref<GameObject> AddScreen(const Ref<GameObject>& root, const std::string& name, const std::string& title, int depth) {
  auto screen = UITools::Child(root, name);
  // Deactivated before any widget is added, so the screen is not active while half built. Whoever
  // wants it seen must activate it.
  screen->SetActive(false);
  screen->AddComponent<ui::Panel>()->SetDepth(depth);
  // The panel's depth orders the screen; its background lies under its own widgets.
  AddSprite(screen, "Background", "menu-background", Vector3(960, 540, 0), 1920, 1080, 0);
  // A long title shrinks to keep clear of a back button in the top corner.
  AddLabel(screen, "Title", title, Vector3(960, kTitleY, 0), 1, {1160, 60})->overflowMethod =
      ui::Label::Overflow::ShrinkContent;
  return screen;
}

}  // namespace screen_parts
