/*
 * Builds and runs the career map: a scrolling container with a button per stage, brackets for the
 * stage groups and lines joining them. Init walks the normal stages and then the optional ones,
 * carrying the colour, the previous button and the map's width from stage to stage, and places the
 * brackets afterwards. Buttons, brackets and lines are made on first need and found again by
 * index, so a later Init redraws them. A click opens the stage dialog, the tournament layer for a
 * chain, or a question about the team. Matches and the team screen are reached through seams.
 */
#include "progression/career/PlayerCareerLayer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "core/ZbFormat.h"
#include "core/config/GameConstants.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Bounds.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareerDialog.h"
#include "progression/career/StageGroupLine.h"
#include "progression/seasons/TournamentCareerDialog.h"
#include "progression/seasons/TournamentLayer.h"
#include "save/records/PlayerModel.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

namespace {

// Moves each channel, alpha included, the fraction t of the way to target: 0.5 towards 1 with t
// 0.3 gives 0.65. t is not clamped, so callers keep it between 0 and 1.
engine::Color Blend(engine::Color c, engine::Color target, float t) {
  return {c.r + t * (target.r - c.r), c.g + t * (target.g - c.g), c.b + t * (target.b - c.b),
          c.a + t * (target.a - c.a)};
}

// The map's depths: lines under the stages' buttons, their names and marks above both.
constexpr int kLineDepth = 0;
constexpr int kButtonDepth = 1;
constexpr int kTextDepth = 2;
constexpr int kLineWidth = 12;

using screen_parts::AddLabel;

}  // namespace

// ---- Coach board

void CoachMessageBoard::Hide() { gameObject()->SetActive(false); }

// The position is in the container's space, the same as a stage's position, because the board is a
// child of the container. The offset then lifts it above the stage's button.
void CoachMessageBoard::Show(const std::string& text, engine::Vector3 position) {
  initialized = true;
  gameObject()->SetActive(true);
  UITools::ChangeText(label, ZbFormat::FormatText(text));
  transform()->SetLocalPosition(position + offset);
}

// ---- Button

void PlayerCareerButton::Init(std::shared_ptr<StageDefinition> shownStage, int stageIndex,
                              engine::Ref<PlayerCareerLayer> owner) {
  // The parameters are taken by value, so OnEnable can pass the button's own fields back in
  // without them being emptied by these moves.
  stage = std::move(shownStage);
  layer = std::move(owner);
  index = stageIndex;
  if (!stage) return;
  UITools::ChangeText(nameLabel, stage->name);
  if (flagSprite) GameConstants::instance().SetFlag(flagSprite, stage->flag);
  UITools::ChangeText(indexLabel, stage->isOptional ? std::string("?") : std::to_string(index + 1));
  if (indexLabel) indexLabel->SetAlpha(1);
  isActive = stage->isActive();
  // A normal stage's index counts normal stages, which is what maxStageReached refers to. An
  // optional stage has an index from its own list that could match by chance, so it is ruled out
  // first.
  isCurrent = !stage->isOptional && index == PlayerCareer::instance().maxStageReached;
  for (const auto& star : stars) UITools::SetActive(star, isActive);
  if (!isActive) {
    if (indexLabel) indexLabel->SetAlpha(0.25f);
    UITools::ChangeText(indexLabel, "?");
  }
  // Init may run again on the same button, so the ripple and countdown of the previous run are
  // stopped before new ones start.
  StopAllCoroutines();
  UITools::SetActive(markerSprite, isCurrent);
  if (isCurrent) StartCoroutine(DoMarkAsCurrent());
  SetStarCount(stage->stageScore().stars);
  if (background) {
    // An open stage has its own colour, the current one is 30% nearer white and a locked one 80%
    // nearer black, so a channel of 1 falls to 0.2.
    background->SetColor(isActive ? (isCurrent ? Blend(buttonActiveColor, {1, 1, 1, 1}, 0.3f) : buttonActiveColor)
                                  : Blend(buttonActiveColor, {0, 0, 0, 1}, 0.8f));
  }
  if (const engine::Ref<ui::Widget> widget = GetComponent<ui::Widget>()) widget->SetAlpha(isActive ? 1.0f : 0.3f);
  if (!stage->subStages.empty()) {
    PlayerCareer::StageProgress progress = stage->stageProgress();
    // A lost run is reset before it is read, so the subtitle below is worked out from the run as
    // Reset leaves it.
    if (progress.isLost()) progress.Reset();
    UITools::SetActive(indexLabel, !isActive);
    const auto& run = progress.stage();
    const int count = static_cast<int>(stage->subStages.size());
    // The next match is shown while matches remain and none has been lost. With three matches, one
    // played and one won shows it; three played, or one played and none won, hides it.
    UITools::SetActive(subtitleObject, isActive && run.playedGames < count && (isCurrent || run.playedGames > 0) &&
                                           run.wonGames >= run.playedGames);
    // After the last match playedGames equals count, so the clamp keeps the index on the last
    // sub-stage: 2 played of 2 gives index 1.
    const auto& next = stage->subStages[static_cast<size_t>(std::clamp(run.playedGames, 0, count - 1))];
    UITools::ChangeText(subTitle, next.name);
    const GameConstants& constants = GameConstants::instance();
    if (flag1) constants.SetFlag(flag1, ZbPlayerSettings::instance().Model().flag);
    const PlayerDB::TournamentPlayer* opponent =
        next.gameParams->opponent ? next.gameParams->opponent->player() : nullptr;
    if (flag2 && opponent) constants.SetFlag(flag2, opponent->flag);
    StartCoroutine(DoUpdateActiveMatch(&next));
  } else {
    UITools::SetActive(subtitleObject, false);
  }
  UITools::SetActive(lockSprite, isActive && !stage->hasEnoughTeamMembersToPlay());
}

