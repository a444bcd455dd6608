/*
 * Builds the match HUD in code as a tree of objects and returns its MatchUI hub with the
 * references filled in. The helpers follow one pattern: make a child at a position, add its
 * component, hand it labels and sprites, and switch it off if it is shown on demand. Build calls
 * them under an inactive root and activates that root at the end. Positions directly under the
 * root are in a 1920 by 1080 layout; those further down are relative to their parent. Click
 * handlers hold a Ref and test it, so a click does nothing once its target is gone.
 */
#include "presentation/hud/MatchHudBuilder.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/Templates.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/cutscene/Cutscene.h"
#include "engine/display/PrimitiveMeshes.h"
#include "multiplayer/match/ConnectionSpeedIndicatorController.h"
#include "multiplayer/match/MessageButton.h"
#include "multiplayer/match/MessageMenu.h"
#include "presentation/camera/CameraButton.h"
#include "presentation/camera/CameraChangeButton.h"
#include "presentation/hud/DisconnectLabel.h"
#include "presentation/hud/ElementHighlighter.h"
#include "presentation/hud/FollowObjectOnScreen.h"
#include "presentation/hud/HitsDisplay.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/MatchUIDisplay.h"
#include "presentation/hud/PositionFollower.h"
#include "presentation/hud/RacketButton.h"
#include "presentation/hud/RotateTowardsCamera.h"
#include "presentation/hud/ShotFeedbackHud.h"
#include "presentation/hud/TextMessagesDisplay.h"
#include "presentation/hud/UIPlayerScoreBoard.h"
#include "presentation/screens/CareerWinDialog.h"
#include "presentation/screens/CutsceneActions.h"
#include "presentation/screens/IntroLayer.h"
#include "presentation/screens/MultiplayerGameDone.h"
#include "presentation/screens/ScoreDialog.h"
#include "presentation/screens/StatsDisplay.h"
#include "presentation/screens/WinDialogUI.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/dialogs/MessageDisplay.h"
#include "screens/dialogs/UIDialog.h"
#include "social/leaderboards/LeaderboardPositionDisplay.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/InputControl.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"
#include "ui/Table.h"
#include "ui/UITexture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Base draw depth. Parts add small offsets to order themselves: a board's background at +0, its
// texts at +1 and its toast at +5 and +6.
constexpr int kHudDepth = 100;
// Above the result screen's panel at 200, so the pause dialog covers that as well.
constexpr int kDialogDepth = 400;
// The HUD's labels lay their text out in 400 by 60.
constexpr screen_parts::LabelSize kHudLabel{400, 60};

using screen_parts::AddLabel;
using screen_parts::AddSprite;

// Builds a message bubble, background below text, and switches it off until something shows it.
// Score boards and the two rematch bubbles share it, so a change of size affects them all.
Ref<MessageDisplay> AddToast(const Ref<GameObject>& parent, const std::string& name, Vector3 localPosition) {
  auto toast = UITools::Child(parent, name, localPosition);
  auto display = toast->AddComponent<MessageDisplay>();
  display->bck = AddSprite(toast, "Background", "toast", {}, 500, 90, kHudDepth + 5);
  display->label = AddLabel(toast, "Text", "", {}, kHudDepth + 6, kHudLabel);
  toast->SetActive(false);
  return display;
}

// The serve timer's colours: green with time to spare, then yellow, then red.
void AddTimerColours(UIPlayerScoreBoard& board) {
  // The ranges meet at 0.5 and 0.2, so together they cover 0 to 1 without a gap; 0.35, for
  // example, is yellow.
  board.colourRanges = {{{0.5f, 1.0f}, engine::Color(0.2f, 0.8f, 0.2f, 1)},
                        {{0.2f, 0.5f}, engine::Color(1.0f, 0.85f, 0.1f, 1)},
                        {{0.0f, 0.2f}, engine::Color(0.9f, 0.15f, 0.1f, 1)}};
  board.defaultTimerColour = engine::Color::white();
}

// Both players' boards come from here and differ only in name and position, so a layout change
// moves both.
Ref<UIPlayerScoreBoard> BuildBoard(const Ref<GameObject>& parent, const std::string& name, Vector3 position) {
  auto go = UITools::Child(parent, name, position);
  auto board = go->AddComponent<UIPlayerScoreBoard>();
  board->bck = AddSprite(go, "Background", "scoreboard", {}, 520, 90, kHudDepth);
  board->topLayer = AddSprite(go, "TimerFill", "scoreboard-timer", {}, 520, 90, kHudDepth + 1);
  // Filled draws just a share of the sprite. It has the background's size and lies one depth
  // above, so a full timer covers the whole board.
  board->topLayer->type = ui::Sprite::Type::Filled;
  board->flag = AddSprite(go, "Flag", "", Vector3(-220, 0, 0), 60, 40, kHudDepth + 2);
  board->texture = UITools::Child(go, "Picture", Vector3(-220, 0, 0))->AddComponent<ui::UITexture>();
  board->texture->SetDimensions(60, 60);
  // The picture has the same centre as the flag and would overlap it, so it starts hidden and the
  // flag has the place.
  board->texture->gameObject()->SetActive(false);
  // The name between the flag and the sets, shrunk to fit there.
  board->name = AddLabel(go, "Name", "", Vector3(-40, 0, 0), kHudDepth + 1, {260, 60});
  board->name->overflowMethod = ui::Label::Overflow::ShrinkContent;
  board->score = AddLabel(go, "Score", "", Vector3(200, 0, 0), kHudDepth + 1, kHudLabel);
  board->sets = AddLabel(go, "Sets", "", Vector3(150, 0, 0), kHudDepth + 1, kHudLabel);
  board->timer = AddLabel(go, "Timer", "", Vector3(250, 0, 0), kHudDepth + 1, kHudLabel);
  // Icon and level hang under one object, so switching that object shows or hides both.
  board->star = UITools::Child(go, "Star", Vector3(-270, 0, 0));
  AddSprite(board->star, "Icon", "star", {}, 50, 50, kHudDepth + 2);
  board->starLabel = AddLabel(board->star, "Level", "", {}, kHudDepth + 3, kHudLabel);
  // Board and toast are both 90 high, so an offset of -90 puts the toast directly against the
  // board's lower edge.
  board->messageDisplay = AddToast(go, "Chat", Vector3(0, -90, 0));
  AddTimerColours(*board);
  return board;
}

