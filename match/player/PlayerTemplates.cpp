/*
 * Registers the builders that turn an empty game object into a match player or a character model.
 * For a full-body player the builder first makes the body with its animation controller, then adds
 * the player component and links it to that body, and last calls the dressing function if one was
 * given. That order matters, because the player takes its controller and serve hand from the
 * finished body and the dressing expects the player to be there. The racket-only players skip all
 * of this and get a single component.
 */
#include "match/player/PlayerTemplates.h"

#include "engine/Resources.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "match/kinetic/PlayerAnimationSet.h"
#include "match/player/TableTennisAIPlayer.h"
#include "match/player/TableTennisAiPlayerRacket.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/player/TableTennisHumanPlayerRacket.h"
#include "match/player/TutorialPlayer.h"

using engine::Vector3;
using Params = PlayerAnimationsController::HitAnimationParams;

namespace {

// Sets the three fields in which the strokes differ and leaves the rest of the parameters at their
// defaults.
Params Entry(HitAnimationsStateEnum stroke, int group, HitParamsDB::HitType type) {
  Params p;
  p.hitEnum = stroke;
  p.group = group;
  p.type = type;
  return p;
}

// The serve hand and toss speed every player is authored with.
template <class Player>
engine::Ref<Player> AddPlayer(const PlayerTemplates::Body& body) {
  // Needs a body from BuildBody, whose controller and hand are handed on here. Works for any
  // player type that has these three fields.
  engine::Ref<Player> player = body.player->AddComponent<Player>();
  player->animController = body.controller;
  player->serveHand = body.hand;
  player->serveTossAnimSpeed = 1.0f;
  return player;
}

}  // namespace

// The list is built on the first call and shared afterwards, so the returned reference stays
// valid. Each name becomes the name of a child object of the model; the names starting with F_ are
// the female parts.
const std::vector<const char*>& PlayerTemplates::PlayerModelParts() {
  static const std::vector<const char*> parts = {
      "Body001",        "Face001",           "Eyes001",     "Hair_Top_001", "Hair_Top_002", "Hair_Bottom_001",
      "Shirt001",       "Pants001",          "SHOES002",    "F_BODY_001",   "F_HEAD_001",   "F_EYES_001",
      "F_HAIR_TOP_001", "F_HAIR_BOTTOM_001", "F_SHIRT_001", "F_PANTS_001",  "F_SHOES"};
  return parts;
}

// The second value of an entry is its group, from 0 to 3. One stroke can stand in both lists with
// another group and type: ForehandPush is a SaveHit of group 3 here, but a BackspinSave of group 2
// in BackStrokes.
std::vector<Params> PlayerTemplates::AttackStrokes() {
  using H = HitAnimationsStateEnum;
  using T = HitParamsDB::HitType;
  return {Entry(H::ForehandTopspin1, 0, T::TopspinHit),  Entry(H::BackhandTopspin1Hit1, 0, T::TopspinBackhand),
          Entry(H::ForehandTopspin2, 1, T::TopspinHit),  Entry(H::BackhandTopspin2, 1, T::TopspinBackhand),
          Entry(H::ForehandDrive2, 1, T::TopspinHit),    Entry(H::BackhandTopspin1Hit2, 1, T::TopspinBackhand),
          Entry(H::ForehandTopspin3, 2, T::TopspinHit),  Entry(H::BackhandTopspin3Hit1, 2, T::TopspinBackhand),
          Entry(H::ForehandTopspin11, 2, T::TopspinHit), Entry(H::Smash, 2, T::Smash),
          Entry(H::ForehandPush, 3, T::SaveHit),         Entry(H::BackhandPush, 3, T::SaveHit),
          Entry(H::ForehandBackspin2, 3, T::SaveHit),    Entry(H::BackhandBackspin3, 3, T::SaveHit)};
}

// Group 3 holds a single entry, a topspin stroke that serves as SaveHit among the backspin ones.
std::vector<Params> PlayerTemplates::BackStrokes() {
  using H = HitAnimationsStateEnum;
  using T = HitParamsDB::HitType;
  return {Entry(H::ForehandBackspin1, 0, T::Backspin),     Entry(H::BackhandBackspin1, 0, T::Backspin),
          Entry(H::ForehandBackspin2, 1, T::Backspin),     Entry(H::BackhandBackspin2, 1, T::Backspin),
          Entry(H::BackhandBackspin3, 2, T::BackspinSave), Entry(H::ForehandPush, 2, T::BackspinSave),
          Entry(H::BackhandPush, 2, T::BackspinSave),      Entry(H::ForehandTopspin1, 3, T::SaveHit)};
}

