#include "core/Zb.h"

#include <cctype>

#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

void Zb::SetFill(engine::Ref<ui::Sprite> sprite, float fill) {
  if (sprite) sprite->SetFillAmount(fill);
}

void Zb::SetColor(engine::Ref<ui::Widget> widget, engine::Color color) {
  if (widget) widget->SetColor(color);
}

void Zb::SetSprite(engine::Ref<ui::Sprite> sprite, const std::string& name) {
  if (sprite) sprite->SetSpriteName(name);
}

void Zb::ChangeText(engine::Ref<ui::Label> label, const std::string& text) {
  if (label) label->AssignText(text);
}

void Zb::ChangeText(engine::Ref<ui::Label> label, int value) { ChangeText(label, std::to_string(value)); }

void Zb::ChangeText(engine::Ref<ui::Label> label, std::optional<int> value) {
  ChangeText(label, value ? std::to_string(*value) : std::string("0"));
}

void Zb::SetPosition(engine::Ref<engine::Transform> transform, engine::Vector3 position) {
  if (transform) transform->SetPosition(position);
}

void Zb::SetLocalScale(engine::Ref<engine::Transform> transform, engine::Vector3 scale) {
  if (transform) transform->SetLocalScale(scale);
}

void Zb::SetLocalScale(engine::Ref<engine::Transform> transform, float scale) {
  SetLocalScale(transform, engine::Vector3(scale, scale, scale));
}

void Zb::SetActive(engine::Ref<engine::GameObject> go, bool active) {
  if (go) go->SetActive(active);
}

void Zb::SetActive(engine::Ref<engine::Transform> transform, bool active) {
  if (transform) SetActive(transform->gameObject(), active);
}

void Zb::SetActive(engine::Ref<engine::Component> component, bool active) {
  if (component) SetActive(component->gameObject(), active);
}

void Zb::DestroyImmediate(engine::Ref<engine::GameObject> go) {
  if (go) engine::Object::DestroyImmediate(go);
}

bool Zb::HasText(const std::string* text) {
  if (text == nullptr) return false;
  for (unsigned char c : *text) {
    if (!std::isspace(c)) return true;
  }
  return false;
}

int Zb::WrappedIndex(int index, int count) {
  if (count == 0) return index;
  const int wrapped = index % count;
  return wrapped < 0 ? wrapped + count : wrapped;
}

engine::Routine Zb::Wait(float seconds) {
  float total = 0.0f;
  while (total < seconds) {
    co_await engine::NextFrame{};
    total += engine::Time::deltaTime();
  }
}

bool Zb::UpdateEnumerator(engine::Routine& slot) {
  if (!slot) return false;
  if (slot.MoveNext()) return true;
  slot = engine::Routine();
  return false;
}

void DestroyUtil::KeepAcrossScenes(engine::Ref<engine::GameObject> go) {
  if (!go) return;
  engine::Object::DontDestroyOnLoad(go);
  allObjects.push_back(go);
}