Ref<TextMessagesDisplay> BuildMessages(const Ref<GameObject>& parent) {
  auto go = UITools::Child(parent, "Messages", Vector3(960, 600, 0));
  auto container = go->AddComponent<ui::Widget>();
  container->SetDimensions(900, 200);
  auto messages = go->AddComponent<TextMessagesDisplay>();
  // Background at +10 and texts at +11 lie above the boards and their toasts, which end at +6.
  messages->background = AddSprite(go, "Background", "message-background", {}, 900, 200, kHudDepth + 10);
  messages->background->SetAlpha(0.8f);
  messages->labels.push_back(AddLabel(go, "Text1", "", {}, kHudDepth + 11, kHudLabel));
  messages->labels.push_back(AddLabel(go, "Text2", "", {}, kHudDepth + 11, kHudLabel));
  // The first line spans y -30 to 30 and this one -94 to -34, so they stay 4 apart and inside the
  // 200-high background.
  messages->message2Container = UITools::Child(go, "Message2", Vector3(0, -64, 0));
  messages->message2Container->AddComponent<ui::Widget>()->SetDimensions(800, 60);
  messages->message2Label = AddLabel(messages->message2Container, "Text", "", {}, kHudDepth + 11, kHudLabel);
  return messages;
}

// Builds the trainings' counter. Its parts match what HitsDisplay drives: a Filled bar for the
// balls, Filled stars for progress and a separate mark object that FlyMark moves.
Ref<HitsDisplay> BuildHits(const Ref<GameObject>& parent) {
  auto go = UITools::Child(parent, "HitsDisplay", Vector3(960, 1000, 0));
  auto hits = go->AddComponent<HitsDisplay>();
  hits->titleLabel = AddLabel(go, "Title", "", Vector3(0, 40, 0), kHudDepth + 1, kHudLabel);
  hits->scoreLabel = AddLabel(go, "Score", "", Vector3(-200, 0, 0), kHudDepth + 1, kHudLabel);
  hits->ballsLabel = AddLabel(go, "Balls", "", Vector3(200, 0, 0), kHudDepth + 1, kHudLabel);
  hits->fillSprite = AddSprite(go, "BallsBar", "bar", Vector3(200, -30, 0), 300, 20, kHudDepth);
  hits->fillSprite->type = ui::Sprite::Type::Filled;
  // Starts empty; HitsDisplay::Update eases it to its target once the counter is active.
  hits->fillSprite->SetFillAmount(0);
  hits->countingLabel = AddLabel(go, "Counting", "", Vector3(0, -60, 0), kHudDepth + 1, kHudLabel);
  // ShowCountingLabel switches this on when a training counts.
  hits->countingLabel->gameObject()->SetActive(false);
  // The bar turns from red over yellow to green as balls are left.
  hits->colors = {{0.3f, engine::Color(0.9f, 0.15f, 0.1f, 1)},
                  {0.6f, engine::Color(1.0f, 0.85f, 0.1f, 1)},
                  {1.0f, engine::Color(0.2f, 0.8f, 0.2f, 1)}};
  hits->starContainer = UITools::Child(go, "Stars", Vector3(0, -100, 0));
  for (int i = 0; i < 3; ++i) {
    // Gives x = -60, 0 and 60, so the 50-wide stars stand 10 apart.
    auto star = AddSprite(hits->starContainer, "Star" + std::to_string(i), "star", Vector3(-60.0f + 60.0f * i, 0, 0),
                          50, 50, kHudDepth);
    // SetStarProgression expresses part of a star as a fill amount, which needs the Filled type.
    star->type = ui::Sprite::Type::Filled;
    // The order of pushing is the order of progress: index 0 fills first.
    hits->stars.push_back(star);
  }
  // The object that flies. It carries the ui::Widget that FlyMark fades and scales, and it starts
  // hidden because FlyMark switches it on and off around each flight.
  auto mark = UITools::Child(go, "Mark");
  hits->labelContainer = mark->AddComponent<ui::Widget>();
  hits->star = AddSprite(mark, "Star", "star", {}, 50, 50, kHudDepth + 3);
  mark->SetActive(false);
  // HitsDisplay::Show activates the counter.
  go->SetActive(false);
  return hits;
}

