/*
 * Keeps one style asset current and writes its named property lists onto widgets. Lookups go
 * through instance(), which loads the configured asset when none is held; ChangeStyle loads first
 * and raises the signal afterwards, so handlers already find the new asset. A sprite property
 * resolves its atlas in the asset that is current when it is applied, not in the one it was read
 * from. The from_json functions at the end fill the structures from JSON.
 */
#include "screens/UIStyle.h"

#include "core/config/ConfigBase.h"
#include "engine/Json.h"
#include "engine/JsonFields.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "engine/Transform.h"
#include "screens/UITools.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

// Holds the current asset in engine::Services, so an engine reset forgets it.
struct CurrentStyle {
  // Null before the first load and after one in which neither name was found.
  std::shared_ptr<UIStyle> asset;
  // The name tried last; it is set before the load, so it stays even when that load finds nothing.
  std::string name;
  engine::Signal<> changed;
};

CurrentStyle& Current() { return engine::Services::GetOrPut<CurrentStyle>(); }

}  // namespace

// Widgets other than sprites are left alone. An atlas name the current style lacks overwrites the
// sprite's atlas with an empty name instead of keeping the old one; the sprite name is set either
// way.
void UIStyle::SpriteValue::ApplyTo(const engine::Ref<ui::Widget>& widget) const {
  auto* sprite = dynamic_cast<ui::Sprite*>(widget.get());
  if (sprite == nullptr) return;
  // Held for the whole call, because the atlas pointer below refers into this asset.
  const auto style = instance();
  const std::string* atlas = style ? style->GetAtlas(atlasName) : nullptr;
  sprite->SetAtlas(atlas != nullptr ? *atlas : std::string());
  sprite->SetSpriteName(spriteName);
}

// The type decides which value fields count. Label properties pass over other widgets silently, so
// one class can serve several kinds of widget.
void UIStyle::StyleProperty::ApplyTo(const engine::Ref<ui::Widget>& widget) const {
  if (!widget) return;
  auto* label = dynamic_cast<ui::Label*>(widget.get());
  switch (type) {
    case PropertyType::Color: widget->SetColor(colorValue); break;
    case PropertyType::Sprite:
      if (spriteValue) spriteValue->ApplyTo(widget);
      break;
    case PropertyType::LabelEffect:
      if (label != nullptr) {
        label->effectStyle = effectTypeValue;
        label->effectDistance = vector2Value;
        label->effectColor = colorValue;
      }
      break;
    case PropertyType::UseGradient:
      if (label != nullptr) label->applyGradient = boolValue;
      break;
    case PropertyType::Size:
      // The casts drop the fraction: 120.7 by 40.2 becomes 120 by 40.
      widget->SetDimensions(static_cast<int>(vector2Value.x), static_cast<int>(vector2Value.y));
      break;
    case PropertyType::LocalPosition: widget->transform()->SetLocalPosition(vector3Value); break;
    // This switches the whole game object, while Enable below switches just the widget.
    case PropertyType::Active: UITools::SetActive(widget->gameObject(), boolValue); break;
    case PropertyType::Enable: widget->SetEnabled(boolValue); break;
    case PropertyType::Pivot: widget->SetPivot(pivot); break;
    case PropertyType::FontSlant: break;
  }
}

// When two properties set the same thing, the later one stays.
void UIStyle::StyleClass::ApplyTo(const engine::Ref<ui::Widget>& widget) const {
  for (const StyleProperty& property : properties) property.ApplyTo(widget);
}

// The property list is new, but each copied property points to the same SpriteValue: editing that
// object through the clone changes the original too, while assigning another pointer does not.
UIStyle::StyleClass UIStyle::StyleClass::Clone() const {
  StyleClass copy;
  copy.styleName = styleName;
  for (const StyleProperty& property : properties) copy.properties.push_back(property.Clone());
  return copy;
}

// Looked up on each call, so it follows a style change; -1 means either no asset or no such class.
int UIStyle::UIStyleId::index() const {
  const auto style = instance();
  return style ? style->GetStyleIndex(styleName) : -1;
}

// The result points into the asset's own list. Look it up again after a style change instead of
// keeping it.
const UIStyle::StyleClass* UIStyle::UIStyleId::style() const {
  const auto style = instance();
  return style ? style->GetStyle(styleName) : nullptr;
}

// Tries the given name, then the default one, and raises no signal. For a name without an asset,
// styleName() ends up as "UIStyle".
std::shared_ptr<UIStyle> UIStyle::Load(const std::string& name) {
  std::shared_ptr<UIStyle> loaded;
  if (!name.empty()) {
    Current().name = name;
    loaded = engine::Resources::Load<UIStyle>(name);
  }
  if (!loaded) {
    Current().name = kTypeName;
    loaded = engine::Resources::Load<UIStyle>(kTypeName);
  }
  // A failed load is stored as well: the previous asset is let go, and the next instance() call
  // tries again.
  Current().asset = loaded;
  return loaded;
}

