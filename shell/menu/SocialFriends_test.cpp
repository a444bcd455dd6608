// The friends in the menu against the back-end stand-in: "My Team" from the main menu and the
// career's team gate, the avatars on the career map, and the friend picker with its select-all,
// coin check, lazy pictures and failures.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "match/setup/MenuParameters.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "platform/Analytics.h"
#include "platform/local/LocalSupportMenu.h"
#include "platform/testing/LocalBackends.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareer.h"
#include "progression/career/PlayerCareerLayer.h"
#include "progression/character/PlayerMood.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/PlayerStatsManager.h"
#include "save/records/PlayerModel.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbUID.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "services/backend/testing/StandInFixture.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "social/friends/FriendDetailedProgressCard.h"
#include "social/friends/FriendListTable.h"
#include "social/friends/FriendProfileButton.h"
#include "social/friends/FriendProfileDisplayController.h"
#include "social/friends/FriendProfilesManager.h"
#include "social/friends/FriendProgressDisplayDialog.h"
#include "social/friends/FriendsButton.h"
#include "social/friends/FriendsDisplay.h"
#include "social/friends/MyTeamLayer.h"
#include "social/friends/TeamMateTag.h"
#include "ui/Button.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/UITexture.h"
#include "ui/Widget.h"

namespace {

using engine::GameObject;
using engine::Ref;
using services::testing::Fetch;
using services::testing::FreshNonce;
using services::testing::SignedTarget;
using Action = FriendsDisplay::FriendDisplayAction;
using Gift = ZbMessageConfig::FbObjectType;

// The player "77" with two friends who play: Bob ("200", stage 4 and 5 stars in his cloud save)
// and Cy ("300", no save); and friends who do not play yet, as a test adds them.
class SocialFriendsTest : public services::testing::StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    ConfigBase::SetInstance(std::make_shared<ConfigBase>());
    MultiplayerRooms::SetInstance(std::make_shared<MultiplayerRooms>());
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
    server->LinkInstall(ZbUID::InstallId(), "77");
    server->SetProfile("77", "Ann Smith", Picture("ann"));
    server->LinkInstall("bob-install", "200");
    server->LinkSocialId("fb-bob", "200");
    server->AddFriend("77", "fb-bob", "Bob [FF0000]Jones", Picture("fb-bob"));
    server->LinkInstall("cy-install", "300");
    server->LinkSocialId("fb-cy", "300");
    server->AddFriend("77", "fb-cy", "Cy", "");
    CareerScoreDAO career;
    career.maxStageReached = 4;
    career.stageScores.emplace_back().stars = 3;
    career.stageScores.emplace_back().stars = 2;
    CloudSyncData bobSave;
    auto& file = bobSave.files.emplace_back();
    file.key = PlayerCareer::scoreFilename;
    file.data = ProtoIO::SerializeToByte64(&career).value_or("");
    file.revision = 1;
    const std::string body = ProtoIO::SerializeToByte64(&bobSave).value_or("");
    const auto stored = Fetch(
        *server, "POST",
        SignedTarget(*server, "cs/update", {{"app", kAppName}, {"pid", "200"}, {"nonce", FreshNonce(*server)}}, body),
        body);
    ASSERT_EQ(stored.status, 200) << stored.body;
    PlayerModel& model = ZbPlayerSettings::instance().Model();
    model.hasLoggedIntoFacebook = true;
    model.shownMainMenuTutorial = true;
    model.version = 1;
    ZbPlayerSettings::instance().Save();
  }
  void TearDown() override {
    MenuParameters::InitParameters(nullptr);
    StandInTest::TearDown();
    MultiplayerRooms::ResetInstance();
    ConfigBase::ResetInstance();
  }
  // Pictures are asked of the stand-in, which has none: every picture fails, on 127.0.0.1.
  std::string Picture(const std::string& id) const { return server->baseUrl() + "/pictures/" + id + ".jpg"; }
  void OpenMenu() {
    engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
    navigation = TableTennisMainNavigation::instance();
    ASSERT_TRUE(navigation);
    manager = FriendProfilesManager::instance();
    ASSERT_TRUE(StepUntil([&] { return manager->allProfiles.size() == 3; }));
  }
  static Ref<GameObject> Find(const std::string& path) {
    auto found = GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI/" + path);
    EXPECT_TRUE(found) << path;
    return found;
  }
  static void Press(const std::string& path) {
    auto button = Find(path)->GetComponent<ui::Button>();
    ASSERT_TRUE(button);
    for (const auto& click : button->onClick) click();
    engine::Runtime::Step(0.016f);
  }
  static std::string DialogHeader() {
    const auto dialog = TableTennisDialog::instance();
    return dialog && dialog->headerLabel ? dialog->headerLabel->text() : "";
  }
  std::string Top() const { return navigation->TopLayer() ? navigation->TopLayer()->name() : ""; }
  Ref<FriendsDisplay> OpenPicker(Action action, Gift gift) {
    navigation->ShowFriendPicker(action, gift);
    const Ref<FriendsDisplay> picker = navigation->facebookFriendPicker;
    StepUntil([&] { return picker->finishedInit || !picker->loadingLayer->activeSelf(); });
    engine::Runtime::Step(0.016f);
    return picker;
  }
  void AddInvitable(int count, const std::string& prefix) {
    for (int i = 0; i < count; ++i) {
      const std::string id = prefix + std::to_string(10 + i);
      server->AddFriend("77", id, "New " + std::to_string(i), Picture(id));
    }
  }
  static int Active(const Ref<FriendsDisplay>& picker) {
    int active = 0;
    for (const auto& button : picker->friendButtons) active += button->gameObject()->activeSelf() ? 1 : 0;
    return active;
  }

  Ref<TableTennisMainNavigation> navigation;
  Ref<FriendProfilesManager> manager;
};

