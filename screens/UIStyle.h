#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "engine/Signal.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "ui/Label.h"
#include "ui/Widget.h"

// The switchable look of the screens: named style classes, each a list of property changes, and
// named sprite atlases. The asset in force is the one the configuration's styleName names, else
// "UIStyle"; changing it restyles every enabled UIStyledItem at once.
class UIStyle : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "UIStyle";

  struct SpriteValue {
    std::string atlasName;
    std::string spriteName;
    // On a sprite widget: the current style's atlas of that name (none when absent) and the sprite.
    void ApplyTo(const engine::Ref<ui::Widget>& widget) const;
  };

  struct StyleProperty {
    enum class PropertyType {
      Color = 0,
      Sprite = 1,
      LabelEffect = 2,
      UseGradient = 3,
      Size = 4,
      LocalPosition = 5,
      Active = 6,
      Enable = 7,
      Pivot = 8,
      FontSlant = 9
    };
    PropertyType type = PropertyType::Color;
    engine::Color colorValue = engine::Color(1, 1, 1, 1);
    engine::Vector2 vector2Value;
    engine::Vector3 vector3Value;
    int intValue = 0;
    float floatValue = 0.0f;
    // Shared with the clones of this property.
    std::shared_ptr<SpriteValue> spriteValue = std::make_shared<SpriteValue>();
    bool boolValue = false;
    ui::Label::Effect effectTypeValue = ui::Label::Effect::None;
    ui::Pivot pivot = ui::Pivot::TopLeft;

    void ApplyTo(const engine::Ref<ui::Widget>& widget) const;
    StyleProperty Clone() const { return *this; }
  };

  struct StyleClass {
    std::string styleName;
    std::vector<StyleProperty> properties;
    // Every property, in list order.
    void ApplyTo(const engine::Ref<ui::Widget>& widget) const;
    StyleClass Clone() const;
  };

  // A style named on an item; its index and class are looked up in the current asset.
  struct UIStyleId {
    std::string styleName;
    int index() const;
    const StyleClass* style() const;
  };

  struct NamedAtlas {
    std::string name;
    // The toolkit's atlas, by its name.
    std::string atlas;
  };

  // Raised after the global style changed. Kept in engine::Services with the current asset: an
  // engine reset drops it with its handlers.
  static engine::Sink<> onStyleChanged();
  // The resource name the current asset was loaded from (empty before the first load).
  static const std::string& styleName();

  std::vector<StyleClass> styles;
  std::vector<NamedAtlas> atlases;

  // The current style asset, loaded on first use; null when neither asset exists.
  static std::shared_ptr<UIStyle> instance();
  // Loads the asset of that name (else "UIStyle"), makes it current and raises onStyleChanged.
  static void ChangeStyle(const std::string& newStyleName);

  // Name to class; the first class of a name wins.
  const std::map<std::string, const StyleClass*>& stylesMap() const;
  const StyleClass* GetStyle(const std::string& name) const;
  int GetStyleIndex(const std::string& name) const;
  // The atlas name of the first named atlas with that name; null when none.
  const std::string* GetAtlas(const std::string& atlasName) const;
  int GetAtlasIndex(const std::string& atlasName) const;

 private:
  friend struct ScreenEventsForTests;
  static void RaiseStyleChangedEvent();
  static std::shared_ptr<UIStyle> Load(const std::string& name);
  mutable std::map<std::string, const StyleClass*> stylesMap_;
  mutable bool mapBuilt_ = false;
};

void from_json(const nlohmann::json& j, UIStyle::StyleProperty& property);
void from_json(const nlohmann::json& j, UIStyle::StyleClass& style);
void from_json(const nlohmann::json& j, UIStyle::NamedAtlas& atlas);
void from_json(const nlohmann::json& j, UIStyle& style);
