#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/controller/VersusIntroHost.h"
#include "match/setup/MatchParameters.h"

class MatchBall;
class SkillDifferenceDisplay;
class SkillProvider;
class TTCameraController;
class TableTennisIntroPlayer;
class TableTennisPlayerBase;
namespace ui {
class Label;
class Sprite;
class Table;
}  // namespace ui

// The versus intro before a match of two avatars: names, flags and rules, one row of skill bars
// per displayed skill (local player against the opponent), a continue control, and a demo rally of
// the real bodies under the intro camera. Online, both peers must enter (or the starter's
// maxMultiplayerIntroSeconds must pass after the control shows) before it completes.
//
// What the intro needs of the match controller comes through the match's VersusIntroHost.
class IntroLayer : public engine::Component {
 public:
  using OnComplete = std::function<void()>;
  // The match shown: a component that is a VersusIntroHost (none: no players, ball or demo rally).
  using MatchRef = engine::Ref<engine::Component>;
  using DemoRally = VersusIntroHost::DemoRally;

  struct NameAndFlag {
    engine::Ref<ui::Sprite> flagSprite;
    engine::Ref<ui::Label> nameLabel;
    void Init(const std::string& name, int flag) const;
  };

  struct Params {
    std::string name1;
    int flag1 = 0;
    std::string name2;
    int flag2 = 0;
    std::shared_ptr<const SkillProvider> opponent;  // whose skills the right-hand bars show
    OnComplete onComplete;
    engine::Ref<TableTennisPlayerBase> player1;
    engine::Ref<TableTennisPlayerBase> player2;
    MatchRef match;
    std::string rulesDescrption;  // empty outside single-player and online matches
    std::shared_ptr<const MatchParameters::MatchParams> mp;

    static Params FromMatchParams(const MatchParameters::MatchParams& mp, MatchRef match, OnComplete onComplete);
  };

  // The match's intro view; null when the match is none or not a VersusIntroHost.
  static VersusIntroHost* HostOf(const MatchRef& match) { return dynamic_cast<VersusIntroHost*>(match.get()); }
  // An intro-player copy of the player in the demo-rally controller introMatch, as the controller
  // adds its own but not reset; none (with a logged error) when introMatch is not a demo-rally
  // controller. Nothing in the game calls it.
  static engine::Ref<TableTennisIntroPlayer> AddIntroPlayer(TableTennisPlayerBase& player,
                                                            const engine::Ref<engine::Component>& introMatch);

  engine::Ref<ui::Table> skillsTable;
  engine::Ref<engine::GameObject> skillDifferenceDisplayTemplate;  // inactive; cloned per row
  std::vector<engine::Ref<SkillDifferenceDisplay>> differenceDisplays;
  engine::Ref<ui::Label> rulesLabel;
  std::vector<NameAndFlag> flags;                 // 0 the local player, 1 the opponent
  engine::Ref<engine::GameObject> alreadyPlayed;  // shown by the game type, never by the layer
  engine::Ref<ui::Label> player1StatusLabel;
  engine::Ref<ui::Label> player2StatusLabel;
  engine::Ref<engine::GameObject> player1Status;
  engine::Ref<engine::GameObject> player2Status;
  bool player1HasEntered = false;
  bool player2HasEntered = false;
  std::vector<engine::Ref<TTCameraController>> cameras;
  engine::Ref<TTCameraController> mainCamera;
  engine::Ref<engine::GameObject> touchToContinue;
  DemoRally introMatch;
  Params myParams;

  // Builds the layer (inactive) under parent, with its row template and widgets.
  static engine::Ref<IntroLayer> Build(const engine::Ref<engine::GameObject>& parent);

  void Show(Params p);
  // Ends the demo rally, resets both players, hides the layer and calls p.onComplete.
  void OnShowComplete(const Params& p);
  void OnTouchToContinue();
  // Left mid-show (its scene unloaded): the shared draws go back to the game's stream.
  void OnDestroy() override { ownDraws_.reset(); }
  // The peer's init-game sync arrived.
  void OnPlayer2Entered();
  void InitStats(const SkillProvider& opponent, const Params& p);
  void ShowMainCamera(bool show);
  engine::RoutineHandle ScrollToTop();

 private:
  bool isOnline() const;
  engine::Routine ShowRoutine();
  engine::Routine EntryWait();
  engine::Routine ScrollRoutine();
  // Stops the routines and completes, once per show.
  void Complete();
  bool completed_ = true;
  // While the show runs, the shared random draws (its demo rally's) come from the intro's own
  // stream, so the match that follows draws what it would have drawn without the show.
  std::optional<engine::Random::DrawFrom> ownDraws_;
};
