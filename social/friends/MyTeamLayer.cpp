/*
 * Builds and runs a team screen that shows either a login prompt or a ranked list of rows.
 * Enabling the screen picks one of the two from the saved login flag and then subscribes to
 * profile updates and app messages; disabling it drops both subscriptions. While the prompt is up,
 * the per-frame update watches the flag and switches to the list once it turns true. Login, new
 * profiles and a resolved conflict all end in OnProfilesAvailable, which redraws from the
 * manager's current profiles. Rows are pooled by rank and reused across redraws.
 */
#include "social/friends/MyTeamLayer.h"

#include <algorithm>

#include "core/ZbFormat.h"
#include "core/config/GameConstants.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "platform/ZbNotificationCenter.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "social/friends/FriendMultiselectorInvokeButton.h"
#include "social/friends/FriendProfilesManager.h"
#include "social/friends/TeamMateTag.h"
#include "social/login/FacebookLogin.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"
#include "ui/Widget.h"

namespace {

constexpr const char* kConflictResolved = "MessageConflictResolved";

// Read from the saved model on every call and never kept, which is how Update notices a login made
// while the screen is open.
bool LoggedIn() { return ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook; }

}  // namespace

engine::Ref<MyTeamLayer> MyTeamLayer::Build(const engine::Ref<engine::GameObject>& root, const std::string& name) {
  const auto go = screen_parts::AddScreen(root, name, "", 30);
  auto layer = go->AddComponent<MyTeamLayer>();
  layer->title = screen_parts::AddLabel(go, "MyTeamTitle", "My Team", engine::Vector3(960, 1000, 0), 2);
  // The longer title ("... (Requires Facebook)") keeps left of the flag.
  layer->title->SetDimensions(780, 60);
  layer->title->overflowMethod = ui::Label::Overflow::ShrinkContent;
  layer->flag = screen_parts::AddSprite(go, "Flag", "flag-0", engine::Vector3(1400, 1000, 0), 90, 60, 2);
  layer->headerLabel = screen_parts::AddLabel(go, "Header", "", engine::Vector3(960, 900, 0), 2);
  screen_parts::AddButton(go, "Back", "Back", engine::Vector3(180, 925, 0), [] {
    if (const auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
  });
  const auto login =
      screen_parts::AddButton(go, "LoginToFacebook", "Log in with Facebook", engine::Vector3(960, 450, 0), {});
  screen_parts::SizeButton(login, 500, 110);
  const auto facebook = login->gameObject()->AddComponent<FacebookLogin>();
  // The handler is added after the button exists because it needs the component, which in turn is
  // added to the button's own object.
  login->onClick.push_back([facebook] {
    if (facebook) facebook->OnClickToLogin();
  });
  layer->loginToFacebookButton = login->gameObject();
  // Invites to the game through the friend picker.
  const auto invite =
      screen_parts::AddButton(go, "InviteFriends", "Invite friends", engine::Vector3(1700, 1000, 0), {});
  const auto inviter = invite->gameObject()->AddComponent<FriendMultiselectorInvokeButton>();
  invite->onClick.push_back([inviter] {
    if (inviter) inviter->OnPickMultifriendSelector();
  });
  layer->loginMessage = screen_parts::AddLabel(go, "LoginMessage", "Log in with Facebook to see your team!",
                                               engine::Vector3(960, 600, 0), 2);
  const auto list = UITools::Child(go, "Scroll", engine::Vector3(960, 450, 0));
  const auto clip = list->AddComponent<ui::Panel>();
  clip->clipping = true;
  // The visible window is 1450 by 700 around the list's centre, so its edges lie at x = -725 and y
  // = 350. The table at (-700, 330) therefore starts 25 units in from the left and 20 below the
  // top.
  clip->clipSize = engine::Vector2(1450, 700);
  layer->scroll = list->AddComponent<ui::ScrollView>();
  layer->scroll->movement = ui::ScrollView::Movement::Vertical;
  // A thin marker 10 units above the table's origin. OnProfilesAvailable passes it to the scroll
  // alignment as the widget to bring to the top.
  const auto top = UITools::Child(list, "Top", engine::Vector3(0, 340, 0));
  layer->topWidget = top->AddComponent<ui::Widget>();
  layer->topWidget->SetDimensions(1400, 4);
  layer->table = UITools::Child(list, "Table", engine::Vector3(-700, 330, 0))->AddComponent<ui::Table>();
  layer->table->columns = 1;
  layer->table->padding = engine::Vector2(0, 4);
  return layer;
}

// Draws from the profiles already held before subscribing, so a list that was loaded earlier shows
// without waiting for another announcement. The title, flag and login state are read again on each
// opening because they may have changed while the screen was hidden.
void MyTeamLayer::OnEnable() {
  UILayer::OnEnable();
  UITools::ChangeText(title, "My Team");
  GameConstants::instance().SetFlag(flag, ZbPlayerSettings::instance().Model().flag);
  if (LoggedIn()) {
    ShowMyTeam();
  } else {
    ShowLoginToFacebook();
  }
  const engine::Ref<MyTeamLayer> self(this);
  // Old connections go first, so enabling the screen again leaves one handler per event and not
  // two redraws for each announcement.
  profiles_.Disconnect();
  messages_.Disconnect();
  if (const auto manager = FriendProfilesManager::instance()) {
    profiles_ = manager->onProfilesAvailable().Connect([self] {
      if (self) self->OnProfilesAvailable();
    });
  }
  if (const auto center = ZbNotificationCenter::instance()) {
    messages_ = center->onMessage().Connect([self](const std::string& message) {
      if (self) self->OnMessage(message);
    });
  }
}

void MyTeamLayer::OnDisable() {
  profiles_.Disconnect();
  messages_.Disconnect();
  UILayer::OnDisable();
}

// ShowMyTeam changes the state, so the switch below runs once per login and not on every frame.
void MyTeamLayer::Update() {
  UILayer::Update();
  // A login has just succeeded: the list at once, again when the profiles arrive.
  if (state == ShownState::NeedToLogin && LoggedIn()) ShowMyTeam();
}

// A resolved conflict redraws even when the list is already showing. Logged out, the message
// changes nothing and the prompt stays.
void MyTeamLayer::OnMessage(const std::string& message) {
  if (message == kConflictResolved && LoggedIn()) ShowMyTeam();
}

void MyTeamLayer::SetLoginActive(bool active) {
  UITools::SetActive(loginToFacebookButton, active);
  UITools::SetActive(loginMessage, active);
  // The table hangs below the scroll's object, so this one switch hides or shows every row along
  // with it.
  UITools::SetActive(scroll, !active);
  UITools::ChangeText(title, active ? "My Team (Requires Facebook)" : "My Team");
}

void MyTeamLayer::ShowLoginToFacebook() {
  // This state is what Update tests; without it a later login would go unnoticed until the screen
  // is opened again.
  state = ShownState::NeedToLogin;
  SetLoginActive(true);
}

void MyTeamLayer::ShowMyTeam() {
  state = ShownState::ShowingFriends;
  SetLoginActive(false);
  // Called directly and not left to the event, which may have fired already. If the profiles are
  // not there yet, the list is simply empty until they are announced.
  OnProfilesAvailable();
}

// Works on a sorted copy, so the manager's own order is untouched. Safe to repeat at will is not
// assumed of the rows: each call rewrites every shown row in full.
void MyTeamLayer::OnProfilesAvailable() {
  std::vector<PlayerProgress> entries;
  if (const auto manager = FriendProfilesManager::instance()) {
    for (const FriendProfilesManager::Profile& profile : manager->allProfiles)
      entries.push_back({profile.pictureUrl, profile.playerName, profile.starsCollected()});
  }
  // With no profiles loaded the header still reads 1, counting the player, although no row is
  // shown.
  UITools::ChangeText(headerLabel, "Team Members: " + std::to_string(std::max<size_t>(entries.size(), 1)));
  // Highest stars first. The sort is not stable, so people with equal stars may come in either
  // order.
  std::sort(entries.begin(), entries.end(),
            [](const PlayerProgress& a, const PlayerProgress& b) { return a.starsCollected > b.starsCollected; });
  // A row belongs to a rank, not to a person. Going from three entries to two refills rows 0 and 1
  // with whoever now holds those ranks and hides row 2 below; a third entry later brings row 2
  // back without building it again.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i >= teamMateTags.size()) {
      const auto go =
          UITools::Child(table ? table->gameObject() : gameObject(), ZbFormat::IndexName(static_cast<int>(i)));
      teamMateTags.push_back(TeamMateTag::Build(go));
    }
    const engine::Ref<TeamMateTag>& tag = teamMateTags[i];
    // An empty reference keeps its slot, so the index into the pool still equals the rank.
    if (!tag) continue;
    tag->gameObject()->SetActive(true);
    tag->gameObject()->SetName(ZbFormat::IndexName(static_cast<int>(i)));
    tag->Init(static_cast<int>(i), entries[i].playerName, entries[i].pictureUrl, entries[i].starsCollected);
  }
  for (size_t i = entries.size(); i < teamMateTags.size(); ++i) UITools::SetActive(teamMateTags[i], false);
  // Runs after the surplus rows are hidden, so the layout works on the final set of rows.
  if (table) table->Reposition();
  // Ends an alignment left from the previous redraw, so that two never move the same scroll. It
  // stops every coroutine of this component, so one added for another purpose would also be cut
  // off at each redraw.
  StopAllCoroutines();
  if (topWidget && scroll) StartCoroutine(UITools::DoAlignToTopOnScroll(topWidget, scroll, 0, 4));
}
