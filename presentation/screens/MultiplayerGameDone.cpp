/*
 * Shows the result of a match as a chain of cutscenes, then offers a touch to continue and the
 * rematch buttons. A show call stores its parameters in p, fills the widgets through ShowCommon
 * and queues the cutscenes that apply. The end of each one calls PlayNextAnim, as connected in
 * Awake, until the queue is used up and the touch is unlocked. Profile pictures load beside this
 * chain: flags are shown first, and a picture takes a flag's place only when its own request
 * succeeds.
 */
#include "presentation/screens/MultiplayerGameDone.h"

#include <cctype>
#include <cmath>
#include <utility>

#include "core/ZbFormat.h"
#include "core/config/ConfigBase.h"
#include "core/config/GameConstants.h"
#include "core/config/SettingsUI.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/cutscene/Cutscene.h"
#include "match/setup/MatchParameters.h"
#include "presentation/hud/UIPlayerScoreBoard.h"
#include "presentation/screens/CutsceneActions.h"
#include "progression/ZbPlayerSettings.h"
#include "screens/UITools.h"
#include "services/backend/TextureRequest.h"
#include "services/backend/ZbRequestLimitter.h"
#include "social/friends/FriendProfilesManager.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/UITexture.h"

using GameParams = MultiplayerGameDone::GameParams;

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold. Conversion goes byte by byte, so in the C locale only a to z change.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

int Floor(float v) { return static_cast<int>(std::floor(v)); }

}  // namespace

GameParams GameParams::FromMatchParameters() {
  GameParams p;
  const auto& mp = MatchParameters::InitParameters();
  // Without match parameters the caller gets a default object and not an error.
  if (!mp) return p;
  p.flag1 = mp->player1Flag;
  p.flag2 = mp->player2Flag;
  p.name1 = Upper(mp->player1Name);
  p.name2 = Upper(mp->player2Name);
  p.elo1 = ZbPlayerSettings::instance().GetDisplayEloRating();
  p.elo2 = ZbPlayerSettings::GetDisplayEloRating(mp->multiplayerParams.eloRank);
  // The address is taken over only for an online match with pictures switched on. Left empty, it
  // makes ShowAnim skip the opponent's request.
  if (mp->matchType == MatchType::MultiPlayer && ConfigBase::instance().useProfilePictureInMultiplayer) {
    p.opponentImageUrl = mp->multiplayerParams.opponentImageUrl;
  }
  return p;
}

// The setters return the object itself so that calls can be chained. Index 0 stands for player 1
// and a negative index for no winner, which makes ShowAnim open with gameComplete.
GameParams& GameParams::SetWinnerIndex(int index) {
  winnerIndex = index;
  return *this;
}
GameParams& GameParams::SetMissionProgress(std::string name, float prev, float current) {
  missionName = std::move(name);
  prevMissionProgress = prev;
  curMissionProgress = current;
  return *this;
}
// Also turns the stars back on, so HidePlayerStars has to be called after this one to have an
// effect.
GameParams& GameParams::SetPlayerLevels(std::string l1, std::string l2) {
  level1 = std::move(l1);
  level2 = std::move(l2);
  hideStars = false;
  return *this;
}
GameParams& GameParams::SetLevelNames(std::string l1, std::string l2) {
  prevLevelName = std::move(l1);
  newLevelName = std::move(l2);
  return *this;
}
GameParams& GameParams::HidePlayerStars() {
  hideStars = true;
  return *this;
}
GameParams& GameParams::SetLevels(float prev, float cur) {
  prevLevel = prev;
  currentLevel = cur;
  return *this;
}
GameParams& GameParams::SetDelegate(OnDone done) {
  onDone = std::move(done);
  return *this;
}
GameParams& GameParams::SetWinnings(int amount) {
  winnings = amount;
  return *this;
}
// Looks at whole levels only: 2.6 to 3.2 compares 2 with 3 and is true, 2.6 to 2.9 is false.
bool GameParams::isNextLevelReached() const { return Floor(prevLevel) < Floor(currentLevel); }

