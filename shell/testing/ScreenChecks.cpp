#include "shell/testing/ScreenChecks.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/display/DisplayBackend.h"
#include "engine/display/OffscreenBackend.h"
#include "engine/math/Vector2.h"
#include "progression/economy/HeaderControl.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "ui/CanvasScaler.h"
#include "ui/ColorMarkup.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScreenPainter.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/UISkin.h"
#include "ui/UITexture.h"
#include "ui/Widget.h"

namespace shell_testing {
namespace {

// The part of a rectangle its nearest clipping panel shows (the whole without one).
engine::Rect Shown(const ui::Widget& widget, engine::Rect rect) {
  const engine::Ref<ui::Panel> clip = ui::Panel::FindClipping(widget.transform().get());
  if (!clip) return rect;
  const auto c = clip->worldCorners();
  const engine::Rect area = ui::CanvasScaler::ToScreen({c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y});
  const float x0 = std::max(rect.x, area.x), y0 = std::max(rect.y, area.y);
  const float x1 = std::min(rect.xMax(), area.xMax()), y1 = std::min(rect.yMax(), area.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The panel a widget is drawn in: the nearest one at or above it (null without one). A widget of
// another panel drawn over a label is a layer above it (a dialog over its screen); one of the
// label's own panel drawn over it hides it by mistake.
const ui::Panel* PanelOf(const engine::Transform* t) {
  for (; t != nullptr; t = t->parent().get()) {
    if (const auto panel = t->GetComponent<ui::Panel>()) return panel.get();
  }
  return nullptr;
}

bool Shows(const ui::Sprite* sprite) {
  return sprite != nullptr && sprite->isVisible() && sprite->width() > 0 && sprite->height() > 0;
}

// The card a label is drawn on: the nearest sprite on an object above the label's own; else,
// at the nearest object above with a sprite on a child beside the label's branch, that sprite
// when it is the only one there (a bubble's body beside its texts, not one of many marks), is
// painted under the label and holds the text's middle.
const ui::Sprite* CardOf(const ui::Label& label, engine::Vector2 middle) {
  for (const engine::Transform* t = label.transform()->parent().get(); t != nullptr; t = t->parent().get()) {
    const auto sprite = t->GetComponent<ui::Sprite>();
    if (Shows(sprite.get())) return sprite.get();
  }
  const engine::Transform* branch = label.transform().get();
  for (const engine::Transform* t = branch->parent().get(); t != nullptr; branch = t, t = t->parent().get()) {
    const ui::Sprite* body = nullptr;
    int sprites = 0;
    for (int i = 0; i < t->childCount(); ++i) {
      const engine::Transform* child = t->GetChild(i).get();
      if (child == branch) continue;
      const auto sprite = child->GetComponent<ui::Sprite>();
      if (!Shows(sprite.get())) continue;
      ++sprites;
      body = sprite.get();
    }
    if (sprites > 1) return nullptr;
    if (sprites == 1) {
      if (PanelOf(body->transform().get()) != PanelOf(label.transform().get()) || body->depth() >= label.depth()) {
        return nullptr;
      }
      const engine::Rect c = ui::ScreenPainter::ScreenRectOf(*body);
      const bool holds = middle.x >= c.x && middle.x <= c.xMax() && middle.y >= c.y && middle.y <= c.yMax();
      return holds ? body : nullptr;
    }
    if (t->GetComponent<ui::Panel>()) break;  // not beyond the label's own panel
  }
  return nullptr;
}

bool Under(const engine::Transform* t, const engine::Transform* root) {
  if (root == nullptr) return true;
  for (; t != nullptr; t = t->parent().get()) {
    if (t == root) return true;
  }
  return false;
}

std::string Describe(engine::Rect r) {
  std::ostringstream out;
  out << "(" << std::lround(r.x) << ", " << std::lround(r.y) << ", " << std::lround(r.width) << "x"
      << std::lround(r.height) << ")";
  return out.str();
}

}  // namespace

engine::Color Shot::At(int x, int y) const {
  const int row = height - 1 - y;
  if (x < 0 || row < 0 || x >= width || row >= height) return {};
  const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1.0f};
}

Shot Draw(engine::OffscreenBackend& backend, bool withText) {
  ui::ScreenPainter::SetTextShown(withText);
  backend.Present();
  ui::ScreenPainter::SetTextShown(true);
  return {backend.Pixels(), backend.frameWidth(), backend.frameHeight()};
}

void Save(const Shot& shot, const std::string& path) {
  const engine::Texture2D picture(shot.width, shot.height, shot.rgba);
  if (const auto png = picture.EncodeToPNG()) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
  }
}

std::string PathOf(const engine::Transform* transform) {
  std::string path;
  for (const engine::Transform* t = transform; t != nullptr; t = t->parent().get()) {
    path = t->gameObject()->name() + (path.empty() ? "" : "/") + path;
  }
  return path;
}

std::vector<std::string> TextsOutOfTheirCards(const engine::Transform* screen) {
  std::vector<std::string> faults;
  constexpr float kSlack = 2.0f;
  for (const ui::ScreenPainter::PaintedLabel& p : ui::ScreenPainter::lastLabels()) {
    if (p.coveredBy != nullptr || !Under(p.label->transform().get(), screen)) continue;
    const engine::Rect box = Shown(*p.label, p.text);
    if (box.width < 1.0f || box.height < 1.0f) continue;
    const float cx = box.x + box.width * 0.5f, cy = box.y + box.height * 0.5f;
    const ui::Sprite* card = CardOf(*p.label, {cx, cy});
    if (card == nullptr) continue;
    const engine::Rect c = ui::ScreenPainter::ScreenRectOf(*card);
    // A text centred off its card is a caption beside it (a name under a flag): the overlap and
    // window checks hold for it.
    if (cx < c.x || cx > c.xMax() || cy < c.y || cy > c.yMax()) continue;
    if (box.x < c.x - kSlack || box.y < c.y - kSlack || box.xMax() > c.xMax() + kSlack ||
        box.yMax() > c.yMax() + kSlack) {
      faults.push_back("label " + PathOf(p.label->transform().get()) + " \"" + p.label->processedText() +
                       "\" runs out of " + PathOf(card->transform().get()) + " " + Describe(c) + " at " +
                       Describe(box));
    }
  }
  return faults;
}

std::vector<std::string> CutAcrossTheirScroll(const engine::Transform* screen) {
  std::vector<std::string> faults;
  constexpr float kSlack = 1.5f;
  for (const ui::Widget* widget : ui::Widget::all()) {
    if (!widget->isVisible() || widget->width() == 0 || widget->height() == 0) continue;
    if (dynamic_cast<const ui::Sprite*>(widget) == nullptr || ui::Panel::InWorld(widget->transform().get()) ||
        !Under(widget->transform().get(), screen)) {
      continue;
    }
    const engine::Ref<ui::Panel> clip = ui::Panel::FindClipping(widget->transform().get());
    // A window (a slot machine's over its spinning strip and trail) cuts on purpose.
    if (!clip || clip->cutsOnPurpose) continue;
    const auto scroll = clip->gameObject()->GetComponent<ui::ScrollView>();
    const auto c = clip->worldCorners();
    const engine::Rect area = ui::CanvasScaler::ToScreen({c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y});
    const engine::Rect r = ui::ScreenPainter::ScreenRectOf(*widget);
    const bool cutX =
        (r.x < area.x - kSlack && r.xMax() > area.x) || (r.xMax() > area.xMax() + kSlack && r.x < area.xMax());
    const bool cutY =
        (r.y < area.y - kSlack && r.yMax() > area.y) || (r.yMax() > area.yMax() + kSlack && r.y < area.yMax());
    const bool inX = r.xMax() > area.x && r.x < area.xMax();
    const bool inY = r.yMax() > area.y && r.y < area.yMax();
    if (!inX || !inY) continue;  // scrolled out of sight
    if ((cutX && !(scroll && scroll->canMoveHorizontally())) || (cutY && !(scroll && scroll->canMoveVertically()))) {
      faults.push_back("widget " + PathOf(widget->transform().get()) + " at " + Describe(r) + " is cut by " +
                       PathOf(clip->transform().get()) + " " + Describe(area) + " where it does not scroll");
    }
  }
  return faults;
}

std::vector<const engine::Transform*> ShownHeaders() {
  std::vector<const engine::Transform*> headers;
  const auto navigation = TableTennisMainNavigation::instance();
  if (!navigation) return headers;
  if (navigation->header && navigation->header->gameObject()->activeInHierarchy()) {
    headers.push_back(navigation->header->transform().get());
  }
  if (navigation->headerDiamonds && navigation->headerDiamonds->activeInHierarchy()) {
    headers.push_back(navigation->headerDiamonds->transform().get());
  }
  return headers;
}

std::vector<std::string> UnderTheHeaders(const engine::Transform* screen,
                                         const std::vector<const engine::Transform*>& headers) {
  std::vector<std::string> faults;
  const auto& painted = ui::ScreenPainter::lastLabels();
  // What a widget shows of itself: a label its text, anything else its rectangle inside its clip.
  auto shownRect = [&](const ui::Widget& widget) -> engine::Rect {
    if (const auto* label = dynamic_cast<const ui::Label*>(&widget)) {
      for (const ui::ScreenPainter::PaintedLabel& p : painted) {
        if (p.label == label && ui::ColorMarkup::Strip(label->text()).find_first_not_of(" \t\n") != std::string::npos) {
          return Shown(*label, p.text);
        }
      }
      return {};
    }
    return Shown(widget, ui::ScreenPainter::ScreenRectOf(widget));
  };
  auto drawn = [](const ui::Widget& widget) {
    return widget.isVisible() && widget.width() > 0 && widget.height() > 0 &&
           !ui::Panel::InWorld(widget.transform().get()) &&
           (dynamic_cast<const ui::Sprite*>(&widget) != nullptr || dynamic_cast<const ui::Label*>(&widget) != nullptr);
  };
  for (const engine::Transform* header : headers) {
    const ui::Panel* headerPanel = PanelOf(header);
    // The strip the header draws over: the bounds of its widgets.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const ui::Widget* widget : ui::Widget::all()) {
      if (!drawn(*widget) || !Under(widget->transform().get(), header)) continue;
      const engine::Rect r = shownRect(*widget);
      if (r.width < 1.0f || r.height < 1.0f) continue;
      x0 = std::min(x0, r.x), y0 = std::min(y0, r.y), x1 = std::max(x1, r.xMax()), y1 = std::max(y1, r.yMax());
    }
    if (x1 <= x0 || y1 <= y0) continue;
    const engine::Rect strip{x0, y0, x1 - x0, y1 - y0};
    constexpr float kSlack = 2.0f;
    for (const ui::Widget* widget : ui::Widget::all()) {
      if (!drawn(*widget) || !Under(widget->transform().get(), screen)) continue;
      const engine::Transform* t = widget->transform().get();
      if (std::any_of(headers.begin(), headers.end(), [&](const engine::Transform* h) { return Under(t, h); })) {
        continue;
      }
      // Only what the header stands over: a layer above it (a dialog) is over the header too.
      const ui::Panel* panel = PanelOf(t);
      if (headerPanel != nullptr && panel != nullptr && panel->depth() >= headerPanel->depth()) continue;
      const bool isLabel = dynamic_cast<const ui::Label*>(widget) != nullptr;
      if (!isLabel && !widget->gameObject()->GetComponent<ui::Collider>()) continue;
      const engine::Rect r = shownRect(*widget);
      if (r.width < 1.0f || r.height < 1.0f) continue;
      const float ix = std::min(r.xMax(), strip.xMax()) - std::max(r.x, strip.x);
      const float iy = std::min(r.yMax(), strip.yMax()) - std::max(r.y, strip.y);
      if (ix <= kSlack || iy <= kSlack) continue;
      std::string what =
          isLabel ? "label " + PathOf(t) + " \"" + static_cast<const ui::Label*>(widget)->processedText() + "\""
                  : "control " + PathOf(t);
      faults.push_back(what + " at " + Describe(r) + " stands under the header " + PathOf(header) + " " +
                       Describe(strip));
    }
  }
  return faults;
}