TEST_F(SocialFriendsTest, MyTeamOpensFromTheTeamGateRankedByStars) {
  OpenMenu();
  PlayerCareerLayer::OpenTeamScreen();
  EXPECT_EQ(Top(), "MyTeam");
  const Ref<MyTeamLayer> team = navigation->myTeamLayer->GetComponent<MyTeamLayer>();
  ASSERT_TRUE(team);
  EXPECT_EQ(team->headerLabel->text(), "Team Members: 3");
  ASSERT_GE(team->teamMateTags.size(), 3u);
  // Bob's 5 stars come first; the player and Cy have none. His markup shows as text.
  EXPECT_EQ(team->teamMateTags[0]->starsCountLabel->text(), "5");
  EXPECT_EQ(team->teamMateTags[0]->nameLabel->text(), ui::ColorMarkup::Escape("Bob [FF0000]Jones"));
  EXPECT_EQ(team->teamMateTags[1]->starsCountLabel->text(), "0");

  // Its invite button opens the friend picker for invites.
  Press("MyTeam/InviteFriends");
  EXPECT_EQ(Top(), "FriendPicker");
  EXPECT_EQ(navigation->facebookFriendPicker->currentAction, Action::Invite);
  EXPECT_EQ(navigation->facebookFriendPicker->giftType, Gift::None);
}

TEST_F(SocialFriendsTest, TheCareerMapShowsTheFriendsAtTheirStages) {
  OpenMenu();
  Press("MainMenu/Tabs/SingleplayerTab");
  EXPECT_EQ(Top(), "PlayerCareerLayer");
  engine::Runtime::Step(0.016f);
  const auto mapObject = navigation->careerLayer->GetComponentInChildren<FriendProfileDisplayController>();
  ASSERT_TRUE(mapObject);
  ASSERT_EQ(mapObject->profileButtons.size(), 2u);
  EXPECT_EQ(mapObject->profileButtons[0]->friendId(), "200");
  EXPECT_EQ(mapObject->profileButtons[0]->maxStageIndex(), 4);
  EXPECT_EQ(mapObject->profileButtons[0]->name->text(), "Bob");
  EXPECT_TRUE(mapObject->myProfileButton->friendProfile);
  int counted = 0;
  for (const auto& count : mapObject->friendProgressCount) counted += count.totalFriendsAtStage;
  EXPECT_EQ(counted, 2);
}