// Hooks the end of every cutscene present to PlayNextAnim, without which the chain would stop
// after its first entry. The old connections are dropped first, so a repeated call does not
// advance the chain twice per end.
void MultiplayerGameDone::Awake() {
  cutscenes = {pronounceWinner, addSkill,          newSkillLevel,   exitSkillLevel, addCoins,
               missionAnim,     missionPassedAnim, missionExitAnim, gameComplete};
  endConnections_.clear();
  const engine::Ref<MultiplayerGameDone> self(this);
  for (const auto& cutscene : cutscenes) {
    if (!cutscene) continue;
    endConnections_.push_back(cutscene->onFinished().Connect([self] {
      if (self) self->PlayNextAnim();
    }));
  }
}

// The returned request is kept by the caller as the current one, and the completion is later
// matched against that pointer. A refused address gives null and leaves the flag in place.
std::shared_ptr<MultiplayerGameDone::TextureRequest> MultiplayerGameDone::RequestPicture(const std::string& url,
                                                                                         bool mine) {
  if (!UIPlayerScoreBoard::IsPictureAddress(url)) {
    engine::Log::Warning("Refused a profile picture address that is not http or https; the flag stays");
    return nullptr;
  }
  auto request = std::make_shared<TextureRequest>(url);
  request->cache =
      mine ? ZbServerRequestsBackend::CacheStategy::CacheToFile : ZbServerRequestsBackend::CacheStategy::GetFromCache;
  const engine::Ref<MultiplayerGameDone> self(this);
  // Holds a ref to the screen and checks it, so an answer that arrives after the screen is gone is
  // dropped. The request itself is not captured, which would make it keep itself alive.
  request->onComplete = [self, mine](ZbServerRequestsBackend::ServerRequest& done) {
    if (!self) return;
    if (mine) {
      self->OnMyTextureRequestComplete(done);
    } else {
      self->OnOpponentRequestComplete(done);
    }
  };
  ZbRequestLimitter::instance()->Add(request);
  return request;
}

// Fills in what a win and a draw have in common and puts the screen into its locked state. The
// caller starts the chain afterwards, because PlayNextAnim may unlock the touch at once and this
// would lock it again.
void MultiplayerGameDone::ShowCommon(const GameParams& params) {
  UITools::SetActive(star1, !params.hideStars);
  UITools::SetActive(star2, !params.hideStars);
  // Names come from the players: shown as typed.
  UITools::ChangeText(name1, ui::ColorMarkup::Escape(params.name1));
  UITools::ChangeText(name2, ui::ColorMarkup::Escape(params.name2));
  UITools::ChangeText(winLabel, ZbFormat::FormatWinnings(params.winnings, 1000000, 1000));
  UITools::ChangeText(levelTitle, params.prevLevelName);
  // The coins and their label head for the winner's flag. If that flag is missing, both are given
  // an empty transform.
  const engine::Ref<ui::Sprite> winnerFlag = params.winnerIndex == 0 ? flag1 : flag2;
  const engine::Ref<engine::Transform> winnerTransform =
      winnerFlag ? winnerFlag->transform() : engine::Ref<engine::Transform>();
  if (toWinnerMoney) toWinnerMoney->toTrans = winnerTransform;
  if (toWinnerLabel) toWinnerLabel->match = winnerTransform;
  gameObject()->SetActive(true);
  animFinished = false;
  UITools::SetActive(touchToContinue, false);
  const int prevWhole = Floor(params.prevLevel);
  const float fill = params.prevLevel - static_cast<float>(prevWhole);
  if (levelSlider) levelSlider->SetFillAmount(fill);
  if (tweenFill) {
    tweenFill->from = fill;
    // Measured from the old whole level, so it goes above 1 when a level is passed: 2.6 to 3.2
    // fills from 0.6 to 1.2 and does not fall back to 0.2.
    tweenFill->to = params.currentLevel - static_cast<float>(prevWhole);
  }
  if (nextLevelTextLevel) nextLevelTextLevel->text = "Level " + std::to_string(Floor(params.currentLevel));
  UITools::ChangeText(levelSubtitle, "Level " + std::to_string(prevWhole));
  if (missionFill) missionFill->SetFillAmount(params.prevMissionProgress);
  UITools::ChangeText(missionTitle, params.missionName);
  if (tweenMissionFill) {
    tweenMissionFill->from = params.prevMissionProgress;
    tweenMissionFill->to = params.curMissionProgress;
  }
}