// Builds the object that follows the ball, with a trail for its path and a fire child that starts
// switched off.
Ref<PositionFollower> BuildFollower(const Ref<GameObject>& parent) {
  auto go = UITools::Child(parent, "BallFollower");
  auto trail = go->AddComponent<engine::TrailRenderer>();
  // Keeps a quarter of a second of path, so the trail gets longer as the ball gets faster.
  trail->time = 0.25f;
  // A little narrower than the ball (4 cm) at its head, thinning out and fading behind it; the
  // shots colour it, keeping this alpha.
  trail->startWidth = 0.03f;
  trail->endWidth = 0.004f;
  trail->material.color = engine::Color(1, 1, 1, 0.85f);
  auto follower = go->AddComponent<PositionFollower>();
  follower->disableRenderWhenBallNotInGame = true;
  follower->fire = UITools::Child(go, "Fire");
  follower->fire->SetActive(false);
  return follower;
}

// A cutscene of one action over its length (real time).
template <class Action>
std::shared_ptr<Action> Step(const Ref<engine::Cutscene>& cutscene, float start, float duration) {
  auto action = std::make_shared<Action>();
  action->startTime = start;
  action->duration = duration;
  cutscene->actions.push_back(action);
  // The cutscene's list and the caller share this object, so fields set through the returned
  // pointer still reach the queued action.
  return action;
}

Ref<engine::Cutscene> AddCutscene(const Ref<GameObject>& parent, const std::string& name, float length) {
  auto cutscene = UITools::Child(parent, name)->AddComponent<engine::Cutscene>();
  // The length is independent of the actions. Scenes built here outlast theirs: AddCoins runs 1.0
  // with an action that ends at 0.8.
  cutscene->length = length;
  return cutscene;
}

// The result screen's continue control's tap.
class GameDoneContinueTap : public engine::Component, public ui::EventHandler {
 public:
  // Assigned straight after the component is added, in BuildGameDoneButtons.
  Ref<MultiplayerGameDone> done;
  void OnClick() override {
    if (done) done->OnContinue();
  }
};

// The two players: flag, picture, name, rating and leaderboard place.
void BuildGameDonePlayers(const Ref<GameObject>& go, MultiplayerGameDone& done) {
  done.flag1 = AddSprite(go, "Flag1", "", Vector3(-400, 200, 0), 120, 80, kHudDepth);
  done.flag2 = AddSprite(go, "Flag2", "", Vector3(400, 200, 0), 120, 80, kHudDepth);
  // Each picture has the same centre as its player's flag.
  done.profileImage1 = UITools::Child(go, "Picture1", Vector3(-400, 200, 0))->AddComponent<ui::UITexture>();
  done.profileImage2 = UITools::Child(go, "Picture2", Vector3(400, 200, 0))->AddComponent<ui::UITexture>();
  // Each player's name over the rating, under the flag.
  done.name1 = AddLabel(go, "Name1", "", Vector3(-400, 125, 0), kHudDepth + 1, kHudLabel);
  done.name2 = AddLabel(go, "Name2", "", Vector3(400, 125, 0), kHudDepth + 1, kHudLabel);
  done.player1Level = AddLabel(go, "Rating1", "", Vector3(-400, 72, 0), kHudDepth + 1, kHudLabel);
  done.player2Level = AddLabel(go, "Rating2", "", Vector3(400, 72, 0), kHudDepth + 1, kHudLabel);
  // Smaller than the default 60 high so the lines clear each other: the name at y 125 spans 101 to
  // 149, the rating at y 72 spans 55 to 89.
  for (const Ref<ui::Label>& name : {done.name1, done.name2}) name->SetDimensions(400, 48);
  for (const Ref<ui::Label>& rating : {done.player1Level, done.player2Level}) rating->SetDimensions(400, 34);
  // Each star stands 100 to the left of its player's column at x -400 or 400.
  done.star1 = UITools::Child(go, "Star1", Vector3(-500, 120, 0));
  done.star2 = UITools::Child(go, "Star2", Vector3(300, 120, 0));
  // The players' leaderboard places, hidden until an online match shows them.
  done.display1 = LeaderboardPositionDisplay::Build(go, "Place1", Vector3(-400, 20, 0));
  done.display2 = LeaderboardPositionDisplay::Build(go, "Place2", Vector3(400, 20, 0));
  done.display1->gameObject()->SetActive(false);
  done.display2->gameObject()->SetActive(false);
}

