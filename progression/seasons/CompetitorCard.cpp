/*
 * Builds a competitor's card from code and fills it with one line per displayed skill. Build
 * registers the line template and places the fixed parts; Init may then run again and again,
 * reusing the lines held in stats and instantiating more only when the skill list outgrows them.
 * Each line gets its value, a bar for the fraction and a colour from comparing both providers, and
 * is then stacked below the panel.
 */
#include "progression/seasons/CompetitorCard.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "progression/seasons/SkillDifferenceDisplay.h"
#include "progression/seasons/StatsLabel.h"
#include "screens/UITools.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

namespace {

// The template for one skill line. The sprite on the root is fully transparent and draws nothing
// visible; it gives the line the 420 by 50 size that Init reads back when it stacks the lines.
void BuildLine(engine::Ref<engine::GameObject> root) {
  auto line = root->AddComponent<StatsLabel>();
  auto back = root->AddComponent<ui::Sprite>();
  back->SetAtlas("UI");
  back->SetSpriteName("white");
  back->SetDimensions(420, 50);
  back->SetAlpha(0.0f);
  line->nameLabel = UITools::Child(root, "Name", {-120, 0, 0})->AddComponent<ui::Label>();
  line->nameLabel->SetDimensions(180, 44);
  line->valueLabel = UITools::Child(root, "Value", {20, 0, 0})->AddComponent<ui::Label>();
  line->valueLabel->SetDimensions(60, 44);
  auto bar = UITools::Child(root, "Bar", {140, 0, 0});
  line->skillProgress = bar->AddComponent<BarSliderControl>();
  auto fill = bar->AddComponent<ui::Sprite>();
  fill->SetAtlas("UI");
  fill->SetSpriteName("white");
  fill->SetDimensions(150, 20);
  // The bar's control and its fill sprite sit on the same object, and UpdateSlider works through
  // this reference.
  line->skillProgress->slider = fill;
}

}  // namespace

engine::Ref<CompetitorCard> CompetitorCard::Build(const engine::Ref<engine::GameObject>& parent,
                                                  const std::string& name, engine::Vector3 position) {
  // Init instantiates lines by this template name, so the registration has to come before the
  // first Init.
  engine::Templates::Register(kLineTemplate, &BuildLine);
  auto go = UITools::Child(parent, name, position);
  auto card = go->AddComponent<CompetitorCard>();
  card->nameLabel = UITools::Child(go, "Name", {0, 250, 0})->AddComponent<ui::Label>();
  card->nameLabel->SetDimensions(420, 60);
  card->flagSprite = UITools::Child(go, "Flag", {0, 170, 0})->AddComponent<ui::Sprite>();
  card->flagSprite->SetAtlas("UI");
  card->flagSprite->SetSpriteName("flag");
  card->flagSprite->SetDimensions(120, 80);
  auto panel = UITools::Child(go, "Panel", {0, 120, 0})->AddComponent<ui::Sprite>();
  panel->SetAtlas("UI");
  panel->SetSpriteName("white");
  // The width of 440 is the line width of 420 plus the default paddingx of 10 on both sides.
  panel->SetDimensions(440, 20);
  panel->SetAlpha(0.2f);
  card->widgetPanel = panel;
  return card;
}

void CompetitorCard::Init(const std::string& name, int flag, const SkillProvider& skillProvider,
                          const SkillProvider& opponentSkillProvider) {
  UITools::ChangeText(nameLabel, name);
  if (flagSprite) GameConstants::instance().SetFlag(flagSprite, flag);
  // The panel's bottom-left corner, in the card's space.
  engine::Vector3 corner{};
  if (widgetPanel) {
    // Steps back from the pivot to the corner. If the pivot offset is 0.5 on both axes, the panel
    // at (0, 120) sized 440 by 20 gives (-220, 110). Without a panel the column starts at the
    // card's origin.
    const engine::Vector2 pivot = ui::PivotOffset(widgetPanel->pivot());
    const engine::Vector3 at = widgetPanel->transform()->localPosition();
    corner = {at.x - pivot.x * static_cast<float>(widgetPanel->width()),
              at.y - pivot.y * static_cast<float>(widgetPanel->height()), 0.0f};
  }
  // Hides every line first, so that lines left from an earlier, longer skill list stay hidden; the
  // loop shows again those it fills.
  for (const engine::Ref<StatsLabel>& line : stats) UITools::SetActive(line, false);
  // The order and number of lines follow this side's list; the opponent is asked only for values
  // of the same types.
  const std::vector<SkillProvider::SkillType>& skills = skillProvider.displaySkills();
  for (size_t i = 0; i < skills.size(); ++i) {
    if (i >= stats.size()) {
      const engine::Ref<engine::GameObject> go = engine::Templates::Instantiate(kLineTemplate, transform());
      if (!go) return;
      stats.push_back(go->GetComponent<StatsLabel>());
    }
    // Taken after the push_back above, which may move the vector's elements and would leave an
    // earlier reference dangling.
    const engine::Ref<StatsLabel>& line = stats[i];
    const SkillProvider::SkillType type = skills[i];
    UITools::ChangeText(line->nameLabel, std::string(SkillDifferenceDisplay::SkillName(type)) + ": ");
    const float v = skillProvider.GetSkillValue(type);
    // The label shows the whole part and the bar the rest: 3.75 reads 3 with the bar at 0.75.
    const float whole = std::floor(v);
    UITools::ChangeText(line->valueLabel, static_cast<int>(whole));
    if (line->skillProgress) line->skillProgress->UpdateSlider(v - whole);
    const float other = opponentSkillProvider.GetSkillValue(type);
    // Compares the unrounded values, so 3.7 against 3.2 is green although both labels read 3.
    const engine::Color color = v > other   ? engine::Color{0, 1, 0, 1}
                                : other > v ? engine::Color{1, 0, 0, 1}
                                            : engine::Color{1, 1, 1, 1};
    if (line->valueLabel) line->valueLabel->SetColor(color);
    line->gameObject()->SetActive(true);
    const engine::Ref<ui::Widget> widget = line->GetComponent<ui::Widget>();
    const float w = widget ? static_cast<float>(widget->width()) : 0.0f;
    const float h = widget ? static_cast<float>(widget->height()) : 0.0f;
    const engine::Vector2 p = widget ? ui::PivotOffset(widget->pivot()) : engine::Vector2{};
    const float n = static_cast<float>(i);
    const engine::Vector3 old = line->transform()->localPosition();
    // Stacks downwards, with one padding above each line. With the corner at (-220, 110), lines of
    // 420 by 50 and pivot offsets of 0.5, x is -220 + 210 + 10 = 0, and y is 79 for the first line
    // and 23 for the second, a step of 56. The z stays as it was.
    line->transform()->SetLocalPosition({corner.x + w * p.x + static_cast<float>(paddingx),
                                         corner.y - h * (p.y + n) - static_cast<float>(paddingy) * (n + 1), old.z});
  }
}
