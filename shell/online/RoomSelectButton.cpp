/*
 * Makes the card of one room, fills it from the room's data and decides where a click on it leads.
 * Build creates the parts with empty texts, so Init has to follow before the card shows or offers
 * anything. On a click the room is looked up again by its type and passed with the player's
 * balance and level to the room rules, whose answer opens the training choice, the ranked lobby or
 * a dialog. A click whose target layer is not set does nothing.
 */
#include "shell/online/RoomSelectButton.h"

#include <cmath>

#include "core/Seam.h"
#include "core/ZbFormat.h"
#include "progression/ZbPlayerSettings.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "shell/online/MultiplayerLobbyLayer.h"
#include "shell/online/MultiplayerTrainingSelectLayer.h"
#include "shell/online/RoomSelectRules.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using engine::Ref;
using engine::Vector3;

// Under the default rounding mode nearbyint sends halves to the even neighbour: 62.5 becomes 62
// and 63.5 becomes 64.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(static_cast<double>(value))); }

}  // namespace

Ref<RoomSelectButton> RoomSelectButton::Build(const Ref<engine::GameObject>& parent, const std::string& name,
                                              Vector3 localPosition) {
  using screen_parts::AddLabel;
  using screen_parts::AddSprite;
  auto body = AddSprite(parent, name, "btn-blue", localPosition, kWidth, 420, 2);
  body->gameObject()->AddComponent<ui::Collider>();
  auto button = body->gameObject()->AddComponent<ui::Button>();
  auto card = body->gameObject()->AddComponent<RoomSelectButton>();
  // The click handlers hold this reference and test it first, so a click does nothing once the
  // card is gone.
  const Ref<RoomSelectButton> self = card;
  button->onClick.push_back([self] {
    if (self) self->OnClick();
  });
  auto go = body->gameObject();
  card->logoSprite = AddSprite(go, "Logo", "", Vector3(0, 100, 0), 160, 160, 3);
  card->ribbonLeft = AddSprite(go, "RibbonLeft", "", Vector3(-130, -10, 0), 60, 50, 3);
  card->ribbonCentre = AddSprite(go, "RibbonCentre", "", Vector3(0, -10, 0), 200, 50, 3);
  card->ribbonRight = AddSprite(go, "RibbonRight", "", Vector3(130, -10, 0), 60, 50, 3);
  card->roomNameLabel = AddLabel(go, "RoomName", "", Vector3(0, -10, 0), 4);
  // Fee and prize each have two forms at the same height: a label with a coin to its left, and a
  // centred label without one. Init shows one form and hides the other, so the two do not overlap.
  card->feeLabel = AddLabel(go, "Fee", "", Vector3(0, -70, 0), 4);
  card->feeCoin = AddSprite(go, "FeeCoin", "coin", Vector3(-170, -70, 0), 40, 40, 4)->gameObject();
  card->feeCentered = AddLabel(go, "FeeCentered", "", Vector3(0, -70, 0), 4);
  card->winLabel = AddLabel(go, "Win", "", Vector3(0, -120, 0), 4);
  card->coinSprite = AddSprite(go, "WinCoin", "coin", Vector3(-170, -120, 0), 40, 40, 4);
  card->winLabelCentered = AddLabel(go, "WinCentered", "", Vector3(0, -120, 0), 4);
  card->influenceLabel = AddLabel(go, "Influence", "", Vector3(0, -170, 0), 4);
  auto infoButton = screen_parts::AddButton(go, "Info", "?", Vector3(160, 170, 0), [self] {
    if (self) self->ShowInfo();
  });
  infoButton->GetComponent<ui::Sprite>()->SetDimensions(70, 70);
  return card;
}

// Equipment is the mean of the racket's and the shoes' influence: 0.3 and 0.5 give 0.4, shown as
// 40%. Skill and equipment are rounded separately and need not add up to 100.
std::string RoomSelectButton::InfluenceText(const MultiplayerRooms::RoomInfo& room) {
  const int skill = RoundHalfEven(room.influenceOfSkill * 100.0f);
  const int equipment = RoundHalfEven((room.racketInfluence + room.shoeInfluence) * 0.5f * 100.0f);
  return "Influence Skill: " + std::to_string(skill) + "% Equipment: " + std::to_string(equipment) + "%";
}

// Gives the room's real fee and prize, even where the card itself shows an override message in
// their place.
std::string RoomSelectButton::InfoText(const MultiplayerRooms::RoomInfo& room) {
  return "- \"Skill Influence\" means how effective attack and defense skill difference over your opponent is\n"
         "- \"Equipment Influence\" is how effective your racket and shoes are in this room\n"
         "- Entry fee for this room is " +
         ZbFormat::FormatWinnings(room.fee, 1000000, 1000) + " tokens\n- The winner takes " +
         ZbFormat::FormatWinnings(room.prize, 1000000, 1000) + " tokens prize";
}