// The winnings, the draw, the level and the mission with their bars.
void BuildGameDoneProgress(const Ref<GameObject>& go, MultiplayerGameDone& done) {
  done.playerStarMatch = AddLabel(done.star1, "Level", "", {}, kHudDepth + 1, kHudLabel);
  done.winLabel = AddLabel(go, "Winnings", "", Vector3(0, 0, 0), kHudDepth + 1, kHudLabel);
  done.pots = UITools::Child(go, "Pots", Vector3(0, -40, 0));
  done.drawLabel = AddLabel(go, "Draw", "", Vector3(0, 250, 0), kHudDepth + 1, kHudLabel);
  done.levelTitle = AddLabel(go, "LevelTitle", "", Vector3(0, -145, 0), kHudDepth + 1, kHudLabel);
  // The heights keep three rows apart: title -165 to -125, subtitle -208 to -176, and the bar
  // below them from -242 to -218.
  done.levelTitle->SetDimensions(400, 40);
  done.levelSubtitle = AddLabel(go, "LevelSubtitle", "", Vector3(0, -192, 0), kHudDepth + 1, kHudLabel);
  done.levelSubtitle->SetDimensions(400, 32);
  done.levelSlider = AddSprite(go, "LevelBar", "bar", Vector3(0, -230, 0), 600, 24, kHudDepth);
  // Filled, because the AddSkill scene animates this bar by its fill.
  done.levelSlider->type = ui::Sprite::Type::Filled;
  done.missionTitle = AddLabel(go, "MissionTitle", "", Vector3(0, -280, 0), kHudDepth + 1, kHudLabel);
  done.missionFill = AddSprite(go, "MissionBar", "bar", Vector3(0, -320, 0), 600, 24, kHudDepth);
  done.missionFill->type = ui::Sprite::Type::Filled;
}

// Touch to continue, and the chat and rematch buttons; the hub binds the buttons' clicks.
void BuildGameDoneButtons(const Ref<GameObject>& go, const Ref<MultiplayerGameDone>& doneRef) {
  MultiplayerGameDone& done = *doneRef;
  done.touchToContinue = UITools::Child(go, "TouchToContinue", Vector3(0, -420, 0));
  // Between the messages and the rematch buttons.
  AddLabel(done.touchToContinue, "Caption", "Touch to continue", {}, kHudDepth + 1, {280, 60});
  auto continueArea = done.touchToContinue->AddComponent<ui::Collider>();
  // Matches the caption. At 280 wide the area spans x -140 to 140, 10 clear of the buttons on both
  // sides, whose inner edges lie at -150 and 150.
  continueArea->width = 280;
  continueArea->height = 60;
  // Stores the Ref, not the plain reference used above, since the component lives on after this
  // function returns.
  done.touchToContinue->AddComponent<GameDoneContinueTap>()->done = doneRef;
  // The chat and rematch buttons; the hub binds their clicks.
  {
    const Ref<ui::Sprite> messages =
        AddSprite(go, "Messages", "button-plastic", Vector3(-300, -420, 0), 300, 100, kHudDepth);
    messages->gameObject()->AddComponent<ui::Collider>();
    messages->gameObject()->AddComponent<ui::Button>();
    AddLabel(messages->gameObject(), "Caption", "Messages", {}, kHudDepth + 1, kHudLabel);
    // The object is kept, not the sprite; ConnectGameDoneButtons looks up the ui::Button on it.
    done.messageRematchButton = messages->gameObject();
  }
  done.rematchButton = AddSprite(go, "Rematch", "button-plastic-green", Vector3(300, -420, 0), 300, 100, kHudDepth);
  done.rematchButton->gameObject()->AddComponent<ui::Collider>();
  done.rematchButton->gameObject()->AddComponent<ui::Button>();
  done.rematchButtonLabel = AddLabel(done.rematchButton->gameObject(), "Caption", "", {}, kHudDepth + 1, kHudLabel);
}

// The cutscenes of the result: the winner, the coins, the mission and the skill level.
void BuildGameDoneCutscenes(const Ref<GameObject>& go, MultiplayerGameDone& done) {
  auto scenes = UITools::Child(go, "Cutscenes");
  done.pronounceWinner = AddCutscene(scenes, "PronounceWinner", 1.5f);
  // A duration of 0 makes this a single step at the scene's start instead of a movement over time.
  done.toWinnerLabel = Step<ZbActionMatchPositionEvent>(done.pronounceWinner, 0.0f, 0.0f);
  done.toWinnerLabel->transform = done.drawLabel->transform();
  done.gameComplete = AddCutscene(scenes, "GameComplete", 1.5f);
  done.addCoins = AddCutscene(scenes, "AddCoins", 1.0f);
  done.toWinnerMoney = Step<ZbTweenPositionObjects>(done.addCoins, 0.0f, 0.8f);
  done.toWinnerMoney->trans = done.pots->transform();
  // The pots are both the object moved and the starting point, so the flight begins where they
  // stand.
  done.toWinnerMoney->fromTrans = done.pots->transform();
  done.toWinnerMoney->easeType = engine::EaseType::EaseInOutQuad;
  done.missionAnim = AddCutscene(scenes, "Mission", 1.0f);
  // Ends at 0.8 in a scene of 1.0, so the filled bar stays in view briefly before the scene is
  // over.
  done.tweenMissionFill = Step<ZbTweenFill>(done.missionAnim, 0.0f, 0.8f);
  done.tweenMissionFill->widget = done.missionFill;
  done.tweenMissionFill->easeType = engine::EaseType::EaseOutQuad;
  done.missionPassedAnim = AddCutscene(scenes, "MissionPassed", 1.0f);
  done.missionExitAnim = AddCutscene(scenes, "MissionExit", 0.3f);
  done.addSkill = AddCutscene(scenes, "AddSkill", 1.2f);
  done.tweenFill = Step<ZbTweenFill>(done.addSkill, 0.0f, 1.0f);
  done.tweenFill->widget = done.levelSlider;
  done.tweenFill->easeType = engine::EaseType::EaseOutQuad;
  done.newSkillLevel = AddCutscene(scenes, "NewLevel", 1.5f);
  done.nextLevelTextTitle = Step<ZbActionSetTextEvent>(done.newSkillLevel, 0.0f, 0.0f);
  // This label exists for the new-level scene alone and starts empty; the action writes its text
  // when the scene runs.
  done.nextLevelTextTitle->to = AddLabel(go, "NextLevelTitle", "", Vector3(0, 300, 0), kHudDepth + 1, kHudLabel);
  done.nextLevelTextTitle->text = "New Level!";
  done.nextLevelTextLevel = Step<ZbActionSetTextEvent>(done.newSkillLevel, 0.0f, 0.0f);
  done.nextLevelTextLevel->to = done.levelSubtitle;
  // Starts at 0.2, after the two texts set at 0, so the level title changes a moment after the
  // announcement.
  done.setLevelText = Step<ZbActionSetTextEvent>(done.newSkillLevel, 0.2f, 0.0f);
  done.setLevelText->to = done.levelTitle;
  done.exitSkillLevel = AddCutscene(scenes, "ExitLevel", 0.3f);
}

