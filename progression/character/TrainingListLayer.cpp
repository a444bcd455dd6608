/*
 * Fills a horizontally scrolling row of training buttons with the configured trainings that boost
 * a type the list is set to display. Enabling a list runs the subclass's filter once, then builds,
 * reuses or hides buttons to match, and the next update scrolls the row to its left end. The two
 * concrete lists differ in the config list they read and in the kind of type they compare and hand
 * to a button. A display list has to be set before the first activation, because the filtered
 * result is kept from then on.
 */
#include "progression/character/TrainingListLayer.h"

#include <algorithm>

#include "core/ZbFormat.h"
#include "screens/UITools.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Table.h"
#include "ui/Widget.h"

const std::vector<TrainingConfig::Training>& TrainingListLayer::myTrainings() {
  // An empty result is kept too: the optional records that the fetch has happened, so a list first
  // filled without a config stays empty.
  if (!myTrainings_) myTrainings_ = GetMyTrainingList();
  return *myTrainings_;
}

void TrainingListLayer::InitialiseButtonsForPage() {
  const std::vector<TrainingConfig::Training>& trainings = myTrainings();
  const engine::Ref<engine::GameObject> parent = grid ? grid->gameObject() : gameObject();
  for (size_t i = 0; i < trainings.size(); ++i) {
    // A button is made only for an index that has none yet, so a second fill reuses the row. Index
    // 0 is named "00000".
    if (trainingButtons.size() < i + 1) {
      trainingButtons.push_back(TrainingButton::Build(parent, ZbFormat::IndexName(static_cast<int>(i))));
    }
    InitialiseButton(trainingButtons[i], &trainings[i]);
  }
  // Surplus buttons are hidden, not destroyed.
  for (size_t i = trainings.size(); i < trainingButtons.size(); ++i) InitialiseButton(trainingButtons[i], nullptr);
  if (grid) grid->Reposition();
  isAligned = false;
}

void TrainingListLayer::InitialiseButton(const engine::Ref<TrainingButton>& button,
                                         const TrainingConfig::Training* training) {
  if (!button) return;
  button->gameObject()->SetActive(training != nullptr);
  if (training) InitFirstType(*button, *training);
}

void TrainingListLayer::OnEnable() {
  InitialiseButtonsForPage();
  isAligned = false;
}

void TrainingListLayer::Update() {
  // Runs once per fill, and waits while there is no button, since the first one is the anchor.
  if (isAligned || trainingButtons.empty()) return;
  if (view)
    UITools::AlignToLeftOnScroll(trainingButtons.front()->gameObject()->GetComponent<ui::Widget>(), view, 40, false);
  isAligned = true;
}

void TrainingListLayer::BuildList(TrainingListLayer& layer, const engine::Ref<engine::GameObject>& go) {
  auto scroll = UITools::Child(go, "Scroll", {960, 500, 0});
  auto clip = scroll->AddComponent<ui::Panel>();
  clip->clipping = true;
  // A row of cards 300 high, laid from the grid's top: the grid stands half a card above the middle.
  clip->clipSize = engine::Vector2(1800, 360);
  layer.view = scroll->AddComponent<ui::ScrollView>();
  layer.view->movement = ui::ScrollView::Movement::Horizontal;
  layer.grid = UITools::Child(scroll, "Grid", {0, 150, 0})->AddComponent<ui::Table>();
  // The cards a little apart, so that their lines of text keep apart too.
  layer.grid->padding = engine::Vector2(50, 0);
}

engine::Ref<GymLayer> GymLayer::Build(const engine::Ref<engine::GameObject>& parent, const std::string& name) {
  auto go = UITools::Child(parent, name);
  // Inactive before the component is added: a fill with no display list set would keep an empty
  // result.
  go->SetActive(false);
  auto layer = go->AddComponent<GymLayer>();
  BuildList(*layer, go);
  return layer;
}

bool GymLayer::IsAttrTypeInDisplayList(PlayerStatsManager::AttributeType type) const {
  return std::find(attributesToDisplay.begin(), attributesToDisplay.end(), type) != attributesToDisplay.end();
}

std::vector<TrainingConfig::Training> GymLayer::GetMyTrainingList() const {
  std::vector<TrainingConfig::Training> found;
  const std::shared_ptr<TrainingConfig> config = TrainingConfig::instance();
  if (!config) return found;
  for (const TrainingConfig::Training& t : config->attributeTrainings) {
    // One matching boost is enough, so a training with two of them is listed once. The kind is
    // compared first because attrType means nothing in a skill boost.
    if (std::any_of(t.statUpdateInfo.begin(), t.statUpdateInfo.end(), [this](const auto& s) {
          return s.trainingType == TrainingType::Attribute && IsAttrTypeInDisplayList(s.attrType);
        })) {
      found.push_back(t);
    }
  }
  return found;
}

void GymLayer::InitFirstType(TrainingButton& button, const TrainingConfig::Training& training) const {
  // The first displayed type is used even when the training matched through a later one.
  if (!attributesToDisplay.empty()) button.Init(training, attributesToDisplay.front());
}

engine::Ref<PractiseLayer> PractiseLayer::Build(const engine::Ref<engine::GameObject>& parent,
                                                const std::string& name) {
  auto go = UITools::Child(parent, name);
  go->SetActive(false);
  auto layer = go->AddComponent<PractiseLayer>();
  BuildList(*layer, go);
  return layer;
}

bool PractiseLayer::IsSkillTypeInDisplayList(PlayerStatsManager::SkillType type) const {
  return std::find(skillsToDisplay.begin(), skillsToDisplay.end(), type) != skillsToDisplay.end();
}

std::vector<TrainingConfig::Training> PractiseLayer::GetMyTrainingList() const {
  std::vector<TrainingConfig::Training> found;
  const std::shared_ptr<TrainingConfig> config = TrainingConfig::instance();
  if (!config) return found;
  for (const TrainingConfig::Training& t : config->skillTrainings) {
    // The same filter over the skill trainings; the config's order is kept.
    if (std::any_of(t.statUpdateInfo.begin(), t.statUpdateInfo.end(), [this](const auto& s) {
          return s.trainingType == TrainingType::Skill && IsSkillTypeInDisplayList(s.skillType);
        })) {
      found.push_back(t);
    }
  }
  return found;
}

void PractiseLayer::InitFirstType(TrainingButton& button, const TrainingConfig::Training& training) const {
  if (!skillsToDisplay.empty()) button.Init(training, skillsToDisplay.front());
}