// The substage must belong to this button's stage. The routine keeps just its address across
// waits, and it is the stage it holds on to that keeps that address valid.
void PlayerCareerButton::UpdateActiveMatch(const StageDefinition::SubStageDefinition& substage) {
  StartCoroutine(DoUpdateActiveMatch(&substage));
}

// Repeats until StopAllCoroutines ends it. In each round the marker grows from nothing to
// markerScale while it fades out, then stays invisible for markerDelay. With a duration of 2,
// after 0.5 seconds t is 0.25: a quarter of the size at alpha 0.75.
engine::Routine PlayerCareerButton::DoMarkAsCurrent() {
  if (!markerSprite) co_return;
  while (true) {
    float elapsed = 0.0f;
    while (elapsed < markerDuration) {
      elapsed += engine::Time::unscaledDeltaTime();
      const float t = markerDuration > 0.0f ? std::clamp(elapsed / markerDuration, 0.0f, 1.0f) : 1.0f;
      markerSprite->transform()->SetLocalScale(engine::Vector3(t, t, t) * markerScale);
      markerSprite->SetAlpha(1.0f - t);
      if (elapsed >= markerDuration) break;
      co_await engine::NextFrame{};
    }
    markerSprite->transform()->SetLocalScale(engine::Vector3(markerScale, markerScale, markerScale));
    markerSprite->SetAlpha(0.0f);
    co_await engine::WaitForSeconds{markerDelay};
  }
}

engine::Routine PlayerCareerButton::DoUpdateActiveMatch(const StageDefinition::SubStageDefinition* substage) {
  if (!startsInLabel || !substage || !stage) co_return;
  // The stage owns the sub-stage; the button keeps the stage while the routine runs.
  const std::shared_ptr<StageDefinition> owner = stage;
  while (true) {
    // The remaining time is asked for again on each tick instead of being counted down, so a
    // changed wait shows up within about a second.
    const auto t = substage->gameParams->GetTimeTillNextMatch(*owner);
    if (t.count() <= 0) {
      UITools::ChangeText(startsInLabel, "Starts Now!");
      co_return;
    }
    // One text kept across the ticks, so a running countdown reuses its storage.
    countdown_.assign("Starts: ");
    countdown_ += ZbFormat::FormatTimeSpan(t);
    UITools::ChangeText(startsInLabel, countdown_);
    co_await engine::WaitForSecondsRealtime{1.0f};
  }
}