Ref<MultiplayerGameDone> BuildGameDone(const Ref<GameObject>& parent) {
  auto go = UITools::Child(parent, "GameDone", Vector3(960, 540, 0));
  // A panel of its own at 200 puts the result above the boards, messages and round buttons, which
  // use depths up to 121.
  go->AddComponent<ui::Panel>()->SetDepth(kHudDepth + 100);
  auto done = go->AddComponent<MultiplayerGameDone>();
  // The banner's window under all of it, over the match.
  AddSprite(go, "Window", "dialog", Vector3(0, -85, 0), 1240, 800, kHudDepth - 1);
  // The order matters. Progress hangs a label on star1, which the players' part creates, and the
  // cutscenes bind the draw label, pots, bars and level texts, so they come last.
  BuildGameDonePlayers(go, *done);
  BuildGameDoneProgress(go, *done);
  BuildGameDoneButtons(go, done);
  BuildGameDoneCutscenes(go, *done);
  go->SetActive(false);
  return done;
}

// A touchable button object at a place of the HUD: a sprite, its collider and a caption.
Ref<GameObject> AddButton(const Ref<GameObject>& parent, const std::string& name, Vector3 localPosition,
                          Ref<ui::Label>& caption) {
  // Depth +20 lifts the buttons above the message background at +10 and its texts at +11.
  Ref<ui::Sprite> sprite = AddSprite(parent, name, "button-round", localPosition, 110, 110, kHudDepth + 20);
  Ref<GameObject> go = sprite->gameObject();
  go->AddComponent<ui::Collider>();
  // Added without a handler. The pause and racket builders fetch this ui::Button from the returned
  // object to bind their clicks.
  go->AddComponent<ui::Button>();
  // The caption under the round button (its picture fills it), shrunk to the button's width.
  caption = AddLabel(go, "Text", "", Vector3(0, -72, 0), kHudDepth + 21, {110, 30});
  caption->overflowMethod = ui::Label::Overflow::ShrinkContent;
  return go;
}

// The avatar match's camera group button. Its camera is the scene's match camera, which the
// scene sets once it is made; until then a click only steps the saved view.
Ref<GameObject> BuildCameraChangeButton(const Ref<GameObject>& parent) {
  Ref<ui::Label> caption;
  // Part of the right-hand column at x 1850: pause at 880, this one at 760, the camera view at
  // 640. Steps of 120 keep the 110-high plates apart, so a new button needs a step of its own.
  Ref<GameObject> go = AddButton(parent, "CameraChange", Vector3(1850, 760, 0), caption);
  go->AddComponent<CameraChangeButton>()->label = caption;
  return go;
}

// The racket-only player's camera view button, shown with the racket button.
Ref<CameraButton> BuildCameraButton(const Ref<GameObject>& parent) {
  Ref<ui::Label> caption;
  Ref<GameObject> go = AddButton(parent, "CameraButton", Vector3(1850, 640, 0), caption);
  Ref<CameraButton> button = go->AddComponent<CameraButton>();
  button->label = caption;
  go->SetActive(false);
  return button;
}

// The whole screen under every widget: the touch area the human players' swipes start on.
Ref<ui::InputControl> BuildInputArea(const Ref<GameObject>& parent) {
  Ref<GameObject> go = UITools::Child(parent, "InputArea", Vector3(960, 540, 0));
  Ref<ui::Widget> area = go->AddComponent<ui::Widget>();
  area->SetDimensions(1920, 1080);
  // Depth 50 lies below the lowest other widget depth used here, 99 for the result window, so the
  // full-screen area does not cover the buttons.
  area->SetDepth(kHudDepth - 50);
  go->AddComponent<ui::Collider>();
  return go->AddComponent<ui::InputControl>();
}