void MultiplayerGameDone::ShowAnim(GameParams params) {
  p = std::move(params);
  // An earlier show may have swapped pictures in, so the flags come back first and stay until a
  // new picture has loaded.
  UITools::SetActive(profileImage1, false);
  UITools::SetActive(profileImage2, false);
  UITools::SetActive(flag1, true);
  UITools::SetActive(flag2, true);
  GameConstants::Instance().SetFlag(flag1, p.flag1);
  GameConstants::Instance().SetFlag(flag2, p.flag2);
  // Dropping the old requests makes a late answer to an earlier show fail the pointer match in
  // Complete, so it cannot put the previous opponent's picture here.
  myTextureRequest.reset();
  opponentTextureRequest.reset();
  if (ConfigBase::instance().useProfilePictureInMultiplayer) {
    const auto profiles = FriendProfilesManager::instance();
    if (profiles && profiles->myProfile) myTextureRequest = RequestPicture(profiles->myProfile->pictureUrl, true);
    if (!p.opponentImageUrl.empty()) opponentTextureRequest = RequestPicture(p.opponentImageUrl, false);
  }
  const auto settings = SettingsUI::instance();
  const std::string rating = settings ? settings->GetString("Rating").value_or("") : std::string();
  UITools::ChangeText(player1Level, rating + ": " + p.elo1);
  UITools::ChangeText(player2Level, rating + ": " + p.elo2);
  ShowCommon(p);

  cutscenesToPlay.clear();
  currentPlayingCutscene = 0;
  // The order of these pushes is the order on screen. With winnings of 500, no mission progress
  // and levels 2.6 to 3.2, a won match queues pronounceWinner, addCoins, addSkill, newSkillLevel
  // and exitSkillLevel.
  cutscenesToPlay.push_back(p.winnerIndex < 0 ? gameComplete : pronounceWinner);
  if (p.winnings > 0) cutscenesToPlay.push_back(addCoins);
  if (p.isMissionProgressed()) {
    cutscenesToPlay.push_back(missionAnim);
    // The exit follows whether or not the mission was passed, so a mission that only progressed
    // plays missionAnim and then missionExitAnim.
    if (p.isMissionPassed()) cutscenesToPlay.push_back(missionPassedAnim);
    cutscenesToPlay.push_back(missionExitAnim);
  }
  if (p.isSkillIncrease()) {
    cutscenesToPlay.push_back(addSkill);
    if (p.isNextLevelReached()) {
      // The text has to be in place before the chain starts, since the cutscene applies it while
      // playing.
      if (setLevelText) setLevelText->text = p.newLevelName;
      cutscenesToPlay.push_back(newSkillLevel);
    }
    cutscenesToPlay.push_back(exitSkillLevel);
  }
  PlayNextAnim();
}

// Shows the given level texts where ShowAnim shows ratings, and queues no cutscene, so the touch
// is unlocked before this returns.
void MultiplayerGameDone::ShowDrawAnim(GameParams params) {
  p = std::move(params);
  UITools::ChangeText(player1Level, p.level1);
  UITools::ChangeText(player2Level, p.level2);
  GameConstants::Instance().SetFlag(flag1, p.flag1);
  GameConstants::Instance().SetFlag(flag2, p.flag2);
  ShowCommon(p);
  UITools::SetActive(pots, false);
  UITools::ChangeText(drawLabel, "Draw");
  cutscenesToPlay.clear();
  currentPlayingCutscene = 0;
  PlayNextAnim();
}

// Called once by a show method and then by the end of each cutscene. It starts at most one
// cutscene per call, and falls through to the unlocking only when no playable entry is left.
void MultiplayerGameDone::PlayNextAnim() {
  while (currentPlayingCutscene < static_cast<int>(cutscenesToPlay.size())) {
    // The index moves on before Play, so the end signal of this cutscene finds the next entry and
    // does not replay this one.
    const engine::Ref<engine::Cutscene> next = cutscenesToPlay[static_cast<size_t>(currentPlayingCutscene++)];
    // A cutscene the screen lacks is passed over.
    if (next) {
      next->Play();
      return;
    }
  }
  // Left until the queue is used up, so the new level number does not appear ahead of the
  // animation that announces it.
  if (p.isNextLevelReached()) UpdateStarLevel();
  animFinished = true;
  UITools::SetActive(touchToContinue, true);
}