float Contrast(engine::Color a, engine::Color b) { return ui::UISkin::Contrast(a, b); }

std::vector<std::string> ReadabilityFaults(const Shot& shot) {
  std::vector<std::string> faults;
  const float w = static_cast<float>(shot.width), h = static_cast<float>(shot.height);
  const auto& painted = ui::ScreenPainter::lastLabels();
  struct Text {
    const ui::Label* label;
    engine::Rect box;
  };
  std::vector<Text> texts;
  for (const ui::ScreenPainter::PaintedLabel& p : painted) {
    const engine::Rect box = Shown(*p.label, p.text);
    if (box.width < 1.0f || box.height < 1.0f ||
        ui::ColorMarkup::Strip(p.label->text()).find_first_not_of(" \t\n") == std::string::npos) {
      continue;
    }
    if (p.coveredBy != nullptr) {
      // Under a layer above it (a dialog over a screen) it is not shown; under a widget of its own
      // panel it is lost.
      if (PanelOf(p.coveredBy->transform().get()) == PanelOf(p.label->transform().get())) {
        faults.push_back("label " + PathOf(p.label->transform().get()) + " \"" + p.label->processedText() +
                         "\" is hidden under " + PathOf(p.coveredBy->transform().get()));
      }
      continue;
    }
    if (p.ownPanelOverlap != nullptr) {
      // Partly under a widget of its own panel (a flag over a name), wherever it lies and whatever
      // else lies over the text: letters are lost. The box's leading may touch it.
      const engine::Rect r = Shown(*p.ownPanelOverlap, ui::ScreenPainter::ScreenRectOf(*p.ownPanelOverlap));
      const float ix = std::min(r.xMax(), box.xMax()) - std::max(r.x, box.x);
      const float iy = std::min(r.yMax(), box.yMax()) - std::max(r.y, box.y);
      if (ix > 2.0f && iy > 0.15f * box.height) {
        faults.push_back("label " + PathOf(p.label->transform().get()) + " \"" + p.label->processedText() +
                         "\" runs under " + PathOf(p.ownPanelOverlap->transform().get()) + " at " + Describe(box));
      }
    }
    // Partly under a layer above it (a pop-up over a screen's title): what shows is that layer's.
    if (p.overlappedBy != nullptr &&
        PanelOf(p.overlappedBy->transform().get()) != PanelOf(p.label->transform().get())) {
      continue;
    }
    texts.push_back({p.label, box});
    if (p.ownColor) continue;
    // The contrast against each pixel under the text; the tenth percentile must read.
    std::vector<float> contrasts;
    const int x0 = std::max(0, static_cast<int>(box.x)), x1 = std::min(shot.width, static_cast<int>(box.xMax()));
    const int y0 = std::max(0, static_cast<int>(box.y)), y1 = std::min(shot.height, static_cast<int>(box.yMax()));
    const int step = std::max(1, (x1 - x0) * (y1 - y0) / 20000);
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (n++ % step != 0) continue;
        contrasts.push_back(Contrast(p.color, shot.At(x, y)));
      }
    }
    if (contrasts.empty()) continue;
    const engine::Color middle = shot.At(static_cast<int>(box.x + box.width * 0.5f), static_cast<int>(box.y + 2));
    std::nth_element(contrasts.begin(), contrasts.begin() + static_cast<long>(contrasts.size() / 10), contrasts.end());
    const float low = contrasts[contrasts.size() / 10];
    if (low < 4.5f) {
      std::ostringstream out;
      out << "label " << PathOf(p.label->transform().get()) << " \"" << p.label->processedText() << "\" reads at "
          << low << ":1 " << Describe(box) << " text " << engine::ColorUtility::ToHtmlStringRGB(p.color) << " under "
          << engine::ColorUtility::ToHtmlStringRGB(middle) << (p.plate ? " on a plate" : "");
      faults.push_back(out.str());
    }
  }
  // Inside the window.
  constexpr float kSlack = 1.5f;
  for (const ui::Widget* widget : ui::Widget::all()) {
    if (!widget->isVisible() || ui::Panel::InWorld(widget->transform().get())) continue;
    if (widget->width() == 0 || widget->height() == 0) continue;
    // Only what the painter draws at its rectangle: sprites, pictures and labels.
    const auto* texture = dynamic_cast<const ui::UITexture*>(widget);
    if (dynamic_cast<const ui::Sprite*>(widget) == nullptr && dynamic_cast<const ui::Label*>(widget) == nullptr &&
        (texture == nullptr || !texture->mainTexture())) {
      continue;
    }
    engine::Rect rect = ui::ScreenPainter::ScreenRectOf(*widget);
    // A label's own box is its text.
    if (const auto* label = dynamic_cast<const ui::Label*>(widget)) {
      const auto it = std::find_if(texts.begin(), texts.end(), [&](const Text& t) { return t.label == label; });
      if (it == texts.end()) continue;
      rect = it->box;
    } else {
      rect = Shown(*widget, rect);
    }
    if (rect.width <= 0.0f || rect.height <= 0.0f) continue;
    if (rect.x < -kSlack || rect.y < -kSlack || rect.xMax() > w + kSlack || rect.yMax() > h + kSlack) {
      faults.push_back("widget " + PathOf(widget->transform().get()) + " lies outside the window at " + Describe(rect));
    }
  }
  // Labels apart.
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const engine::Rect& a = texts[i].box;
      const engine::Rect& b = texts[j].box;
      // Glyphs fill the middle of each line's box: the boxes may touch by their leading.
      const float ix = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
      const float iy = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
      const float lead = 0.15f * std::min(a.height, b.height);
      if (ix <= 2.0f || iy <= lead) continue;
      const float dx = (a.x + a.width * 0.5f) - (b.x + b.width * 0.5f);
      const float dy = (a.y + a.height * 0.5f) - (b.y + b.height * 0.5f);
      if (std::abs(dx) < 3.0f && std::abs(dy) < 3.0f) continue;  // stacked on one spot on purpose
      faults.push_back("labels " + PathOf(texts[i].label->transform().get()) + " \"" + texts[i].label->processedText() +
                       "\" and " + PathOf(texts[j].label->transform().get()) + " \"" + texts[j].label->processedText() +
                       "\" overlap");
    }
  }
  // Not one flat colour.
  std::unordered_map<uint32_t, int> counts;
  int most = 0;
  for (size_t i = 0; i + 3 < shot.rgba.size(); i += 4) {
    const uint32_t key = (uint32_t{shot.rgba[i]} << 16) | (uint32_t{shot.rgba[i + 1]} << 8) | shot.rgba[i + 2];
    most = std::max(most, ++counts[key]);
  }
  if (most * 2 > shot.width * shot.height) {
    faults.push_back("the screen is " + std::to_string(100 * most / (shot.width * shot.height)) + "% one flat colour");
  }
  return faults;
}

}  // namespace shell_testing