// Builds the dialog as a holder with a window below it. The holder carries the UIDialog and the
// window holds what is seen, so the dialog can be hidden without switching off its component.
void BuildPauseDialog(const Ref<GameObject>& parent) {
  auto holder = UITools::Child(parent, "UIDialog");
  auto dialog = holder->AddComponent<UIDialog>();
  auto window = UITools::Child(holder, "Window", Vector3(960, 540, 0));
  window->AddComponent<ui::Panel>()->SetDepth(kDialogDepth);
  AddSprite(window, "Frame", "dialog", {}, 1000, 600, kDialogDepth);
  dialog->headerLabel = AddLabel(window, "Header", "", Vector3(0, 220, 0), kDialogDepth + 1, kHudLabel);
  // Resized below to 240 high at y 60, it spans -60 to 180: under the header, whose lower edge is
  // at 190, and over the buttons, whose upper edge is at -130.
  dialog->textLabel = AddLabel(window, "Text", "", Vector3(0, 60, 0), kDialogDepth + 1, kHudLabel);
  // The message wraps between the header and the buttons.
  dialog->textLabel->SetDimensions(880, 240);
  dialog->textLabel->fontSize = 40;
  dialog->textLabel->overflowMethod = ui::Label::Overflow::ClampContent;
  // The answers: yes and ok answer true, no answers false.
  const Ref<UIDialog> self = dialog;
  // Makes one answer button and hands its caption back through label. It captures by reference,
  // which holds only while this function runs, so it must not be stored.
  const auto answer = [&window, &self](const std::string& name, const std::string& sprite, Vector3 at, bool yes,
                                       Ref<ui::Label>& label) {
    Ref<GameObject> go = AddSprite(window, name, sprite, at, 300, 100, kDialogDepth + 1)->gameObject();
    go->AddComponent<ui::Collider>();
    // The handler outlives this function, so it takes its own copies of self and yes.
    go->AddComponent<ui::Button>()->onClick.push_back([self, yes] {
      if (!self) return;
      if (yes) {
        self->OnOk();
      } else {
        self->OnCancel();
      }
    });
    label = AddLabel(go, "Caption", "", {}, kDialogDepth + 2, kHudLabel);
    return go;
  };
  dialog->yesObject = answer("Yes", "btn-green", Vector3(-200, -180, 0), true, dialog->yesLabel);
  dialog->noObject = answer("No", "btn-red", Vector3(200, -180, 0), false, dialog->noLabel);
  // Centred, Ok spans x -150 to 150 and overlaps Yes and No, so it is an alternative to that pair
  // and not a third button beside them.
  dialog->okObject = answer("Ok", "btn-green", Vector3(0, -180, 0), true, dialog->okLabel);
  dialog->dialogSceneObject = window;
  // Only the window is switched off; the holder with the UIDialog keeps its own active state.
  window->SetActive(false);
}

// One constant serves both registering the template and naming it to the menu; the two must agree
// for lines to be made.
constexpr const char* kMessageButtonTemplate = "MessageButton";

// The hit-point mark, a see-through sphere a little larger than the ball, and the tap-to-move
// mark, a thin disc on the floor.
constexpr engine::Color kHitPointColour(1.0f, 0.85f, 0.1f, 0.6f);
constexpr engine::Color kTapMarkColour(0.2f, 0.8f, 1.0f, 0.7f);

// A mark that comes and goes with its renderer (hidden at first), drawn as a unit mesh scaled.
void AddMark(const Ref<GameObject>& go, std::shared_ptr<engine::Mesh> mesh, Vector3 scale, engine::Color colour) {
  go->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
  go->transform()->SetLocalScale(scale);
  auto renderer = go->AddComponent<engine::Renderer>();
  renderer->material.color = colour;
  // Disabling the renderer and not the object lets components such as RotateTowardsCamera go on
  // updating while the mark is unseen.
  renderer->SetEnabled(false);
}

Ref<DisconnectLabel> BuildDisconnectLabel(const Ref<GameObject>& uiGo) {
  auto disconnect = UITools::Child(uiGo, "Disconnect", Vector3(960, 800, 0));
  Ref<DisconnectLabel> label = disconnect->AddComponent<DisconnectLabel>();
  label->timeLabel = AddLabel(disconnect, "Text", "", {}, kHudDepth + 1, kHudLabel);
  // DisconnectLabel::Show activates it with the first countdown text.
  disconnect->SetActive(false);
  return label;
}

// Binds the result screen's two buttons to the hub. It reads hud->gameDone, so Build has to assign
// that first.
void ConnectGameDoneButtons(const Ref<MatchUI>& hud) {
  // A copy for the handlers to capture, since they live in the buttons long after the parameter is
  // gone.
  const Ref<MatchUI> self = hud;
  hud->gameDone->messageRematchButton->GetComponent<ui::Button>()->onClick.push_back([self] {
    if (self) self->OnMessagesOpen();
  });
  hud->gameDone->rematchButton->GetComponent<ui::Button>()->onClick.push_back([self] {
    if (self) self->OnRematchClick();
  });
}

// The round button with the pause sign (its picture is the caption), under the opponent's score
// board, above the camera button.
Ref<GameObject> BuildPauseButton(const Ref<GameObject>& uiGo, const Ref<MatchUI>& hud) {
  Ref<ui::Label> caption;
  Ref<GameObject> button = AddButton(uiGo, "Pause", Vector3(1850, 880, 0), caption);
  button->GetComponent<ui::Sprite>()->SetSpriteName("button-pause");
  const Ref<MatchUI> self = hud;
  button->GetComponent<ui::Button>()->onClick.push_back([self] {
    if (self) self->showPauseMenu();
  });
  return button;
}