// The index is compared as a signed number, so a negative count lights no star; a count above the
// row's size lights them all.
void PlayerCareerButton::SetStarCount(int count) {
  for (size_t i = 0; i < stars.size(); ++i) {
    UITools::ChangeSprite(stars[i], static_cast<int>(i) < count ? activeStarSpriteName : nonActiveStarSpriteName);
  }
}

void PlayerCareerButton::OnEnable() {
  if (stage) Init(stage, index, layer);
}

void PlayerCareerButton::OnClick() {
  engine::Log::Info(std::string("ISACTIVE ") + (isActive ? "True" : "False"));
  if (!stage || !stage->isActive()) return;
  if (!isActive || stage->hasEnoughTeamMembersToPlay()) {
    if (stage->subStages.empty()) {
      if (layer && layer->dialog) {
        // The callback holds the stage itself, so it does not depend on the button, and the match
        // parameters are made when the callback runs, not when the dialog opens.
        const std::shared_ptr<StageDefinition> played = stage;
        layer->dialog->Show(stage, [played] { PlayerCareerLayer::LoadMatch(played->GetMatchParameters()); });
      }
    } else if (layer && layer->tournamentLayer) {
      layer->tournamentLayer->Show(stage);
    }
    return;
  }
  // The team gate: the player is asked to grow the team (or to make one).
  if (ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook) {
    lastMessage = "You need at least " + std::to_string(stage->minMyTeamMembers) +
                  " to play this stage! You currently have " + std::to_string(StageDefinition::teamCount()) +
                  " team mates! Grow your team?";
  } else {
    lastMessage = "You need team mates to unlock this event! Create a team?";
  }
  const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance();
  if (!dialog) {
    engine::Log::Warning(lastMessage);
    return;
  }
  dialog->ShowYesNo(
      "Get Team Mates!", lastMessage, "My Team", "Later",
      [](bool myTeam) {
        // The question is popped before the team screen opens; in the other order the pop could
        // take away the screen just opened.
        if (const engine::Ref<NavigationManager> nav = NavigationManager::instance()) nav->Pop(false, true);
        if (myTeam) PlayerCareerLayer::OpenTeamScreen();
      },
      false);
}

// ---- Map

void PlayerCareerLayer::OpenTeamScreen() {
  if (const TeamScreenOpener* open = Seam<TeamScreenOpener>::Find()) {
    (*open)();
  } else {
    engine::Log::Warning("The team screen is not in this build");
  }
}

// Both the stage dialog's callback and the tutorial start here. With no loader installed the
// parameters are dropped and an error is logged.
void PlayerCareerLayer::LoadMatch(std::shared_ptr<MatchParameters::MatchParams> params) {
  if (const MatchLoader* load = Seam<MatchLoader>::Find()) {
    (*load)(std::move(params));
  } else {
    engine::Log::Error("The career has no way to load a match");
  }
}

engine::Ref<PlayerCareerLayer> PlayerCareerLayer::Build(const engine::Ref<engine::GameObject>& parent) {
  auto go = UITools::Child(parent, "PlayerCareerLayer");
  go->SetActive(false);
  auto view = UITools::Child(go, "View", {960, 540, 0});
  auto clip = view->AddComponent<ui::Panel>();
  clip->clipping = true;
  clip->clipSize = engine::Vector2(1920, 800);
  auto scroll = view->AddComponent<ui::ScrollView>();
  // The view sits at x 960 and the container at -960 inside it, so a stage position's x counts
  // from the layer's own origin.
  auto container = UITools::Child(view, "Container", {-960, 0, 0});
  auto coach = UITools::Child(container, "CoachBoard");
  auto board = coach->AddComponent<CoachMessageBoard>();
  // The coach's words wrap above the current stage, clear of its neighbours' names.
  board->label = AddLabel(coach, "Text", "", {}, kTextDepth, {200, 50});
  board->label->SetDimensions(360, 110);
  board->label->fontSize = 30;
  board->label->overflowMethod = ui::Label::Overflow::ClampContent;
  board->offset = engine::Vector3(0, 200, 0);
  auto dialog = PlayerCareerDialog::Build(go);
  auto layer = go->AddComponent<PlayerCareerLayer>();
  layer->container = container;
  layer->scrollView = scroll;
  layer->coachBoard = board;
  layer->dialog = dialog;
  // The tournament layer and dialog hang from parent, not from this layer's object, so hiding the
  // map does not hide them.
  layer->tournamentLayer = TournamentLayer::Build(parent);
  layer->tournamentDialog = TournamentCareerDialog::Build(parent);
  return layer;
}

