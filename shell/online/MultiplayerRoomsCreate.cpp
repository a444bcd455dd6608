/*
 * Builds the online room select screen and its sideways row of room cards.
 * MultiplayerRoomSelect::Build assembles the clipping panel, the card table and the back button,
 * then gives the creator its view, table and the two layers. The creator's first OnEnable builds
 * the cards and picks one to scroll to, and Update later shifts the view to it once. The layers
 * are copied onto each card as it is built, so they must be set before that first enable.
 */
#include "shell/online/MultiplayerRoomsCreate.h"

#include <string>

#include "core/Seam.h"
#include "presentation/looks/CharacterDisplayView.h"
#include "progression/ZbPlayerSettings.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "shell/online/RoomSelectButton.h"
#include "shell/online/RoomSelectRules.h"
#include "ui/Button.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"

namespace {

using engine::Ref;
using engine::Vector3;

// Width of the clipping panel. Half of it, 850, gives the panel's left edge at x = -850, from
// which both the table's place and the alignment target are worked out.
constexpr float kViewWidth = 1700;

}  // namespace

void MultiplayerRoomsCreate::Awake() {
  if (const auto navigation = TableTennisMainNavigation::instance(); navigation && navigation->winningsCaller)
    navigation->winningsCaller->SetActive(true);
}

void MultiplayerRoomsCreate::BuildCards() {
  // Marked before the check below, so the build is tried only once: without rooms or a table the
  // row stays empty and later enables do not try again.
  built_ = true;
  const auto rooms = MultiplayerRooms::instance();
  if (!rooms || !table) return;
  for (size_t i = 0; i < rooms->rooms.size(); ++i) {
    // 98 is "b" in ASCII. The remainder makes the names start over at "b" with the 27th card, so a
    // name identifies a card only within the first 26.
    const std::string name(1, static_cast<char>(98 + static_cast<int>(i % 26)));
    const Ref<RoomSelectButton> card =
        RoomSelectButton::Build(table, name, Vector3(static_cast<float>(i) * kCardSpacing, 0, 0));
    card->lobbyLayer = lobbyLayer;
    card->trainingSelect = trainingSelect;
    card->gameObject()->SetActive(true);
    card->Init(rooms->rooms[i]);
    cards.push_back(card);
  }
  ChooseCard();
}

// CardToScrollTo gives an index into the rooms. It also fits the cards, because BuildCards adds
// one card per room in the same order. An index past the end leaves maxRoom empty, and Update then
// never moves the view.
void MultiplayerRoomsCreate::ChooseCard() {
  const auto rooms = MultiplayerRooms::instance();
  if (!rooms || cards.empty()) return;
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  // With no account registered the balance counts as 0, so a card is still chosen.
  const int balance = Seam<MultiplayerRooms::Account>::Find()
                          ? Seam<MultiplayerRooms::Account>::Find()->Balance(rooms->multiplayerCurrencyType)
                          : 0;
  const size_t chosen =
      room_select::CardToScrollTo(rooms->rooms, balance, settings.MultiplayerGamesPlayed(), settings.Level());
  if (chosen < cards.size()) {
    maxRoom = cards[chosen];
    maxRoomFee = rooms->rooms[chosen].fee;
  }
}

void MultiplayerRoomsCreate::OnEnable() {
  if (!built_) {
    // The resting position is taken before any move, because Update sets the view to this start
    // plus an offset.
    if (view) viewStart_ = view->transform()->localPosition();
    BuildCards();
  }
  if (!room_select::TakeFirstVisit()) return;
  if (const auto dialog = TableTennisDialog::instance()) {
    // The dialog's answer is ignored: either one pays the gift and then pops the navigation.
    // Without a dialog the gift is paid at once and nothing is popped.
    dialog->ShowOk("Welcome to Multiplayer", room_select::FirstVisitText(), "Ok", [](bool) {
      room_select::PayFirstVisitGift();
      if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
    });
  } else {
    room_select::PayFirstVisitGift();
  }
}

void MultiplayerRoomsCreate::Update() {
  if (isAligned || !maxRoom || !view) return;
  // The frame after the table is laid out: the chosen card's left edge to the view's left edge
  // plus the margin, once.
  if (!laidOut_) {
    laidOut_ = true;
    return;
  }
  isAligned = true;
  // The card's centre is the table's x plus its own, and half a card width less is its left edge.
  // For the third card that is -600 + 900 = 300 before the half width is taken off. The target is
  // -850 + 50 = -800, so a card further right gives a negative shift and the row moves left.
  const float cardLeft =
      table->transform()->localPosition().x + maxRoom->transform()->localPosition().x - RoomSelectButton::kWidth / 2.0f;
  const float target = -kViewWidth / 2.0f + kAlignMargin;
  view->MoveTo(viewStart_ + Vector3(target - cardLeft, 0, 0));
}

void MultiplayerRoomSelect::OnEnable() {
  const auto navigation = TableTennisMainNavigation::instance();
  if (!navigation) return;
  if (const Ref<CharacterDisplayView> view = navigation->characterView) {
    view->ShowUIBackground();
    view->ShowCarbonPanel(false);
  }
  navigation->SetHeader(TableTennisMainNavigation::HeaderType::Diamonds);
}

Ref<MultiplayerRoomSelect> MultiplayerRoomSelect::Build(const Ref<engine::GameObject>& root,
                                                        Ref<MultiplayerLobbyLayer> lobby,
                                                        Ref<MultiplayerTrainingSelectLayer> training) {
  auto go = screen_parts::AddScreen(root, "RoomSelect", "Online Rooms");
  auto screen = go->AddComponent<MultiplayerRoomSelect>();
  // The cards scroll sideways inside a clipping panel.
  auto scroll = UITools::Child(go, "Rooms", Vector3(960, 540, 0));
  auto clip = scroll->AddComponent<ui::Panel>();
  clip->clipping = true;
  clip->clipSize = engine::Vector2(kViewWidth, 480);
  clip->SetDepth(1);
  scroll->AddComponent<ui::ScrollView>();
  auto creator = go->AddComponent<MultiplayerRoomsCreate>();
  creator->view = clip;
  // The table sits at -850 + 250 = -600, which puts the first card's centre 250 inside the panel's
  // left edge.
  creator->table = UITools::Child(scroll, "Table", Vector3(-kViewWidth / 2.0f + 250, 0, 0));
  creator->lobbyLayer = std::move(lobby);
  creator->trainingSelect = std::move(training);
  const Ref<UILayer> layer = screen;
  screen_parts::AddButton(go, "Back", "Back", Vector3(200, 980, 0), [layer] {
    if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
  });
  return screen;
}