TEST_F(SocialFriendsTest, ThePickerListsSelectsAllChecksTheCoinsAndSendsNothing) {
  OpenMenu();
  auto analytics = Analytics::instance();
  const size_t composed = analytics->composedEvents().size();
  // Gifts go to the friends who play: two, so no padding button.
  auto picker = OpenPicker(Action::SendGifts, Gift::DollarGift);
  ASSERT_TRUE(picker->finishedInit);
  EXPECT_EQ(picker->header->text(), "Send gifts to your friends!");
  EXPECT_EQ(picker->requestCount->text(), "10 gifts left");
  EXPECT_EQ(picker->priceLabel->text(), "50");
  EXPECT_TRUE(picker->priceDisplay->activeSelf());
  ASSERT_EQ(picker->friendButtons.size(), 2u);
  EXPECT_EQ(picker->friendButtons[0]->name->text(), ui::ColorMarkup::Escape("Bob [FF0000]Jones"));
  EXPECT_FALSE(picker->paddingButton->gameObject()->activeSelf());
  EXPECT_EQ(picker->submitButton->spriteName(), "button-plastic-black");

  // Nothing selected: a dialog and the picker stays.
  picker->SendInvites();
  EXPECT_EQ(DialogHeader(), "You have to select friends first");
  TableTennisDialog::instance()->OnOk();
  EXPECT_EQ(Top(), "FriendPicker");

  picker->SelectAll();
  engine::Runtime::Step(0.016f);
  EXPECT_EQ(picker->GetSelectedFriendsCount(), 2);
  EXPECT_EQ(picker->selectAllLabel->text(), "Uncheck all");
  EXPECT_EQ(picker->submitButton->spriteName(), "button-plastic");
  picker->SelectAll();
  engine::Runtime::Step(0.016f);
  EXPECT_EQ(picker->GetSelectedFriendsCount(), 0);
  EXPECT_EQ(picker->selectAllLabel->text(), "Check all");
  picker->SelectAll();

  // Too few coins for the gift: a dialog, nothing taken, the picker stays.
  ZbPlayerSettings::instance().Model().coins = 49;
  picker->SendInvites();
  EXPECT_EQ(DialogHeader(), "Not Enough Coins");
  TableTennisDialog::instance()->OnOk();
  EXPECT_EQ(Top(), "FriendPicker");
  EXPECT_EQ(ZbPlayerSettings::instance().Model().coins, 49);

  // Enough: the picker closes, nothing is charged and only the count is reported.
  // The dialog hid the picker (a modal over a modal), so it lists again with nothing selected.
  StepUntil([&] { return picker->finishedInit; });
  EXPECT_EQ(picker->GetSelectedFriendsCount(), 0);
  picker->SelectAll();
  ZbPlayerSettings::instance().Model().coins = 60;
  EXPECT_EQ(picker->GetSelectedFriendsCount(), 2);
  picker->SendInvites();
  EXPECT_NE(Top(), "FriendPicker") << DialogHeader();
  EXPECT_EQ(ZbPlayerSettings::instance().Model().coins, 60);
  ASSERT_EQ(analytics->composedEvents().size(), composed + 1);
  EXPECT_EQ(analytics->composedEvents().back(), "Facebook:FriendRequestsSent:2");
  // Shown again, nothing is selected.
  picker = OpenPicker(Action::SendGifts, Gift::DollarGift);
  EXPECT_EQ(picker->GetSelectedFriendsCount(), 0);
}

TEST_F(SocialFriendsTest, ThePickerListsTenAndLoadsPicturesOnlyForButtonsInView) {
  OpenMenu();
  AddInvitable(11, "fb-new");
  auto picker = OpenPicker(Action::Invite, Gift::None);
  EXPECT_EQ(picker->header->text(), "Invite your friends to play!");
  EXPECT_EQ(picker->requestCount->text(), "10 invites left");
  EXPECT_FALSE(picker->priceDisplay->activeSelf());
  ASSERT_EQ(picker->friendButtons.size(), 10u);
  // Eleven received: odd, so the padding button shows.
  EXPECT_TRUE(picker->paddingButton->gameObject()->activeSelf());
  const int inView = Active(picker);
  EXPECT_GT(inView, 0);
  EXPECT_LT(inView, 10);
  for (const auto& button : picker->friendButtons)
    EXPECT_EQ(button->picturesAsked(), button->gameObject()->activeSelf() ? 1 : 0) << button->gameObject()->name();
  // Scrolled to the end: the last buttons come into view and ask for their pictures, once.
  const auto panel = picker->friendView->panel();
  panel->MoveTo(panel->transform()->localPosition() + engine::Vector3(0, 560, 0));
  engine::Runtime::Step(0.016f);
  engine::Runtime::Step(0.016f);
  EXPECT_TRUE(picker->friendButtons.back()->gameObject()->activeSelf());
  EXPECT_EQ(picker->friendButtons.back()->picturesAsked(), 1);
  EXPECT_FALSE(picker->friendButtons.front()->gameObject()->activeSelf());
}

TEST_F(SocialFriendsTest, TwentyReceivedListTenWithoutThePaddingButton) {
  OpenMenu();
  AddInvitable(20, "fb-new");
  auto picker = OpenPicker(Action::Invite, Gift::None);
  ASSERT_TRUE(picker->finishedInit);
  EXPECT_EQ(picker->friendButtons.size(), 10u);
  EXPECT_FALSE(picker->paddingButton->gameObject()->activeSelf());
}

