#include "screens/UIStyledItem.h"

#include "screens/UITools.h"
#include "ui/Widget.h"

void UIStyledItem::StyleSet::Apply() const {
  for (const ItemStyleSetting& entry : setting) {
    if (entry.item) entry.item->SetStyle(entry.styleName);
    UITools::SetActive(entry.gameObject, !entry.hide);
  }
}

void UIStyledItem::SetStyle(const std::string& styleName) {
  if (styleName == styleId.styleName) return;
  styleId.styleName = styleName;
  ApplyStyle();
}

void UIStyledItem::ApplyStyle() {
  auto widget = GetComponent<ui::Widget>();
  if (!widget) return;
  if (const UIStyle::StyleClass* style = styleId.style()) style->ApplyTo(widget);
}

// Connected once and kept while hidden, so showing a screen again adds no handlers; a hidden item
// skips a style change and applies the current style when it is shown.
void UIStyledItem::OnEnable() {
  if (!styleChanged_.connected()) {
    styleChanged_ = UIStyle::onStyleChanged().Connect(engine::Ref<engine::Object>(this), [this] {
      if (isActiveAndEnabled()) ApplyStyle();
    });
  }
  ApplyStyle();
}

void UIStyleChangerButton::ApplyStyle() {
  if (currentStyle < 0 || currentStyle >= static_cast<int>(styleNames.size())) return;
  const std::string& name = styleNames[static_cast<size_t>(currentStyle)];
  UIStyle::ChangeStyle(name);
  UITools::ChangeText(label, name);
}

void UIStyleChangerButton::NextStyle() {
  if (styleNames.empty()) return;
  currentStyle = (currentStyle + 1) % static_cast<int>(styleNames.size());
}

void UIStyleChangerButton::OnClick() {
  NextStyle();
  ApplyStyle();
}
