#pragma once

#include <memory>

#include "engine/Texture2D.h"
#include "ui/Widget.h"

namespace ui {

// A widget showing a whole picture (a downloaded profile picture). Headless: it keeps the picture.
class UITexture : public Widget {
 public:
  using Picture = std::shared_ptr<const engine::Texture2D>;
  const Picture& mainTexture() const { return mainTexture_; }
  void SetMainTexture(Picture picture) { mainTexture_ = std::move(picture); }

 private:
  Picture mainTexture_;
};

}  // namespace ui
