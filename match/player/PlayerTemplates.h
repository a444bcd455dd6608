#pragma once

#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/animation/Animator.h"
#include "engine/animation/FullBodyBipedIK.h"
#include "engine/math/Vector3.h"
#include "match/kinetic/KineticPlan.h"
#include "match/player/PlayerAnimationsController.h"

// The match's full-body player templates. Each is a player object with its animation planner, the
// looks the caller hands in (a character model and look initialiser, which adds the dressable
// model kPlayerModel when the player first becomes active), and the body: animator (playing the
// "PlayerAnimationSet" asset), kinetic plan, hand IK, and the bones "RightHand" > "RUBBER001". The
// local player stands on the near half (z < 0), the computer and tutorial players on the far half.
class PlayerTemplates {
 public:
  static constexpr const char* kHumanPlayer = "HumanPlayer";
  static constexpr const char* kComputerPlayer = "ComputerPlayer";
  static constexpr const char* kTutorialPlayer = "TutorialPlayer";
  // The racket-only game's players: a floating racket each, made by the player at Init.
  static constexpr const char* kRacketPlayer = "RacketPlayer";
  static constexpr const char* kRacketComputerPlayer = "RacketComputerPlayer";
  // The dressable character model the look initialisers create under a body player: a skinned
  // mesh object per switchable part, male and female.
  static constexpr const char* kPlayerModel = "PlayerCharacterModel";
  // The same model with an animator of its own on its root, for the menus' stage.
  static constexpr const char* kMenuCharacterModel = "MenuCharacterModel";

  // What a built body holds.
  struct Body {
    engine::Ref<engine::GameObject> player;
    engine::Ref<PlayerAnimationsController> controller;
    engine::Ref<engine::GameObject> body;
    engine::Ref<KineticPlan> plan;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::FullBodyBipedIK> ik;
    engine::Ref<engine::Transform> hand;
    engine::Ref<engine::Transform> racket;
  };

  // The names of the model's parts.
  static const std::vector<const char*>& PlayerModelParts();

  // How the looks' module dresses a body player, right after the player is added: the local
  // player, and a computer or tutorial player with its default look. Empty: undressed.
  struct Looks {
    std::function<void(const Body& body)> human;
    std::function<void(const Body& body, int defaultLookIndex)> computer;
  };

  // Registers the templates (again after an engine reset).
  static void Register(Looks looks = {});
  // Registers the character models alone (for the menu's stage).
  static void RegisterPlayerModel();

  // The stroke lists and movement settings of every player's planner.
  static std::vector<PlayerAnimationsController::HitAnimationParams> AttackStrokes();
  static std::vector<PlayerAnimationsController::HitAnimationParams> BackStrokes();
  static void ConfigureController(PlayerAnimationsController& controller);

  // Fills root as a player's body facing the net from the half of that side (-1: z < 0),
  // standing at position.
  static Body BuildBody(const engine::Ref<engine::GameObject>& root, int side, engine::Vector3 position);

  // Where each half's player stands before the first serve.
  static engine::Vector3 StartPosition(int side) { return {0.0f, 0.0f, 2.0f * static_cast<float>(side)}; }
};