TEST_F(SocialFriendsTest, OfflineThePickerClosesAndKeepsTheLoginTheSocialErrorEndsIt) {
  OpenMenu();
  // No network: "No Internet Connection", and the login stays.
  server->SetFault("facebook/getPlayingFriends", BackendStandIn::Fault{500, "down"});
  LocalSupportMenuInUse()->SetNetworkConnected(false);
  OpenPicker(Action::SendGifts, Gift::None);
  ASSERT_EQ(DialogHeader(), "No Internet Connection");
  TableTennisDialog::instance()->OnOk();
  EXPECT_NE(Top(), "FriendPicker");
  EXPECT_TRUE(ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook);
  EXPECT_EQ(manager->allProfiles.size(), 3u);
  LocalSupportMenuInUse()->SetNetworkConnected(true);

  // Another error online: the picker stays empty, no dialog.
  server->SetFault("facebook/getPlayingFriends", BackendStandIn::Fault{500, "down"});
  auto picker = OpenPicker(Action::SendGifts, Gift::None);
  EXPECT_FALSE(picker->loadingLayer->activeSelf());
  EXPECT_EQ(Top(), "FriendPicker");
  navigation->Pop(false, true);

  // The configured social error: the login ends and the profiles are cleared.
  server->SetFault("facebook/getPlayingFriends", BackendStandIn::Fault{400, "100", "text/plain"});
  OpenPicker(Action::SendGifts, Gift::None);
  ASSERT_EQ(DialogHeader(), "Facebook request not available");
  TableTennisDialog::instance()->OnOk();
  EXPECT_NE(Top(), "FriendPicker");
  EXPECT_FALSE(ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook);
  EXPECT_TRUE(manager->allProfiles.empty());
}

TEST_F(SocialFriendsTest, ASentGiftsSuccessChargesItAndRaisesPopularityAndMood) {
  OpenMenu();
  auto picker = OpenPicker(Action::SendGifts, Gift::DollarGift);
  ZbPlayerSettings& player = ZbPlayerSettings::instance();
  player.Model().coins = 70;
  PlayerStats* stats = player.statsManager()->playerStats();
  PlayerMood* mood = player.statsManager()->playerMood();
  ASSERT_TRUE(stats && mood);
  mood->UpdateMood(-1.0f);
  mood->UpdateMood(0.25f);
  const float popularity = stats->GetOrAddAttribute(PlayerStats::AttributeType::Popularity).level;
  // The cash gift costs 50 and boosts both by 2; the mood stops at 1. The level display is
  // asked with the same level before and after, so it plays nothing.
  picker->OnSendRequestSuccess("");
  EXPECT_EQ(player.Model().coins, 20);
  EXPECT_FLOAT_EQ(stats->GetOrAddAttribute(PlayerStats::AttributeType::Popularity).level, popularity + 2.0f);
  EXPECT_FLOAT_EQ(mood->GetMood(), 1.0f);
  const auto levelUp = GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI/LevelUpScreen");
  EXPECT_TRUE(!levelUp || !levelUp->activeSelf());
  // Without a gift kind nothing changes.
  picker->giftType = Gift::None;
  picker->OnSendRequestSuccess("");
  EXPECT_EQ(player.Model().coins, 20);
  EXPECT_FLOAT_EQ(stats->GetOrAddAttribute(PlayerStats::AttributeType::Popularity).level, popularity + 2.0f);
}

