#pragma once

#include <memory>
#include <string>

#include "engine/Texture2D.h"
#include "ui/UIAtlas.h"

namespace ui {

// The atlases whose pictures the screen painter draws sprites from, by name: a sprite naming an
// atlas kept here with a picture shows its region of that picture; any other sprite is drawn as
// its rectangle in colour. Kept for the run (an engine reset empties it).
class AtlasLibrary {
 public:
  struct Entry {
    std::shared_ptr<const UIAtlas> atlas;
    std::shared_ptr<const engine::Texture2D> picture;
  };
  // Keeps an atlas under its name with its picture, in place of one kept before.
  static void Set(std::shared_ptr<const UIAtlas> atlas, std::shared_ptr<const engine::Texture2D> picture);
  // Forgets the atlas of that name, only when it is still the one given.
  static void Remove(const std::string& name, const UIAtlas* atlas);
  // The entry of that name, or null.
  static const Entry* Find(const std::string& name);
};

}  // namespace ui