engine::Ref<PlayerCareerButton> PlayerCareerLayer::ButtonForStage(int stageIndex) const {
  if (stageIndex < 0 || stageIndex >= static_cast<int>(buttons.size())) return {};
  return buttons[static_cast<size_t>(stageIndex)];
}

// Once the last normal stage is passed, maxStageReached equals the number of stages and the clamp
// falls back to the last one: 5 reached of 5 gives button 4. Optional stages are not counted, so
// their buttons are never returned.
engine::Ref<PlayerCareerButton> PlayerCareerLayer::currentButton() const {
  const std::shared_ptr<PlayerCareerStages> asset = stageDefinition();
  const int count = asset ? static_cast<int>(asset->stages.size()) : 0;
  if (count == 0) return {};
  return ButtonForStage(std::clamp(PlayerCareer::instance().maxStageReached, 0, count - 1));
}

// Returns the index for the next line, which the caller passes back in. Indexes have to rise by
// one from 0, because a new line is appended and then looked up by lineIndex. The ends are set
// when the line is made; later calls change the colour alone, so the lines must be asked for in
// the same order each time.
int PlayerCareerLayer::DrawLine(int lineIndex, bool active, engine::Color color, engine::Vector3 start,
                                engine::Vector3 end) {
  if (lineIndex >= static_cast<int>(lines.size())) {
    auto sprite = UITools::Child(container, "Line" + std::to_string(lineIndex))->AddComponent<ui::Sprite>();
    // A thin line, under the stages' buttons and names.
    sprite->SetDimensions(kLineWidth, sprite->height());
    sprite->SetDepth(kLineDepth);
    UITools::Line(sprite, start, end);
    lines.push_back(sprite);
  }
  const engine::Ref<ui::Sprite>& line = lines[static_cast<size_t>(lineIndex)];
  engine::Color c = Blend(color, {0, 0, 0, 1}, active ? 0.25f : 0.75f);
  // The blend towards opaque black also moves the alpha, so it is set outright afterwards.
  c.a = active ? 1.0f : 0.5f;
  line->SetColor(c);
  return lineIndex + 1;
}

// What the walk over the stages carries from one stage to the next.
struct PlayerCareerLayer::StageWalk {
  engine::Color color{0, 0, 1, 1};
  // The button the next line may start from: the one drawn last, unless an optional stage replaces
  // it with the stage it branches off.
  engine::Ref<PlayerCareerButton> previous;
  std::vector<engine::Ref<PlayerCareerButton>> normal;
  std::vector<engine::Ref<PlayerCareerButton>> optional;
  int lineIndex = 0;
  int normalCount = 0;
  int minX = 0;
  int maxX = 0;
};