// The connection's speed as text and four bars, hidden until an online match shows it.
Ref<GameObject> BuildConnectionSpeed(const Ref<GameObject>& uiGo) {
  Ref<GameObject> display = UITools::Child(uiGo, "ConnectionSpeed", Vector3(1780, 60, 0));
  auto indicator = display->AddComponent<ConnectionSpeedIndicatorController>();
  indicator->speedLabel = AddLabel(display, "Speed", "", Vector3(-80, 0, 0), kHudDepth + 1, kHudLabel);
  for (int i = 0; i < 4; ++i) {
    // The bars stand at x 20, 36, 52 and 68; at 12 wide they leave gaps of 4. They are pushed from
    // left to right, so the index grows to the right.
    indicator->bars.push_back(AddSprite(display, "Bar" + std::to_string(i), "ConnectionBar",
                                        Vector3(20.0f + 16.0f * static_cast<float>(i), 0, 0), 12, 24, kHudDepth));
  }
  // Called after the label and the four bars are assigned, so the first state is set on a complete
  // indicator.
  indicator->SetSpeedDisplay(nullptr);
  display->SetActive(false);
  return display;
}

// The chat's window of saved lines; a tap on a line sends it.
Ref<MessageMenu> BuildMessageMenu(const Ref<GameObject>& uiGo, const Ref<MatchUI>& hud) {
  auto chat = UITools::Child(uiGo, "MessageMenu");
  Ref<MessageMenu> menu = chat->AddComponent<MessageMenu>();
  menu->window = UITools::Child(chat, "Window", Vector3(960, 540, 0));
  menu->table = UITools::Child(menu->window, "Table")->AddComponent<ui::Table>();
  // A single column stacks the lines one under another.
  menu->table->columns = 1;
  // One line's button: its text and the favourite star, made per line.
  engine::Templates::Register(kMessageButtonTemplate, [](Ref<GameObject> line) {
    // Runs for each line the menu makes, later than this function, so it captures nothing and
    // works only on the object it is given.
    auto button = line->AddComponent<MessageButton>();
    button->message = AddLabel(line, "Message", "", Vector3(0, 0, 0), kHudDepth + 1, kHudLabel);
    button->fav = AddSprite(line, "Fav", "star", Vector3(-220, 0, 0), 40, 40, kHudDepth);
    line->AddComponent<ui::Button>()->onClick.push_back([button] {
      if (button) button->OnClick();
    });
  });
  menu->buttonTemplate = kMessageButtonTemplate;
  // A function instead of a fixed list: the saved messages are read anew whenever the menu asks,
  // so edits made in between are picked up.
  menu->savedMessages = [] { return ZbPlayerSettings::instance().Model().multiplayerMessages; };
  const engine::Ref<MatchUI> self = hud;
  menu->send = [self](const std::string& line) {
    if (self) self->OnSendMessage(line);
  };
  // Only the window is hidden; the object with the MessageMenu stays active beneath the root.
  menu->window->SetActive(false);
  return menu;
}

// Among the widgets: a stroke in screen pixels behind the finger.
Ref<engine::TrailRenderer> BuildFingerTrail(const Ref<GameObject>& uiGo) {
  auto finger = UITools::Child(uiGo, "FingerTrail");
  Ref<engine::TrailRenderer> trail = finger->AddComponent<engine::TrailRenderer>();
  // Makes the widths below pixels, 18 at the finger down to 2 at the tail, unlike the ball trail's
  // widths in scene units.
  trail->screenSpace = true;
  trail->startWidth = 18.0f;
  trail->endWidth = 2.0f;
  trail->material.color = engine::Color(1, 1, 1, 0.6f);
  // The object stays active and only the drawing is off, so the trail is shown by enabling the
  // renderer.
  trail->SetEnabled(false);
  return trail;
}

Ref<ElementHighlighter> BuildHighlighter(const Ref<GameObject>& uiGo) {
  auto highlighter = UITools::Child(uiGo, "Highlighter");
  // HighlightItem looks this panel up on the same object. At 150 it lifts a widget above the
  // buttons at up to 121, yet stays below the result screen at 200.
  highlighter->AddComponent<ui::Panel>()->SetDepth(kHudDepth + 50);
  Ref<ElementHighlighter> component = highlighter->AddComponent<ElementHighlighter>();
  // HighlightItem activates it, and the highlight switches it off again when it ends.
  highlighter->SetActive(false);
  return component;
}

// The hit-point and tap marks. They come and go with the renderer, their objects stay active.
void BuildMarks(MatchUI& hud, const Ref<GameObject>& uiGo) {
  hud.markerSphere = UITools::Child(uiGo, "HitPointMarker")->transform();
  AddMark(hud.markerSphere->gameObject(), engine::PrimitiveMeshes::Sphere(), Vector3(0.06f, 0.06f, 0.06f),
          kHitPointColour);
  // The hit-point mark faces the camera, and its caption stays over it on the screen.
  hud.markerSphere->gameObject()->AddComponent<RotateTowardsCamera>();
  Ref<ui::Label> caption = AddLabel(uiGo, "HitPointCaption", "", {}, kHudDepth + 2, kHudLabel);
  Ref<FollowObjectOnScreen> follow = caption->gameObject()->AddComponent<FollowObjectOnScreen>();
  // The caption takes its place from the sphere's transform, so moving the mark in the scene is
  // enough to move its text.
  follow->transformToFollow = hud.markerSphere;
  // Awake looks the widget up again on this object and arrives at the same label.
  follow->widget = caption;
  hud.marker = UITools::Child(uiGo, "TapMarker");
  // The y scale of 0.01 flattens the cylinder into the disc, while x and z set its width.
  AddMark(hud.marker, engine::PrimitiveMeshes::Cylinder(), Vector3(0.3f, 0.01f, 0.3f), kTapMarkColour);
}