// Replaces both stroke lists rather than adding to them, so calling it again on the same
// controller does not double the entries.
void PlayerTemplates::ConfigureController(PlayerAnimationsController& c) {
  c.hitAnimations = AttackStrokes();
  c.backHitAnimations = BackStrokes();
  c.serveStartAnim = {{ServeMoveAnimationsStateEnum::ServePrepareDown, 1.0f, true}};
  c.serveMoveLeft = {ServeMoveAnimationsStateEnum::ServeMoveLeft, 1.0f, true};
  c.serveMoveRight = {ServeMoveAnimationsStateEnum::ServeMoveRight, 1.0f, true};
  c.serveGetUp = {ServeMoveAnimationsStateEnum::ServePrepareUp, 1.0f, true};
  c.serveWait = {ServeMoveAnimationsStateEnum::ServeCrouch, 1.0f, true};
  c.maxMoveSpeed = 3.0f;
  c.maxJumpSpeed = 1.5f;
  c.useIK = true;
  c.crossFadeDuration = 0.0f;
  // Both ranges are symmetric about zero, so a stroke can be shifted equally far either way.
  c.xAdjustRange = {-0.35f, 0.35f};
  c.zAdjustRange = {-0.25f, 0.25f};
}

// Builds from the outside in, because each object needs its parent: player, body, hand, then
// racket under the hand. The returned struct gathers the references so that callers need not
// search for the parts by name.
PlayerTemplates::Body PlayerTemplates::BuildBody(const engine::Ref<engine::GameObject>& root, int side,
                                                 Vector3 position) {
  Body b;
  b.player = root;
  b.player->transform()->SetPosition(position);
  b.controller = b.player->AddComponent<PlayerAnimationsController>();
  ConfigureController(*b.controller);
  b.body = engine::GameObject::Create("Body", b.player->transform());
  b.body->transform()->SetPosition(position);
  // The near player keeps the identity rotation and so looks along +z to the net; the far player
  // is turned half round to look back along -z.
  b.body->transform()->SetRotation(side < 0 ? engine::Quaternion::identity()
                                            : engine::Quaternion::AngleAxis(180.0f, Vector3::up()));
  b.hand = engine::GameObject::Create(PlayerAnimationSet::kHandBone, b.body->transform())->transform();
  b.racket = engine::GameObject::Create(PlayerAnimationSet::kRacketBone, b.hand)->transform();
  b.animator = b.body->AddComponent<engine::Animator>();
  // Without the asset the body is still complete, but its animator gets no controller and starts
  // no clip.
  if (const auto set = engine::Resources::Load<PlayerAnimationSet>(PlayerAnimationSet::kAssetName)) {
    b.animator->SetController(set->controller());
    b.animator->Play("Idle");
  }
  b.plan = b.body->AddComponent<KineticPlan>();
  b.ik = b.body->AddComponent<engine::FullBodyBipedIK>();
  b.ik->rightArm.bones = {b.hand};
  // The IK starts switched off even though the controller is configured with useIK, so it has to
  // be enabled before it can move the hand.
  b.ik->SetEnabled(false);
  return b;
}

void PlayerTemplates::RegisterPlayerModel() {
  // Captures nothing, and the registered builders below keep their own copy, because they run
  // after this function has returned.
  const auto parts = [](const engine::Ref<engine::GameObject>& root) {
    for (const char* part : PlayerModelParts()) {
      engine::GameObject::Create(part, root->transform())->AddComponent<engine::SkinnedMeshRenderer>();
    }
  };
  engine::Templates::Register(kPlayerModel, [parts](engine::Ref<engine::GameObject> root) { parts(root); });
  engine::Templates::Register(kMenuCharacterModel, [parts](engine::Ref<engine::GameObject> root) {
    parts(root);
    // The animator sits on the root, above the mesh parts, and is the one difference from the
    // player model.
    root->AddComponent<engine::Animator>();
  });
}

// Each builder copies its dressing function, so the caller's Looks need not outlive this call. An
// empty function is skipped and leaves the player undressed.
void PlayerTemplates::Register(Looks looks) {
  RegisterPlayerModel();
  engine::Templates::Register(kHumanPlayer, [dress = looks.human](engine::Ref<engine::GameObject> root) {
    // Side -1 gives the start position z = -2, and side 1 below gives z = 2, so the two players
    // face each other across the table.
    const Body body = BuildBody(root, -1, StartPosition(-1));
    engine::Ref<TableTennisHumanPlayer> human = AddPlayer<TableTennisHumanPlayer>(body);
    // The rating word and the points number of each stroke over the field.
    human->showQuality = true;
    human->showPoints = true;
    if (dress) dress(body);
  });
  engine::Templates::Register(kComputerPlayer, [dress = looks.computer](engine::Ref<engine::GameObject> root) {
    const Body body = BuildBody(root, 1, StartPosition(1));
    AddPlayer<TableTennisAIPlayer>(body)->showPoints = true;
    // Computer and tutorial players share the same dressing function, and both ask it for look 0.
    if (dress) dress(body, 0);
  });
  engine::Templates::Register(kTutorialPlayer, [dress = looks.computer](engine::Ref<engine::GameObject> root) {
    const Body body = BuildBody(root, 1, StartPosition(1));
    AddPlayer<TutorialPlayer>(body)->hitSound = "ball_hit_medium";
    if (dress) dress(body, 0);
  });
  engine::Templates::Register(
      kRacketPlayer, [](engine::Ref<engine::GameObject> root) { root->AddComponent<TableTennisHumanPlayerRacket>(); });
  // The component goes straight on the root: no body, controller or look is made here.
  engine::Templates::Register(kRacketComputerPlayer, [](engine::Ref<engine::GameObject> root) {
    root->AddComponent<TableTennisAiPlayerRacket>();
  });
}