void PlayerCareerLayer::Init() {
  engine::Time::SetTimeScale(1.0f);
  PlayerCareer::instance();
  // Hidden first, since the walk shows the board again only if the current stage has something to
  // say.
  if (coachBoard) coachBoard->Hide();
  const std::shared_ptr<PlayerCareerStages> asset = stageDefinition();
  if (!asset || asset->stages.empty()) {
    engine::Log::Error("The career has no stages");
    return;
  }
  std::vector<std::shared_ptr<PlayerCareerStageDefinition::StageDefinition>> all = asset->stages;
  // Optional stages come after the normal ones, so with 10 normal stages the first optional one
  // has button 10. It also means that the normal stages they branch off have already been walked.
  all.insert(all.end(), asset->optionalStages.begin(), asset->optionalStages.end());
  StageWalk walk;
  // The range starts at the first stage, not at 0, so a map lying wholly to one side of 0 does not
  // get brackets that are too wide.
  walk.minX = static_cast<int>(all.front()->position.x);
  walk.maxX = walk.minX;
  for (size_t i = 0; i < all.size(); ++i) {
    // The position and the chain's extra parts are fixed when the button is made, so a stage has
    // to keep its place in the list between calls.
    if (i >= buttons.size()) buttons.push_back(MakeStageButton(static_cast<int>(i), *all[i]));
    ShowStage(walk, all[i], buttons[i]);
  }
  for (size_t j = 0; j < asset->stageGroups.size(); ++j) {
    if (j >= groupLines.size()) groupLines.push_back(MakeGroupLine(static_cast<int>(j)));
    const auto& g = asset->stageGroups[j];
    // The last group has no next one and is paired with itself, which gives a height of 0. Groups
    // at y 100 and 400 give 300.
    const auto& next = j + 1 < asset->stageGroups.size() ? asset->stageGroups[j + 1] : g;
    groupLines[j]->Init(g, walk.minX, walk.maxX, std::fabs(next.position.y - g.position.y));
  }
  if (const engine::Ref<PlayerCareerButton> current = currentButton()) {
    // Ends an earlier centring before a new one starts; two at once would both move the same
    // scroll view.
    StopAllCoroutines();
    if (gameObject()->activeInHierarchy()) {
      StartCoroutine(UITools::DoCenterOnScroll(current->transform(), scrollView, 5));
    }
  }
}

engine::Ref<PlayerCareerButton> PlayerCareerLayer::MakeStageButton(
    int index, const PlayerCareerStageDefinition::StageDefinition& stage) {
  auto go = UITools::Child(container, ZbFormat::IndexName(index), stage.position);
  auto button = go->AddComponent<PlayerCareerButton>();
  button->background = go->AddComponent<ui::Sprite>();
  button->background->SetDimensions(160, 160);
  button->background->SetDepth(kButtonDepth);
  button->indexLabel = AddLabel(go, "Index", "", {}, kTextDepth, {200, 50});
  button->nameLabel = AddLabel(go, "Name", "", {0, -110, 0}, kTextDepth, {200, 50});
  for (int k = 0; k < 3; ++k) {
    button->stars.push_back(
        UITools::Child(go, "Star" + std::to_string(k), {-50.0f + 50.0f * k, 100, 0})->AddComponent<ui::Sprite>());
    button->stars.back()->SetDepth(kTextDepth);
  }
  button->flagSprite = UITools::Child(go, "Flag", {0, -50, 0})->AddComponent<ui::Sprite>();
  button->flagSprite->SetDimensions(60, 40);
  button->flagSprite->SetDepth(kTextDepth);
  button->markerSprite = UITools::Child(go, "Marker")->AddComponent<ui::Sprite>();
  button->markerSprite->SetSpriteName("marker");
  button->markerSprite->SetDimensions(60, 60);
  // The current stage's ripple spreads from under its button.
  button->markerSprite->SetDepth(kLineDepth);
  // Init uses these parts for chains alone, so other stages are left without them.
  if (!stage.subStages.empty()) {
    // A chain's button shows its next match instead of the number.
    button->subtitleObject = UITools::Child(go, "Subtitle", {0, 10, 0});
    button->subTitle = AddLabel(button->subtitleObject, "Name", "", {0, 20, 0}, kTextDepth, {200, 50});
    button->flag1 = UITools::Child(button->subtitleObject, "Flag1", {-40, -20, 0})->AddComponent<ui::Sprite>();
    button->flag1->SetDimensions(50, 34);
    button->flag1->SetDepth(kTextDepth);
    button->flag2 = UITools::Child(button->subtitleObject, "Flag2", {40, -20, 0})->AddComponent<ui::Sprite>();
    button->flag2->SetDimensions(50, 34);
    button->flag2->SetDepth(kTextDepth);
    button->startsInLabel = AddLabel(button->subtitleObject, "StartsIn", "", {0, -60, 0}, kTextDepth, {200, 50});
  }
  const engine::Ref<PlayerCareerButton> clicked = button;
  go->AddComponent<ui::Collider>();  // a touch on the background is the button's click
  go->AddComponent<ui::Button>()->onClick.push_back([clicked] {
    if (clicked) clicked->OnClick();
  });
  return button;
}

