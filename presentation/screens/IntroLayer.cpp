/*
 * Runs the versus screen from its construction to the callback that hands over to the match. Show
 * stores the parameters, starts the demo rally, prepares the skill rows and launches a routine
 * that fills them one by one before offering the continue control. Offline a touch then completes
 * the show; online it takes the entries of both sides or a timeout. All these ways out go through
 * Complete, whose flag lets the teardown and the callback run once per show. Teardown ends the
 * rally and gives back the random stream before the callback runs.
 */
#include "presentation/screens/IntroLayer.h"

#include <optional>
#include <utility>

#include "core/ZbFormat.h"
#include "core/config/GameConstants.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/player/TableTennisIntroPlayer.h"
#include "match/player/TableTennisPlayerBase.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "presentation/camera/TTCameraController.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/PositionFollower.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/character/RemoteStats.h"
#include "progression/seasons/PlayerDB.h"
#include "progression/seasons/SkillDifferenceDisplay.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "ui/ColorMarkup.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"

namespace {

// A touch on the continue control (tinted by nothing, unlike a button).
class ContinueTap : public engine::Component, public ui::EventHandler {
 public:
  engine::Ref<IntroLayer> intro;
  void OnClick() override {
    if (intro) intro->OnTouchToContinue();
  }
};

constexpr const char* kRowTemplate = "IntroSkillRow";
constexpr float kStartDelay = 0.25f;
constexpr float kRowDelay = 0.35f;  // display 0.1 s and delay 0.25 s per row
// The online entry limit when the match has no host to ask.
constexpr float kDefaultEntrySeconds = 5;

using screen_parts::AddLabel;
using screen_parts::AddSprite;

// Fills an empty object with one skill row: a name above two bars placed 150 to either side of the
// centre. The bars are of the Filled type so that their fill amount decides how much is drawn.
void BuildRow(engine::Ref<engine::GameObject> root) {
  auto row = root->AddComponent<SkillDifferenceDisplay>();
  row->nameLabel = AddLabel(root, "Name", "", {0, 30, 0}, 0, {400, 60});
  row->leftFill = AddSprite(root, "LeftFill", "bar", {-150, 0, 0}, 280, 24);
  row->leftFill->type = ui::Sprite::Type::Filled;
  row->rightFill = AddSprite(root, "RightFill", "bar", {150, 0, 0}, 280, 24);
  row->rightFill->type = ui::Sprite::Type::Filled;
}

// The skills the opponent side shows: the remote player's where the room compares against them,
// else the match's opponent, else the first player of the database.
std::shared_ptr<const SkillProvider> OpponentOf(const MatchParameters::MatchParams& mp) {
  if (const RemoteStats* remote = RemoteStats::Of(mp)) {
    // The returned pointer aims at remote but shares ownership of remoteSkills, so the skills live
    // as long as the intro holds them.
    return std::shared_ptr<const SkillProvider>(mp.multiplayerParams.remoteSkills, remote);
  }
  // The cast gives null for a missing definition or one of another kind, and the search then goes
  // on to the database.
  if (auto opponent = std::dynamic_pointer_cast<const PlayerDB::TournamentPlayer>(mp.opponentDefinition)) {
    return opponent;
  }
  const std::shared_ptr<PlayerDB> db = PlayerDB::instance();
  if (!db) return nullptr;
  const PlayerDB::TournamentPlayer* first = db->GetPlayer(0);
  if (!first) return nullptr;
  // Shares ownership of the whole database, since the player is only a raw pointer into it.
  return std::shared_ptr<const SkillProvider>(db, first);
}

}  // namespace

engine::Ref<TableTennisIntroPlayer> IntroLayer::AddIntroPlayer(TableTennisPlayerBase& player,
                                                               const engine::Ref<engine::Component>& introMatch) {
  engine::Ref<TableTennisIntroPlayer> intro;
  if (VersusIntroHost* host = HostOf(introMatch)) intro = host->AddIntroPlayer(player);
  if (!intro) engine::Log::Error("IntroLayer.AddIntroPlayer: not a demo-rally controller");
  return intro;
}

void IntroLayer::NameAndFlag::Init(const std::string& name, int flag) const {
  // Escaped so that markup characters in a player's name show as plain text.
  UITools::ChangeText(nameLabel, ui::ColorMarkup::Escape(name));
  if (flagSprite) GameConstants::instance().SetFlag(flagSprite, flag);
}