// The picker's virtualised table: 670 by 120 rows in a 700 by 400 view, so rows are 120 high and
// six are kept (four in view, two more).
TEST_F(SocialFriendsTest, ThePickersFriendTableKeepsSixRowsAndRecyclesThemWhenScrolled) {
  OpenMenu();
  // Shown, so that the table beside its list runs.
  auto picker = OpenPicker(Action::Invite, Gift::None);
  const Ref<FriendListTable> table = picker->friendListTable;
  ASSERT_TRUE(table);
  EXPECT_FLOAT_EQ(table->rowHeight(), 120.0f);
  EXPECT_EQ(table->totalRowsInView(), 6);
  table->gameObject()->SetActive(true);
  const auto friends = [](int count) {
    InvitableFriends list;
    for (int i = 0; i < count; ++i) list.data.emplace_back().name = "F" + std::to_string(i);
    return list;
  };
  const auto shown = [](const Ref<ui::Widget>& row) {
    std::vector<std::string> names;
    for (const auto& button : row->GetComponentsInChildren<FriendsButton>(false)) names.push_back(button->name->text());
    return names;
  };
  using Names = std::vector<std::string>;

  // Seven friends all fit: four rows, the last with only its first button.
  table->ShowFriendsTable(friends(7), -1, picker);
  ASSERT_EQ(table->rows.size(), 4u);
  EXPECT_EQ(shown(table->rows[0]), (Names{"F0", "F1"}));
  EXPECT_EQ(shown(table->rows[3]), (Names{"F6"}));
  // The first row's top meets the view's top edge.
  const float panelY = table->scrollView->transform()->localPosition().y;
  EXPECT_FLOAT_EQ(table->rows[0]->transform()->localPosition().y + panelY + 60.0f, 200.0f);

  // Thirteen: six rows; scrolled towards later friends, the first row moves below the last and
  // shows friends 12 and (none) 13, and then it stops.
  table->ShowFriendsTable(friends(13), -1, picker);
  ASSERT_EQ(table->rows.size(), 6u);
  const Ref<ui::Widget> first = table->rows[0];
  const float lastY = table->rows[5]->transform()->localPosition().y;
  const auto panel = table->scrollView->transform();
  panel->SetLocalPosition(panel->localPosition() + engine::Vector3(0, 400, 0));
  engine::Runtime::Step(0.016f);
  EXPECT_EQ(table->topRowIndex, 1);
  EXPECT_EQ(table->rows.back(), first);
  EXPECT_FLOAT_EQ(first->transform()->localPosition().y, lastY - 130.0f);
  EXPECT_EQ(shown(first), (Names{"F12"}));
  panel->SetLocalPosition(panel->localPosition() + engine::Vector3(0, 1000, 0));
  engine::Runtime::Step(0.016f);
  EXPECT_EQ(table->topRowIndex, 1);
  // Back to the top: the row returns above and shows the first friends again.
  panel->SetLocalPosition(panel->localPosition() - engine::Vector3(0, 1400, 0));
  engine::Runtime::Step(0.016f);
  EXPECT_EQ(table->topRowIndex, 0);
  EXPECT_EQ(table->rows.front(), first);
  EXPECT_EQ(shown(first), (Names{"F0", "F1"}));
}

TEST_F(SocialFriendsTest, TheCareerMapHoldsTheStageFriendsDialogClosedAndItShowsACardPerAvatar) {
  OpenMenu();
  Press("MainMenu/Tabs/SingleplayerTab");
  engine::Runtime::Step(0.016f);
  const auto dialog = navigation->GetObject<FriendProgressDisplayDialog>();
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
  const auto map = navigation->careerLayer->GetComponentInChildren<FriendProfileDisplayController>();
  ASSERT_TRUE(map);
  ASSERT_EQ(map->profileButtons.size(), 2u);

  dialog->Show(map->profileButtons, "Stage 5");
  EXPECT_EQ(Top(), "FriendProgressDialog");
  EXPECT_EQ(dialog->stageNameLabel->text(), "Stage 5");
  ASSERT_EQ(dialog->progressCardButtons.size(), 2u);
  const auto card = dialog->progressCardButtons[0];
  EXPECT_EQ(card->gameObject()->name(), "00000");
  EXPECT_EQ(card->name->text(), ui::ColorMarkup::Escape("Bob [FF0000]Jones"));
  EXPECT_TRUE(card->gameObject()->activeSelf());
  // The card follows its avatar's picture.
  ASSERT_TRUE(map->profileButtons[0]->onTextureUpdate);
  auto picture = std::make_shared<const engine::Texture2D>(1, 1, std::vector<uint8_t>(4, 0));
  map->profileButtons[0]->onTextureUpdate(picture);
  EXPECT_EQ(card->texture->mainTexture(), picture);
  engine::Runtime::Step(0.016f);
  EXPECT_TRUE(dialog->isAligned);

  // Shown again for one avatar: the second card hides and stops following its old avatar.
  navigation->Pop(false, true);
  dialog->Show({map->profileButtons[1]}, "Stage 1");
  ASSERT_EQ(dialog->progressCardButtons.size(), 2u);
  EXPECT_EQ(card->name->text(), "Cy");
  EXPECT_FALSE(map->profileButtons[0]->onTextureUpdate);
  EXPECT_FALSE(dialog->progressCardButtons[1]->gameObject()->activeSelf());
  EXPECT_FALSE(dialog->isAligned);
}

}  // namespace
