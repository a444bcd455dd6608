#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Routine;
class Transform;
class AudioListener;
}  // namespace engine

namespace ui {
class Widget;
class Sprite;
class Label;
}  // namespace ui

// Null-tolerant setters for widgets and scene objects, and small list helpers. Every setter does
// nothing when its target is missing or destroyed.
class Zb {
 public:
  static void SetFill(engine::Ref<ui::Sprite> sprite, float fill);
  static void SetColor(engine::Ref<ui::Widget> widget, engine::Color color);
  static void SetSprite(engine::Ref<ui::Sprite> sprite, const std::string& name);
  static void ChangeText(engine::Ref<ui::Label> label, const std::string& text);
  static void ChangeText(engine::Ref<ui::Label> label, int value);
  // "0" when there is no value.
  static void ChangeText(engine::Ref<ui::Label> label, std::optional<int> value);

  static void SetPosition(engine::Ref<engine::Transform> transform, engine::Vector3 position);
  static void SetLocalScale(engine::Ref<engine::Transform> transform, engine::Vector3 scale);
  static void SetLocalScale(engine::Ref<engine::Transform> transform, float scale);

  static void SetActive(engine::Ref<engine::GameObject> go, bool active);
  static void Show(engine::Ref<engine::GameObject> go) { SetActive(go, true); }
  static void Hide(engine::Ref<engine::GameObject> go) { SetActive(go, false); }
  static void SetActive(engine::Ref<engine::Transform> transform, bool active);
  static void Show(engine::Ref<engine::Transform> transform) { SetActive(transform, true); }
  static void Hide(engine::Ref<engine::Transform> transform) { SetActive(transform, false); }
  static void SetActive(engine::Ref<engine::Component> component, bool active);
  static void Show(engine::Ref<engine::Component> component) { SetActive(component, true); }
  static void Hide(engine::Ref<engine::Component> component) { SetActive(component, false); }
  template <class T>
  static void SetActive(const std::vector<engine::Ref<T>>* list, bool active) {
    if (list == nullptr) return;
    for (const auto& item : *list) SetActive(item, active);
  }
  template <class T>
  static void Show(const std::vector<engine::Ref<T>>* list) {
    SetActive(list, true);
  }
  template <class T>
  static void Hide(const std::vector<engine::Ref<T>>* list) {
    SetActive(list, false);
  }
  static void DestroyImmediate(engine::Ref<engine::GameObject> go);

  // False for empty or white-space-only texts.
  static bool HasText(const std::string* text);
  static bool HasText(const std::string& text) { return HasText(&text); }
  static int Value(std::optional<int> value, int def) { return value.value_or(def); }

  template <class T>
  static int Len(const std::vector<T>* list) {
    return list == nullptr ? 0 : static_cast<int>(list->size());
  }
  // The first element, or the type's default for a missing or empty list.
  template <class T>
  static T FirstOrNull(const std::vector<T>* list) {
    return list == nullptr || list->empty() ? T{} : list->front();
  }
  template <class T>
  static T Last(const std::vector<T>* list) {
    return list == nullptr || list->empty() ? T{} : list->back();
  }
  template <class T>
  static void RemoveLast(std::vector<T>* list) {
    if (list != nullptr && !list->empty()) list->pop_back();
  }
  template <class T>
  static T Get(const std::vector<T>* list, int index, T def) {
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->size())) return def;
    return (*list)[static_cast<size_t>(index)];
  }
  // index modulo count in 0..count-1; the index unchanged when count is 0.
  static int WrappedIndex(int index, int count);
  template <class T>
  static int WrappedIndex(int index, const std::vector<T>* list) {
    return list == nullptr ? index : WrappedIndex(index, static_cast<int>(list->size()));
  }

  // A routine that ends once the scaled frame time it has added up reaches `seconds`.
  static engine::Routine Wait(float seconds);
  // Steps a routine by hand: true while it has more steps; once it has ended the slot is
  // emptied and the answer is false (also for an empty slot).
  static bool UpdateEnumerator(engine::Routine& slot);
};

// Marks scene objects to persist across scene loads.
class DestroyUtil {
 public:
  static inline std::vector<engine::Ref<engine::GameObject>> allObjects;
  static void KeepAcrossScenes(engine::Ref<engine::GameObject> go);
};