// The racket button: its caption names the racket in use; a tap takes the next one.
Ref<RacketButton> BuildRacketButton(const Ref<GameObject>& uiGo) {
  Ref<ui::Label> caption;
  // Starts as a round button and is then reshaped: another sprite, a wider plate, and the caption
  // moved from below the plate to its centre.
  Ref<GameObject> racketGo = AddButton(uiGo, "RacketButton", Vector3(1780, 520, 0), caption);
  const Ref<ui::Sprite> plate = racketGo->GetComponent<ui::Sprite>();
  plate->SetSpriteName("btn-blue");
  plate->SetDimensions(260, 90);
  // A wide button: its caption inside it.
  caption->transform()->SetLocalPosition(Vector3(0, 0, 0));
  // Fits the 260 by 90 plate with 10 to spare at each side.
  caption->SetDimensions(240, 50);
  Ref<RacketButton> racket = racketGo->AddComponent<RacketButton>();
  racket->label = caption;
  racketGo->GetComponent<ui::Button>()->onClick.push_back([racket] {
    if (racket) racket->OnClick();
  });
  // Hidden at first, like the camera view button.
  racketGo->SetActive(false);
  return racket;
}

}  // namespace

Ref<MatchUI> MatchHudBuilder::Build(const Ref<GameObject>& parent) {
  // Built inactive: every component wakes once its fields are set.
  Ref<GameObject> uiGo = UITools::Child(parent, "MatchUI");
  uiGo->SetActive(false);
  Ref<MatchUI> hud = uiGo->AddComponent<MatchUI>();
  hud->uiRoot = uiGo->AddComponent<ui::Panel>();
  // The order carries meaning: index 0 is the player's board and 1 the opponent's. They mirror
  // each other, 660 to either side of the middle at x 960.
  hud->scoreBoards.push_back(BuildBoard(uiGo, "PlayerScoreBoard", Vector3(300, 1000, 0)));
  hud->scoreBoards.push_back(BuildBoard(uiGo, "OpponentScoreBoard", Vector3(1620, 1000, 0)));
  hud->textMessagesDisplay = BuildMessages(uiGo);
  hud->disconnectLabel = BuildDisconnectLabel(uiGo);
  hud->hitsDisplay = BuildHits(uiGo);
  hud->ballFollower = BuildFollower(uiGo);
  hud->gameDone = BuildGameDone(uiGo);
  // Has to follow the line above, as it reaches the buttons through hud->gameDone.
  ConnectGameDoneButtons(hud);
  hud->intro = IntroLayer::Build(uiGo);
  hud->statsDisplay = StatsDisplay::Build(uiGo);
  hud->careerWinDialog = CareerWinDialog::Build(uiGo);
  hud->scoreDialog = ScoreDialog::Build(uiGo);
  hud->winDialog = WinDialogUI::Build(uiGo);
  // The hub goes along because the button's handler calls showPauseMenu on it.
  hud->pauseButton = BuildPauseButton(uiGo, hud);
  hud->singlePlayerUI = UITools::Child(uiGo, "SinglePlayer");
  hud->cameraChangeButton = BuildCameraChangeButton(uiGo);
  hud->opponentMessageButton = UITools::Child(uiGo, "OpponentMessages");
  hud->connectionSpeedDisplay = BuildConnectionSpeed(uiGo);
  // The two bubbles are placed 400 to the left and right of the middle, on the same sides as their
  // players' boards.
  hud->rematchPlayerBubble = AddToast(uiGo, "RematchPlayerBubble", Vector3(560, 300, 0));
  hud->rematchOpponentBubble = AddToast(uiGo, "RematchOpponentBubble", Vector3(1360, 300, 0));
  hud->msgMenu = BuildMessageMenu(uiGo, hud);
  hud->fingerTrailRanderer = BuildFingerTrail(uiGo);
  hud->highlighter = BuildHighlighter(uiGo);
  BuildPauseDialog(uiGo);
  ShotFeedbackHud::Build(*hud, uiGo);
  // What the players drive besides the shot feedback: the hit-point and tap marks, the racket
  // button and the two developer readout lines, and the players' view of the whole hub.
  BuildMarks(*hud, uiGo);
  hud->racketButton = BuildRacketButton(uiGo);
  hud->cameraButton = BuildCameraButton(uiGo);
  hud->inputControl = BuildInputArea(uiGo);
  hud->debugLabels = {AddLabel(uiGo, "DebugLabel0", "", Vector3(200, 120, 0), kHudDepth + 1, kHudLabel),
                      AddLabel(uiGo, "DebugLabel1", "", Vector3(200, 80, 0), kHudDepth + 1, kHudLabel)};
  // Comes after the parts above are assigned, so the display is created for a complete hub.
  MatchUIDisplay::For(hud);
  // Wakes the tree with its fields set. Parts that were switched off themselves stay asleep until
  // they are shown.
  uiGo->SetActive(true);
  return hud;
}