void PlayerCareerLayer::ShowStage(StageWalk& walk,
                                  const std::shared_ptr<PlayerCareerStageDefinition::StageDefinition>& s,
                                  const engine::Ref<PlayerCareerButton>& b) {
  // A stage takes its group's colour; an optional one hangs from (and takes the colour of) the
  // stage it branches off.
  const auto* g = s->prevGroup.group();
  if (g) walk.color = g->color;
  (s->isOptional ? walk.optional : walk.normal).push_back(b);
  if (s->isOptional) {
    const auto& from = s->prevStage.listType == PlayerCareerStages::PlayerCareerStageId::ListType::OptionalStages
                           ? walk.optional
                           : walk.normal;
    // An index outside the stages walked so far changes nothing: the optional stage then keeps the
    // colour and the previous button that the walk already carries.
    const int k = s->prevStage.index;
    if (k >= 0 && k < static_cast<int>(from.size())) {
      walk.previous = from[static_cast<size_t>(k)];
      walk.color = walk.previous->buttonActiveColor;
    }
  }
  // Has to come before Init, which mixes the background from this colour.
  b->buttonActiveColor = walk.color;
  walk.minX = std::min(walk.minX, static_cast<int>(s->position.x));
  walk.maxX = std::max(walk.maxX, static_cast<int>(s->position.x));
  b->Init(s, s->isOptional ? s->index : walk.normalCount, engine::Ref<PlayerCareerLayer>(this));
  if (s->isActive() && s->isCurrent() && !s->coachSays.empty() && coachBoard) {
    coachBoard->Show(s->coachSays, s->position);
  }
  // The lines into the stage: from the next group's bracket, and from its own group's bracket or
  // else the stage before.
  const engine::Vector3 at = b->transform()->position();
  if (const auto* g2 = s->nextGroup.group()) {
    // A group's position is in the container's space while the button's is in world space, so the
    // group's is converted before the line is drawn.
    walk.lineIndex =
        DrawLine(walk.lineIndex, s->isActive(), walk.color, container->transform()->TransformPoint(g2->position), at);
  }
  if (g) {
    walk.lineIndex =
        DrawLine(walk.lineIndex, s->isActive(), walk.color, container->transform()->TransformPoint(g->position), at);
  } else if (walk.previous) {
    walk.lineIndex = DrawLine(walk.lineIndex, s->isActive(), walk.color, walk.previous->transform()->position(), at);
  }
  // Optional stages leave the count alone, so the normal ones stay numbered without gaps and match
  // maxStageReached.
  if (!s->isOptional) ++walk.normalCount;
  walk.previous = b;
}

engine::Ref<StageGroupLine> PlayerCareerLayer::MakeGroupLine(int index) {
  auto go = UITools::Child(container, "Group" + std::to_string(index));
  auto bracket = go->AddComponent<StageGroupLine>();
  bracket->label = AddLabel(go, "Label", "", {0, -40, 0}, kTextDepth, {200, 50});
  bracket->line = UITools::Child(go, "Line")->AddComponent<ui::Sprite>();
  bracket->leftEdge = UITools::Child(go, "Left")->AddComponent<ui::Sprite>();
  bracket->rightEdge = UITools::Child(go, "Right")->AddComponent<ui::Sprite>();
  // The bracket is drawn in thin lines under the stages.
  bracket->line->SetDimensions(bracket->line->width(), kLineWidth);
  for (const engine::Ref<ui::Sprite>& edge : {bracket->leftEdge, bracket->rightEdge}) {
    edge->SetDimensions(kLineWidth, edge->height());
    edge->SetDepth(kLineDepth);
  }
  bracket->line->SetDepth(kLineDepth);
  return bracket;
}

