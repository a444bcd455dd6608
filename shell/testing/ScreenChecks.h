#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {
class OffscreenBackend;
class Transform;
}  // namespace engine

// What a player must be able to read on a drawn frame, checked on Mesa's off-screen frame.
namespace shell_testing {

struct Shot {
  std::vector<uint8_t> rgba;  // rows from the top
  int width = 0;
  int height = 0;
  // The pixel at a screen point (origin bottom left).
  engine::Color At(int x, int y) const;
};

// The frame drawn now, with or without the labels' text (the plates and panels under the text
// are drawn either way).
Shot Draw(engine::OffscreenBackend& backend, bool withText);
// Writes a shot as a PNG picture (for a look at a failure).
void Save(const Shot& shot, const std::string& path);
// "Root/Child/Widget".
std::string PathOf(const engine::Transform* transform);

// The faults of the screen as the last frame painted it, each a line naming the widget:
//  - a label hidden under an opaque widget painted after it, or partly under one of its own panel
//    (the one over the largest part of its text);
//  - a label whose colour the skin picked reads at less than 4.5:1 against what lies under its
//    text (the tenth percentile of the pixels of its text's box, on a frame without text);
//  - a visible widget (as far as its clip shows it) outside the window;
//  - two labels whose text overlaps, unless they stand on one spot (stacked on purpose);
//  - more than half of the frame in one flat colour.
// `underText` is the frame drawn without text, right after the frame the painter's labels are of.
std::vector<std::string> ReadabilityFaults(const Shot& underText);

// The labels under `screen` (every label painted without one), as far as their clip shows them,
// whose text runs out of the sprite they are drawn on (the nearest on an object above theirs), as
// the last frame painted them. A text centred off its sprite is a caption beside it, not in it.
std::vector<std::string> TextsOutOfTheirCards(const engine::Transform* screen);

// The sprites under `screen` (every visible one without it) that their clipping panel cuts across
// a way its scroll view does not move (so no scrolling shows them whole); a panel that cuts on
// purpose (`ui::Panel::cutsOnPurpose`, a spinner's window over its strip) excepted.
std::vector<std::string> CutAcrossTheirScroll(const engine::Transform* screen);

// The headers the scene's navigation shows beside its screens (picked with SetHeader): they stay
// up while the screens change beneath them, so what of a screen lies under one is lost to the
// player. A pop-up over a screen (a dialog, a screen pushed over it) is none of them.
std::vector<const engine::Transform*> ShownHeaders();

// The controls (widgets with a collider) and texts under `screen` (every one outside the headers
// when null) in a panel below a header's that stand under that header: under the bounds of what
// it draws, as the last frame painted it.
std::vector<std::string> UnderTheHeaders(const engine::Transform* screen,
                                         const std::vector<const engine::Transform*>& headers);

// The WCAG contrast of two colours.
float Contrast(engine::Color a, engine::Color b);

}  // namespace shell_testing