IntroLayer::Params IntroLayer::Params::FromMatchParams(const MatchParameters::MatchParams& mp, MatchRef match,
                                                       OnComplete onComplete) {
  Params p;
  p.name1 = mp.player1Name;
  p.flag1 = mp.player1Flag;
  p.name2 = mp.player2Name;
  p.flag2 = mp.player2Flag;
  p.opponent = OpponentOf(mp);
  p.match = match;
  // Without a host both players stay unset, and the teardown skips their reset.
  if (VersusIntroHost* host = HostOf(match)) {
    p.player1 = host->IntroPlayer(0);
    p.player2 = host->IntroPlayer(1);
  }
  // A copy of its own, so the show does not depend on how long the caller keeps mp.
  p.mp = std::make_shared<const MatchParameters::MatchParams>(mp);
  // For example, 11 points and 3 games read "11 Points, 3 Game Match"; other match types leave the
  // label empty.
  if (mp.matchType == MatchType::SinglePlayer || mp.matchType == MatchType::MultiPlayer) {
    p.rulesDescrption =
        std::to_string(mp.pointsToWinGame) + " Points, " + std::to_string(mp.gamesToWinMatch) + " Game Match";
  }
  p.onComplete = std::move(onComplete);
  return p;
}

engine::Ref<IntroLayer> IntroLayer::Build(const engine::Ref<engine::GameObject>& parent) {
  // Laid out around the screen's centre.
  auto go = UITools::Child(parent, "Intro", {960, 540, 0});
  go->SetActive(false);
  auto intro = go->AddComponent<IntroLayer>();
  intro->rulesLabel = AddLabel(go, "Rules", "", {0, 380, 0}, 0, {400, 60});
  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? -600.0f : 600.0f;
    NameAndFlag entry;
    entry.nameLabel = AddLabel(go, i == 0 ? "Player1Name" : "Player2Name", "", {x, 300, 0}, 0, {400, 60});
    entry.flagSprite = AddSprite(go, i == 0 ? "Player1Flag" : "Player2Flag", "", {x, 220, 0}, 96, 64);
    intro->flags.push_back(entry);
  }
  auto scroll = UITools::Child(go, "Skills", {0, 0, 0});
  // The table must stay a direct child of this scroll view, because ScrollRoutine finds the view
  // as the table's parent.
  scroll->AddComponent<ui::ScrollView>();
  intro->skillsTable = UITools::Child(scroll, "Table")->AddComponent<ui::Table>();
  intro->skillsTable->columns = 1;
  engine::Templates::Register(kRowTemplate, &BuildRow);
  // This one instance is never a visible row itself; InitStats clones it into the table as rows
  // are needed.
  intro->skillDifferenceDisplayTemplate = engine::Templates::Instantiate(kRowTemplate, go->transform());
  intro->skillDifferenceDisplayTemplate->SetActive(false);
  intro->player1Status = UITools::Child(go, "Player1Status", {-600, -300, 0});
  intro->player1StatusLabel = AddLabel(intro->player1Status, "Text", "", {}, 0, {400, 60});
  intro->player2Status = UITools::Child(go, "Player2Status", {600, -300, 0});
  intro->player2StatusLabel = AddLabel(intro->player2Status, "Text", "", {}, 0, {400, 60});
  // The whole screen is the continue control while it shows (an unseen sprite the touch hits).
  auto continueArea = UITools::Child(go, "TouchToContinue", {0, -400, 0});
  intro->touchToContinue = continueArea;
  auto area = continueArea->AddComponent<ui::Sprite>();
  area->SetDimensions(4000, 4000);
  area->SetAlpha(0.0f);
  area->SetDepth(100);  // above the match's own touch areas
  continueArea->AddComponent<ui::Collider>();
  continueArea->AddComponent<ContinueTap>()->intro = intro;
  AddLabel(intro->touchToContinue, "Text", "", {}, 0, {400, 60})->SetText("Touch to continue");
  intro->alreadyPlayed = UITools::Child(go, "AlreadyPlayed", {0, 300, 0});
  intro->alreadyPlayed->SetActive(false);
  return intro;
}

// Parameters without match data count as offline, so a touch alone completes such a show.
bool IntroLayer::isOnline() const { return myParams.mp && myParams.mp->matchType == MatchType::MultiPlayer; }