// Reads the saved player's level and not p.currentLevel, so the gained level must already be in
// the player settings when the chain ends.
void MultiplayerGameDone::UpdateStarLevel() {
  const int level = ZbPlayerSettings::instance().Level();
  UITools::ChangeText(player1Level, level);
  UITools::ChangeText(playerStarMatch, level);
}

// Touches are ignored until the chain has ended, and the screen is already hidden when the
// callback runs.
void MultiplayerGameDone::OnContinue() {
  if (!animFinished) return;
  gameObject()->SetActive(false);
  // Copied because the callback may show this screen again, which replaces p and would destroy the
  // function while it is running.
  const OnDone done = p.onDone;
  if (done) done();
}

void MultiplayerGameDone::UpdateButtons(RematchStatus status) {
  UITools::SetActive(rematchButton, true);
  switch (status) {
    case RematchStatus::Unknown:
      UITools::ChangeSprite(rematchButton, "button-plastic-green");
      UITools::ChangeText(rematchButtonLabel, "Rematch");
      break;
    case RematchStatus::Accepted:
      UITools::ChangeSprite(rematchButton, "button-plastic");
      UITools::ChangeText(rematchButtonLabel, "Accept Rematch");
      break;
    // None and Declined look the same to the player.
    case RematchStatus::None:
    case RematchStatus::Declined:
      UITools::ChangeSprite(rematchButton, "button-plastic-red");
      UITools::ChangeText(rematchButtonLabel, "Rematch Declined");
      break;
  }
  // Enabled for every status, which undoes the disabling done by RematchSent.
  if (rematchButton) rematchButton->SetEnabled(true);
}

// The button stays visible but cannot be pressed again until UpdateButtons brings in a new status.
void MultiplayerGameDone::RematchSent() {
  UITools::ChangeSprite(rematchButton, "button-plastic");
  UITools::ChangeText(rematchButtonLabel, "Sent");
  if (rematchButton) rematchButton->SetEnabled(false);
}

void MultiplayerGameDone::DisableButtons() {
  UITools::SetActive(rematchButton, false);
  UITools::SetActive(messageRematchButton, false);
}

// Leaves messageRematchButton as it is, unlike DisableButtons.
void MultiplayerGameDone::DisableRematchOnly() { UITools::SetActive(rematchButton, false); }

namespace {

// Shared ending of both picture requests; current is the member that holds the request, passed by
// reference so that a failure can clear it.
void Complete(ZbServerRequestsBackend::ServerRequest& request,
              std::shared_ptr<ZbServerRequestsBackend::TextureRequest>& current, engine::Ref<ui::UITexture> image,
              engine::Ref<ui::Sprite> flag) {
  auto* picture = dynamic_cast<ZbServerRequestsBackend::TextureRequest*>(&request);
  // Drops a request of another kind, for which the cast gives null, and any picture request that a
  // later show has replaced.
  if (picture == nullptr || picture != current.get()) return;
  // Image and flag change places only when the request succeeded and carries a texture. Otherwise
  // the flag stays and the failed request is released.
  if (picture->status == ZbServerRequestsBackend::ServerRequest::RequestStatus::Success && picture->response()) {
    UITools::SetActive(image, true);
    UITools::SetActive(flag, false);
    if (image) image->SetMainTexture(picture->response());
  } else {
    current.reset();
  }
}

}  // namespace

// The player's own picture takes the place of player 1's flag; the opponent's, below, takes that
// of player 2.
void MultiplayerGameDone::OnMyTextureRequestComplete(ZbServerRequestsBackend::ServerRequest& request) {
  Complete(request, myTextureRequest, profileImage1, flag1);
}

void MultiplayerGameDone::OnOpponentRequestComplete(ZbServerRequestsBackend::ServerRequest& request) {
  Complete(request, opponentTextureRequest, profileImage2, flag2);
}