engine::Ref<engine::Transform> PlayerCareerLayer::GetTransformForStage(int stage) const {
  if (stage < 0 || stage >= static_cast<int>(buttons.size()) || !buttons[static_cast<size_t>(stage)]) return {};
  return buttons[static_cast<size_t>(stage)]->transform();
}

void PlayerCareerLayer::ScaleToWidth() {
  const engine::Ref<ui::Panel> panel = scrollView ? scrollView->panel() : engine::Ref<ui::Panel>();
  if (!panel || !container) return;
  const auto corners = panel->worldCorners();  // bottom-left, top-left, top-right, bottom-right
  const float w = std::fabs(corners[2].x - corners[1].x);
  const engine::Bounds b = ui::Widget::CalculateWorldBounds(container->transform().get());
  engine::Log::Info("Bounds " + (b.center + b.extents).ToString() + " min " + (b.center - b.extents).ToString() +
                    " panel width " + std::to_string(w));
  const engine::Ref<engine::Transform> t = container->transform();
  const engine::Vector3 scale = t->localScale();
  if (b.extents.x <= 0.0f) return;
  // Dividing the measured width by the current scale gives the width at scale 1, so repeated calls
  // settle on one value. With a panel 1920 wide and a content width of 960 at scale 1, s is 2;
  // next time the content measures 1920 at scale 2 and s is 2 again. The 0.01 floor keeps a scale
  // of 0 from dividing by zero.
  const float s = std::fabs(w / (2.0f * b.extents.x / std::max(scale.x, 0.01f)));
  t->SetLocalScale({s, s, scale.z});
  engine::Vector3 at = t->position();
  // Shifts the content so that its left edge meets the panel's. The bounds were measured before
  // the new scale was set, so the shift is exact on a pass that leaves the scale as it was.
  at.x += corners[0].x - (b.center.x - b.extents.x);
  t->SetPosition(at);
}

// Spreads the passes over successive frames, so a later one measures the result of the one before.
// Three passes wait twice.
engine::Routine PlayerCareerLayer::DoScaleToWidth(int times) {
  for (int i = 0; i < times; ++i) {
    ScaleToWidth();
    if (i + 1 < times) co_await engine::NextFrame{};
  }
}

void PlayerCareerLayer::OnEnable() {
  if (const MenuAround* around = Seam<MenuAround>::Find()) (*around)(true);
  // Redraws the buttons from current progress without walking the map again. Before the first Init
  // there are none.
  for (const auto& button : buttons) {
    if (button && button->stage) button->Init(button->stage, button->index, button->layer);
  }
}

void PlayerCareerLayer::OnDisable() {
  if (const MenuAround* around = Seam<MenuAround>::Find()) (*around)(false);
}

void PlayerCareerLayer::OnEnter() {
  UILayer::OnEnter();
  Init();
  // Started after Init, which stops the layer's coroutines and would end this one too.
  StartCoroutine(DoScaleToWidth(3));
}

void PlayerCareerLayer::PassStage() {
  const std::shared_ptr<PlayerCareerStages> asset = stageDefinition();
  PlayerCareer& career = PlayerCareer::instance();
  if (asset && career.maxStageReached < static_cast<int>(asset->stages.size())) {
    // The stars go to the current stage before maxStageReached moves on. Past the last stage no
    // stars are given but the number still rises, which currentButton's clamp allows for.
    if (const auto current = asset->CurrentStage()) current->stageScore().stars = engine::Random::Range(1, 3);
  }
  career.maxStageReached += 1;
  Init();
}

// Career and player settings are saved separately, and Init then redraws the existing buttons with
// the first stage as the current one.
void PlayerCareerLayer::ResetCareer() {
  PlayerCareer& career = PlayerCareer::instance();
  career.scoreDAO.stageScores.clear();
  career.maxStageReached = 0;
  career.progressDAO.stageProgress.clear();
  career.Save();
  ZbPlayerSettings::instance().Model().coins = 25;
  ZbPlayerSettings::instance().Save();
  Init();
}

void PlayerCareerLayer::StartTutorial() { LoadMatch(MatchParameters::MatchParams::CreateTutorialParams()); }