void IntroLayer::Show(Params p) {
  // Shown again: the running show stops (its callback is never called) and its rally ends.
  StopAllCoroutines();
  // Emptying introMatch before calling end means the same rally cannot be ended a second time by a
  // later teardown.
  if (DemoRally previous = std::exchange(introMatch, DemoRally{}); previous.end) previous.end();
  if (!p.opponent) {
    // Nothing to compare: complete at once, with no demo rally to end.
    myParams = std::move(p);
    // Must be cleared first, or Complete would return at once and the callback would not run.
    completed_ = false;
    Complete();
    return;
  }
  myParams = std::move(p);
  completed_ = false;
  // The demo rally's draws do not move the match that follows.
  if (!ownDraws_) ownDraws_.emplace(engine::Random::Intro());
  UITools::ChangeText(rulesLabel, myParams.rulesDescrption);
  UITools::SetActive(touchToContinue, false);
  UITools::SetActive(player1Status, false);
  UITools::SetActive(player2Status, false);
  player1HasEntered = false;
  player2HasEntered = false;
  // Activated before InitStats, because ScrollToTop does nothing while the layer is inactive.
  gameObject()->SetActive(true);
  if (flags.size() > 0) flags[0].Init(myParams.name1, myParams.flag1);
  if (flags.size() > 1) flags[1].Init(myParams.name2, myParams.flag2);
  // Rows are kept between shows. All are hidden here and InitStats turns on those it needs, so
  // after a show of six skills one of four leaves two hidden.
  for (const auto& row : differenceDisplays) {
    if (row) row->gameObject()->SetActive(false);
  }
  if (VersusIntroHost* host = HostOf(myParams.match)) {
    // Comes after the intro's own random stream is in place, so the rally draws from that one.
    introMatch = host->StartDemoRally(1);  // the opponent side serves first
    if (const engine::Ref<MatchUI> hud = gameObject()->GetComponentInParent<MatchUI>(true);
        hud && hud->ballFollower && introMatch.ball) {
      hud->ballFollower->Init(introMatch.ball);
    }
  }
  // The layer's own camera takes precedence; the host is asked to show the intro view only when
  // none is set.
  if (mainCamera) {
    mainCamera->ChangeGameplayInterval(TTCameraController::GameplayIntervalType::IntroCamera, {});
  } else if (VersusIntroHost* host = HostOf(myParams.match)) {
    host->ShowIntroCamera();
  }
  ShowMainCamera(true);
  InitStats(*myParams.opponent, myParams);
  // Started last, since the routine walks the rows that InitStats has just prepared.
  StartCoroutine(ShowRoutine());
}

// Prepares one row per displayed skill of the local player, reusing existing rows and cloning the
// template for the rest. The bars do not start here; ShowRoutine starts them in turn.
void IntroLayer::InitStats(const SkillProvider& opponent, const Params& p) {
  // Stays empty outside online matches, and the rows then get a null scaling pointer.
  std::optional<SkillDifferenceDisplay::OnlineScaling> online;
  if (p.mp && p.mp->matchType == MatchType::MultiPlayer) {
    online = SkillDifferenceDisplay::OnlineScaling{p.mp->multiplayerParams.roomType, p.mp->skillPointsScale,
                                                   p.mp->skillPointsOffset};
  }
  PlayerStatsManager* stats = ZbPlayerSettings::instance().statsManager();
  const SkillProvider* local = stats ? stats->playerStats() : nullptr;
  // Only the rows are given up here; Show still starts its routine, so the continue control
  // appears.
  if (!local) {
    engine::Log::Error("The intro has no local player's skills to show");
    return;
  }
  const std::vector<SkillProvider::SkillType>& skills = local->displaySkills();
  for (size_t i = 0; i < skills.size(); ++i) {
    // Rows are added in index order, so at most one is missing on each pass. Failing to make one
    // ends the loop, and the rows already prepared are still laid out below.
    if (differenceDisplays.size() < i + 1) {
      if (!skillDifferenceDisplayTemplate || !skillsTable) break;
      engine::Ref<engine::GameObject> row =
          engine::Instantiate(skillDifferenceDisplayTemplate, skillsTable->transform());
      if (!row) break;
      differenceDisplays.push_back(row->GetComponent<SkillDifferenceDisplay>());
    }
    const engine::Ref<SkillDifferenceDisplay>& row = differenceDisplays[i];
    if (!row) continue;
    row->gameObject()->SetName(ZbFormat::IndexName(static_cast<int>(i)));
    row->gameObject()->SetActive(true);
    row->Init(skills[i], *local, opponent, false, online ? &*online : nullptr);
  }
  if (skillsTable) skillsTable->Reposition();
  ScrollToTop();
}

engine::RoutineHandle IntroLayer::ScrollToTop() {
  if (!gameObject()->activeInHierarchy()) return {};
  return StartCoroutine(ScrollRoutine());
}