// A missing or destroyed asset is replaced by the configured one, not by the name last passed to
// ChangeStyle, and onStyleChanged is not raised.
std::shared_ptr<UIStyle> UIStyle::instance() {
  const auto& asset = Current().asset;
  if (asset && engine::IsAlive(asset)) return asset;
  return Load(ConfigBase::instance().styleName);
}

// The signal is raised on each call, also when the name is unchanged or the default was loaded
// instead.
void UIStyle::ChangeStyle(const std::string& newStyleName) {
  Load(newStyleName);
  RaiseStyleChangedEvent();
}

void UIStyle::RaiseStyleChangedEvent() { Current().changed.Raise(); }

engine::Sink<> UIStyle::onStyleChanged() { return Current().changed.sink(); }

// Refers to the live string, which the next load overwrites; copy it to compare names across a
// change.
const std::string& UIStyle::styleName() { return Current().name; }

// Built once, on the first lookup, with pointers into the styles vector. Adding, removing or
// renaming classes after that would leave the map stale or its pointers dangling.
const std::map<std::string, const UIStyle::StyleClass*>& UIStyle::stylesMap() const {
  if (!mapBuilt_) {
    // An emplace on an existing key does nothing, which is what lets the first class of a name
    // win.
    for (const StyleClass& style : styles) stylesMap_.emplace(style.styleName, &style);
    mapBuilt_ = true;
  }
  return stylesMap_;
}

const UIStyle::StyleClass* UIStyle::GetStyle(const std::string& name) const {
  if (name.empty()) return nullptr;
  const auto& map = stylesMap();
  const auto it = map.find(name);
  return it == map.end() ? nullptr : it->second;
}

// Scanning from the front gives the first match, in agreement with the map.
int UIStyle::GetStyleIndex(const std::string& name) const {
  for (size_t i = 0; i < styles.size(); ++i) {
    if (styles[i].styleName == name) return static_cast<int>(i);
  }
  return -1;
}

// The pointer refers into the atlases list and lives no longer than that entry.
const std::string* UIStyle::GetAtlas(const std::string& atlasName) const {
  const int index = GetAtlasIndex(atlasName);
  return index < 0 ? nullptr : &atlases[static_cast<size_t>(index)].atlas;
}

int UIStyle::GetAtlasIndex(const std::string& atlasName) const {
  for (size_t i = 0; i < atlases.size(); ++i) {
    if (atlases[i].name == atlasName) return static_cast<int>(i);
  }
  return -1;
}

void from_json(const nlohmann::json& j, UIStyle::StyleProperty& property) {
  using P = UIStyle::StyleProperty;
  static const engine::json::Fields<P> fields =
      engine::json::Fields<P>()
          .Add("type", &P::type)
          .Add("colorValue", &P::colorValue)
          .Add("vector2Value", &P::vector2Value)
          .Add("vector3Value", &P::vector3Value)
          .Add("intValue", &P::intValue)
          .Add("floatValue", &P::floatValue)
          .Custom("spriteValue",
                  [](const nlohmann::json& v, P& p) {
                    static const engine::json::Fields<UIStyle::SpriteValue> spriteFields =
                        engine::json::Fields<UIStyle::SpriteValue>()
                            .Add("atlasName", &UIStyle::SpriteValue::atlasName)
                            .Add("spriteName", &UIStyle::SpriteValue::spriteName);
                    // A fresh object replaces the shared pointer, so properties that shared the
                    // former one are not written to.
                    auto value = std::make_shared<UIStyle::SpriteValue>();
                    spriteFields.Read(v, *value);
                    p.spriteValue = std::move(value);
                  })
          .Add("boolValue", &P::boolValue)
          .Add("effectTypeValue", &P::effectTypeValue)
          .Add("pivot", &P::pivot);
  fields.Read(j, property);
}

void from_json(const nlohmann::json& j, UIStyle::StyleClass& style) {
  using C = UIStyle::StyleClass;
  static const engine::json::Fields<C> fields =
      engine::json::Fields<C>().Add("styleName", &C::styleName).Add("properties", &C::properties);
  fields.Read(j, style);
}

void from_json(const nlohmann::json& j, UIStyle::NamedAtlas& atlas) {
  using A = UIStyle::NamedAtlas;
  static const engine::json::Fields<A> fields = engine::json::Fields<A>().Add("name", &A::name).Add("atlas", &A::atlas);
  fields.Read(j, atlas);
}

// Fills just the two lists; the name map follows on first lookup, so reading has to be finished
// before any lookup by name.
void from_json(const nlohmann::json& j, UIStyle& style) {
  static const engine::json::Fields<UIStyle> fields =
      engine::json::Fields<UIStyle>().Add("styles", &UIStyle::styles).Add("atlases", &UIStyle::atlases);
  fields.Read(j, style);
}