// Keeps a copy of the room, which ShowInfo reads and OnClick falls back on. Texts and visibility
// are set in both the plain and the override case, so a second call leaves no text from the room
// before.
void RoomSelectButton::Init(const MultiplayerRooms::RoomInfo& room) {
  info = room;
  coinsNeeded = room.fee;
  roomType = room.room;
  ChangeSprites(room);
  // A message such as "Free entry" empties and hides the fee label and its coin and shows the
  // centred label instead; an empty message does the reverse. The prize below follows the same
  // pattern with its own message.
  const bool feeOverride = !room.overrideFeeMsgOnCard.empty();
  UITools::ChangeText(feeLabel, feeOverride ? "" : "Entry fee: " + ZbFormat::FormatPrice(room.fee, false));
  UITools::ChangeText(feeCentered, feeOverride ? room.overrideFeeMsgOnCard : "");
  if (feeLabel) feeLabel->gameObject()->SetActive(!feeOverride);
  if (feeCoin) feeCoin->SetActive(!feeOverride);
  if (feeCentered) feeCentered->gameObject()->SetActive(feeOverride);
  const bool winOverride = !room.overrideWinMsgOnCard.empty();
  UITools::ChangeText(winLabel, winOverride ? "" : "Win " + ZbFormat::FormatWinnings(room.prize, 1000000, 1000));
  UITools::ChangeText(winLabelCentered, winOverride ? room.overrideWinMsgOnCard : "");
  if (winLabel) winLabel->gameObject()->SetActive(!winOverride);
  if (coinSprite) coinSprite->gameObject()->SetActive(!winOverride);
  if (winLabelCentered) winLabelCentered->gameObject()->SetActive(winOverride);
  UITools::ChangeText(roomNameLabel, room.roomName);
  UITools::ChangeText(influenceLabel, InfluenceText(room));
}

void RoomSelectButton::ChangeSprites(const MultiplayerRooms::RoomInfo& room) {
  if (logoSprite) logoSprite->SetSpriteName(room.roomSprite);
  // The order fixes the sprite numbers: centre 1, left 2, right 3. With the ribbon sprite "red"
  // the left piece becomes "ribbon red 2", so reordering the array would mix up the pieces.
  const Ref<ui::Sprite> pieces[] = {ribbonCentre, ribbonLeft, ribbonRight};
  for (int i = 0; i < 3; ++i) {
    if (!pieces[i]) continue;
    // Without useRibbonSprite a piece keeps the sprite it has and takes only the room's colour.
    if (room.useRibbonSprite) pieces[i]->SetSpriteName("ribbon " + room.ribbonSprite + " " + std::to_string(i + 1));
    pieces[i]->SetColor(room.ribbonColor);
  }
  if (coinSprite) coinSprite->SetSpriteName(room.coinSprite);
}

void RoomSelectButton::OnClick() {
  const auto rooms = MultiplayerRooms::instance();
  const MultiplayerRooms::RoomInfo* room = rooms ? rooms->FindRoomByType(roomType) : nullptr;
  // Falls back on the copy from Init when there is no room list or the list has no room of this
  // type.
  if (room == nullptr) room = &info;
  const CurrencyType currency = rooms ? rooms->multiplayerCurrencyType : CurrencyType::coins;
  // Without a room list or an account the balance counts as 0, so the rules still get a value to
  // decide on.
  const int balance =
      rooms && Seam<MultiplayerRooms::Account>::Find() ? Seam<MultiplayerRooms::Account>::Find()->Balance(currency) : 0;
  const int level = ZbPlayerSettings::instance().Level();
  // The rules only name the outcome and the cases carry it out. There is no default, so an outcome
  // without a case would do nothing.
  switch (room_select::Click(*room, balance, level)) {
    case room_select::Entry::TrainingChoice:
      if (trainingSelect) trainingSelect->Show(*room);
      return;
    case room_select::Entry::TooGood:
      if (const auto dialog = TableTennisDialog::instance())
        dialog->ShowOk("You are too good for this room!", room_select::TooGoodText(room->maxStarRankForEntry, level),
                       "Ok", nullptr);
      return;
    case room_select::Entry::NotEnough: TableTennisDialog::ShowNotEnoughCoins(coinsNeeded, currency); return;
    case room_select::Entry::Lobby:
      if (lobbyLayer) lobbyLayer->FindMatch(*room);
      return;
  }
}

// Reads the copy made by Init, without the fresh lookup that OnClick does.
void RoomSelectButton::ShowInfo() {
  if (const auto dialog = TableTennisDialog::instance()) dialog->ShowOk("Room Info", InfoText(info), "Ok", nullptr);
}

// The top layer is closed whatever the result, and a failed purchase ends there. The pop has to
// come before the push, or it would remove the shop just opened. After a success Shop is opened if
// it is set, otherwise the main navigation's coin store.
void RoomSelectButton::OnPurchase(bool success) {
  if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
  if (!success) return;
  if (Shop) {
    if (auto navigation = NavigationManager::instance()) navigation->Push(Shop, true);
  } else if (const auto main = TableTennisMainNavigation::instance()) {
    main->PushCurrencyStore(CurrencyType::coins, nullptr);
  }
}