engine::Routine IntroLayer::ScrollRoutine() {
  // Repeats the alignment on four successive frames. The references are checked again each time,
  // as rows and table may have changed while the routine was suspended.
  for (int frame = 0; frame < 4; ++frame) {
    if (!differenceDisplays.empty() && differenceDisplays[0] && skillsTable) {
      const engine::Ref<ui::ScrollView> scroll =
          skillsTable->transform()->parent() ? skillsTable->transform()->parent()->GetComponent<ui::ScrollView>()
                                             : engine::Ref<ui::ScrollView>();
      const engine::Ref<ui::Widget> first = differenceDisplays[0]->nameLabel;
      if (scroll && first) UITools::AlignToTopOnScroll(first, scroll, -4);
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine IntroLayer::ShowRoutine() {
  co_await engine::WaitForSeconds{kStartDelay};
  // Starts one row every 0.35 s after the opening 0.25 s. With four rows the continue control
  // appears after 0.25 + 4 * 0.35 = 1.65 s.
  for (size_t i = 0; i < differenceDisplays.size(); ++i) {
    engine::Log::Info("Setting attribute");
    if (differenceDisplays[i]) differenceDisplays[i]->StartFilling();
    co_await engine::WaitForSeconds{kRowDelay};
  }
  UITools::SetActive(touchToContinue, true);
  // Offline the routine ends here and the screen waits for a touch without a limit.
  if (isOnline()) co_await EntryWait();
}

// Ends an online intro whose two entries do not both arrive in time. The count starts when the
// control appears, not at the local touch, and uses scaled game time. If both sides enter earlier,
// Complete stops this routine and the timeout is not reached.
engine::Routine IntroLayer::EntryWait() {
  VersusIntroHost* host = HostOf(myParams.match);
  const float limit = host != nullptr ? host->maxIntroEntrySeconds() : kDefaultEntrySeconds;
  float timer = 0;
  while (timer < limit) {
    co_await engine::NextFrame{};
    timer += engine::Time::deltaTime();
  }
  engine::Log::Info("The opponent did not enter in time: the intro ends");
  Complete();
}

void IntroLayer::OnTouchToContinue() {
  if (completed_) return;
  if (!isOnline()) {
    Complete();
    return;
  }
  UITools::SetActive(player1Status, true);
  UITools::ChangeText(player1StatusLabel, "Entered");
  // The earlier state is kept so that only the first local entry can complete the show. If the
  // peer has already entered, this touch is the second entry and completes it; otherwise
  // OnPlayer2Entered or the timeout does.
  const bool hadEntered = player1HasEntered;
  player1HasEntered = true;
  UITools::SetActive(touchToContinue, false);
  if (VersusIntroHost* host = HostOf(myParams.match)) host->AllowInitGameSync();
  if (!hadEntered && player2HasEntered) Complete();
}

void IntroLayer::OnPlayer2Entered() {
  if (completed_) return;
  // The control is hidden once the local player enters, so his status label is checked too. Either
  // one being active means the rows have finished; an entry reported before that is not counted.
  const bool reachedEnd =
      (touchToContinue && touchToContinue->activeSelf()) || (player1Status && player1Status->activeSelf());
  if (!reachedEnd) return;
  UITools::SetActive(player2Status, true);
  UITools::ChangeText(player2StatusLabel, "Entered");
  const bool hadEntered = player2HasEntered;
  player2HasEntered = true;
  if (!hadEntered && player1HasEntered) Complete();
}

// The flag starts out true and is set again before the teardown, so a touch before the first show,
// or a second call during or after the teardown, does nothing.
void IntroLayer::Complete() {
  if (completed_) return;
  completed_ = true;
  StopAllCoroutines();
  OnShowComplete(myParams);
}

void IntroLayer::OnShowComplete(const Params& p) {
  // Set here as well because this method is public: after a direct call, a late touch or peer
  // entry must not complete the show again.
  completed_ = true;
  // The HUD's follower is moved to the host's intro ball before the rally ends, so it is not left
  // on the rally's ball.
  if (const engine::Ref<MatchUI> hud = gameObject()->GetComponentInParent<MatchUI>(true);
      hud && hud->ballFollower && HostOf(p.match) != nullptr) {
    hud->ballFollower->Init(HostOf(p.match)->IntroBall());
  }
  DemoRally rally = std::exchange(introMatch, DemoRally{});
  if (rally.end) rally.end();
  if (p.player1) p.player1->Reset();
  if (p.player2) p.player2->Reset();
  gameObject()->SetActive(false);
  ShowMainCamera(true);
  // Released before the callback, so that whatever the callback starts draws from the game's own
  // stream.
  ownDraws_.reset();
  // The callback may start a new show; keep it alive while it runs.
  const OnComplete onComplete = p.onComplete;
  // After this call p must not be read, since it may refer to myParams, which a new show
  // overwrites.
  if (onComplete) onComplete();
}

// The main camera and the extra cameras are switched in opposite directions, so showing one side
// hides the other.
void IntroLayer::ShowMainCamera(bool show) {
  if (mainCamera) mainCamera->gameObject()->SetActive(show);
  for (const auto& camera : cameras) {
    if (camera) camera->gameObject()->SetActive(!show);
  }
}
