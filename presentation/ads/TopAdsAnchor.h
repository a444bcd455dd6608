#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace ui {
class Widget;
}

// Moves a screen's widget down by the height of a top ad banner: once at start and again after
// every screen resize or navigation layer change, disabled in between. The banner is `adHeight`
// screen pixels, twice that on screens whose larger side has at least `screenDimensionFor2x`
// pixels; it is turned into UI units by the UI's virtual height over the screen's height.
// The widget's vertical anchors are kept here: `topOffset` and `bottomOffset` are its top and
// bottom edges' offsets from where they were authored, in UI units.
class TopAdsAnchor : public engine::Component {
 public:
  static constexpr const char* kTypeName = "TopAdsAnchor";

  float adHeight = 60;
  float screenDimensionFor2x = 800;
  bool onlyIncludeTopAnchor = false;
  float usedAdHeight = 0;
  // The UI's virtual screen height (the menus are laid out on 1080).
  float rootHeight = 1080;
  bool started = false;
  int maxCount = 0;
  int topOffset = 0;
  int bottomOffset = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Place();
  void ScreenSizeChanged();

 private:
  void ApplyAnchors();

  engine::Ref<ui::Widget> mWidget;
  engine::ScopedConnection resized_;
  engine::ScopedConnection layerChanged_;
  float authoredY_ = 0;
  int authoredHeight_ = 0;
};
