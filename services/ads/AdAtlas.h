#pragma once

#include <optional>
#include <string>

#include "ui/UIAtlas.h"

// The sprite list of an atlas from a sprite sheet's text in the texture-packer hash form: its
// "frames" map each sprite's file name (".png" or ".tga" dropped) to its "frame" rectangle, and
// "spriteSourceSize" and "sourceSize" give its transparent borders as paddings. Logs
// "Imported <n> sprites"; none, with "Unable to parse Json file ", for a text that is not such
// JSON.
namespace ad_atlas {

std::optional<ui::UIAtlas> Parse(const std::string& text);

}  // namespace ad_atlas
