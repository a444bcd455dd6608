#pragma once

// What the menu scene's builders share: buttons, screen layers, dialog texts, the depths and the
// header strip they stand at, and the builders of the scene's parts (MenuHeaders.cpp,
// MenuSceneScreens.cpp), which MenuScene::Build puts together.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "presentation/looks/CharacterDisplayView.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"

namespace menu_scene {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using screen_parts::AddLabel;
using screen_parts::AddSprite;

// Depths: screens at 0..9, their buttons at 10, dialogs at 100 and above.
// The height of a button's caption: it fits a button's width with a word or two.
inline constexpr int kCaptionText = 44;
inline constexpr int kButtonDepth = 10;
inline constexpr int kDialogDepth = 100;

using screen_parts::AddLabel;
using screen_parts::AddSprite;

// A dialog's message: wrapped between its header and its buttons.
inline void WrapDialogText(ui::Label& label) {
  label.SetDimensions(880, 240);
  label.fontSize = 40;
  label.overflowMethod = ui::Label::Overflow::ClampContent;
}

// A sprite with a collider and a button; `caption` on a child label.
inline Ref<ui::Button> AddButton(const Ref<GameObject>& parent, const std::string& name, const std::string& caption,
                                 Vector3 localPosition, std::function<void()> onClick, int depth = kButtonDepth,
                                 Ref<ui::Label>* captionLabel = nullptr) {
  auto sprite = AddSprite(parent, name, "btn-blue", localPosition, 320, 110, depth);
  sprite->gameObject()->AddComponent<ui::Collider>();
  auto button = sprite->gameObject()->AddComponent<ui::Button>();
  if (onClick) button->onClick.push_back(std::move(onClick));
  auto label = AddLabel(sprite->gameObject(), "Caption", caption, {}, depth + 1);
  label->SetDimensions(300, kCaptionText);
  label->overflowMethod = ui::Label::Overflow::ShrinkContent;  // a long caption fits the button
  if (captionLabel != nullptr) *captionLabel = label;
  return button;
}

inline Ref<GameObject> Layer(const Ref<GameObject>& root, const std::string& name, int depth = 0) {
  auto layer = UITools::Child(root, name);
  layer->AddComponent<ui::Panel>()->SetDepth(depth);
  AddSprite(layer, "Background", "menu-background", Vector3(960, 540, 0), 1920, 1080, depth);
  return layer;
}

inline Ref<TableTennisMainNavigation> Navigation() { return TableTennisMainNavigation::instance(); }

// A screen with a title and a button that goes back.
template <class T>
Ref<T> SimpleScreen(const Ref<GameObject>& root, const std::string& name, const std::string& title) {
  auto layer = Layer(root, name);
  AddLabel(layer, "Title", title, Vector3(960, screen_parts::kTitleY, 0));
  AddButton(layer, "Back", "Back", Vector3(200, 100, 0), [] {
    if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
  });
  return layer->template AddComponent<T>();
}

// The header's depth: above the screens, below the dialogs.
inline constexpr int kHeaderDepth = 50;
// The height of the header's text: it fits the strip above the screens' titles.
inline constexpr int kHeaderText = 30;
// The strip's middle line.
inline constexpr float kHeaderY = 1040.0f;

// The main menu's rows, below the header's strip (which ends at 1000): the top row of entries
// (100 high), the competition's row under it (90 high), and the two rows along the bottom.
inline constexpr float kMenuTopRow = 940.0f;
inline constexpr float kMenuSecondRow = 820.0f;
inline constexpr float kMenuUpperBottomRow = 265.0f;
inline constexpr float kMenuBottomRow = 130.0f;

// The two headers above the menu's screens: coins, cash, energy, level, rating and the free gift;
// and the diamonds header. Both start hidden; the screens pick one with SetHeader.
void BuildHeaders(const Ref<GameObject>& root, TableTennisMainNavigation& navigation);
// The energy dialog (a drink or a coin refill) and the refill list of owned food.
void BuildEnergyDialogs(const Ref<GameObject>& dialogs, TableTennisMainNavigation& navigation);
void BuildStartupPanel(const Ref<GameObject>& root, TableTennisMainNavigation& navigation);
void BuildMainMenu(const Ref<GameObject>& root, TableTennisMainNavigation& navigation);
void BuildIntro(const Ref<GameObject>& root, TableTennisMainNavigation& navigation);
void BuildDialogs(const Ref<GameObject>& root, TableTennisMainNavigation& navigation);
// The 3D stage behind the menus: the character in its environment, its camera following a leader
// that the orbit control turns, the interface background, the game view and the carbon panel.
Ref<CharacterDisplayView> BuildCharacterView(const Ref<GameObject>& root);

}  // namespace menu_scene
