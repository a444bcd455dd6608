#include "tools/BackendTools.h"

#include <limits>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "services/models/PositionRecords.h"
#include "social/friends/FriendProfilesManager.h"
#include "tools/FakeUpdateUser.h"
#include "tools/PlayerPositionRequestTest.h"
#include "tools/ToolOptions.h"
#include "tools/ZbLeaderboardsPopulation.h"
#include "ui/Button.h"
#include "ui/Sprite.h"

namespace {
constexpr std::int64_t kMaxPid = std::numeric_limits<int>::max();

// A test button with its sprite under parent, clicking into onClick.
template <class T>
engine::Ref<T> AddButton(const engine::Ref<engine::GameObject>& parent, const char* name) {
  engine::Ref<engine::GameObject> go = engine::GameObject::Create(name, parent->transform());
  engine::Ref<T> fake = go->AddComponent<T>();
  fake->button = go->AddComponent<ui::Button>();
  fake->sprite = go->AddComponent<ui::Sprite>();
  fake->sprite->SetSpriteName(FakeUpdateUser::kReadySprite);
  return fake;
}

void BuildScene(BackendTools::Mode mode) {
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("BackendTools");
  engine::Ref<BackendTools> tools = root->AddComponent<BackendTools>();
  tools->mode = mode;
  if (mode == BackendTools::Mode::Population) {
    tools->population = root->AddComponent<ZbLeaderboardsPopulation>();
    tools->updateButton = AddButton<FakeUpdateUser>(root, "FakeUpdateUser");
    tools->updateButton->leadPopulation = tools->population;
    const engine::Ref<FakeUpdateUser> fake = tools->updateButton;
    fake->button->onClick.push_back([fake] {
      if (fake) fake->UpdateLeaderboards();
    });
  } else if (mode == BackendTools::Mode::Positions) {
    tools->positions = root->AddComponent<PlayerPositionRequestTest>();
    tools->positionsButton = AddButton<FakeLeadPositionRequest>(root, "FakeLeadPositionRequest");
    tools->positionsButton->leadPopulation = tools->positions;
    const engine::Ref<FakeLeadPositionRequest> fake = tools->positionsButton;
    fake->button->onClick.push_back([fake] {
      if (fake) fake->SendLeadPositionRequest();
    });
  }
}
}  // namespace

void CloudSyncCallerDemo::Start() {
  if (const engine::Ref<FriendProfilesManager> friends = FriendProfilesManager::instance()) {
    friends->RefreshFriendProfiles();
  }
}

void BackendTools::Register() {
  engine::SceneManager::RegisterScene(kPopulationScene, [] { BuildScene(Mode::Population); });
  engine::SceneManager::RegisterScene(kPositionsScene, [] { BuildScene(Mode::Positions); });
  engine::SceneManager::RegisterScene(kFriendsScene, [] { BuildScene(Mode::Friends); });
}

bool BackendTools::ReadRange(int& start, int& end) {
  const std::optional<std::int64_t> first = ToolOptions::Integer("start-pid", 0, 0, kMaxPid);
  const std::optional<std::int64_t> last = ToolOptions::Integer("end-pid", first.value_or(0), 0, kMaxPid);
  if (!first || !last) return false;
  if (*last < *first) {
    engine::Log::Error("--end-pid " + std::to_string(*last) + " is below --start-pid " + std::to_string(*first) +
                       ": give the range lowest id first");
    return false;
  }
  start = static_cast<int>(*first);
  end = static_cast<int>(*last);
  return true;
}

void BackendTools::Start() {
  startedAt_ = std::chrono::steady_clock::now();
  if (mode == Mode::Friends) {
    engine::Ref<FriendProfilesManager> friends = FriendProfilesManager::instance();
    if (!friends) {
      engine::Log::Error("No friends' profiles manager");
      engine::Application::Quit(1);
      return;
    }
    // Without a social login the manager sends nothing and has no friends to give.
    if (!ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook) {
      engine::Log::Error("The player of the data folder " + engine::Application::persistentDataPath() +
                         " has no social login: the friends' profiles are asked only after one (log in "
                         "through the game on that folder first)");
      engine::Application::Quit(1);
      return;
    }
    friendsConnection_ = friends->onProfilesAvailable().Connect([this] { done_ = true; });
    gameObject()->AddComponent<CloudSyncCallerDemo>();
    started_ = true;
    return;
  }
  int start = 0, end = 0;
  if (!ReadRange(start, end)) {
    engine::Application::Quit(2);
    return;
  }
  if (mode == Mode::Population) {
    const std::optional<std::string> name = ToolOptions::Text("name-base", "");
    const std::optional<std::int64_t> level = ToolOptions::Integer("level", 0, 0, 1000000);
    const std::optional<std::int64_t> score = ToolOptions::Integer("score", 0, 0, kMaxPid);
    const std::optional<std::string> country = ToolOptions::Text("country", population->updateCountry);
    if (!name || !level || !score || !country) {
      engine::Application::Quit(2);
      return;
    }
    population->startPid = start;
    population->endPid = end;
    population->nameBase = *name;
    population->level = static_cast<int>(*level);
    population->startScore = static_cast<int>(*score);
    population->updateCountry = *country;
    updateButton->button->OnClick();
  } else {
    positions->startPid = start;
    positions->endPid = end;
    positionsButton->button->OnClick();
  }
  started_ = true;
}

void BackendTools::Update() {
  if (!started_ || engine::Application::quitRequested()) return;
  if (mode == Mode::Population) done_ = population->currentPid < 0 && updateButton->button->isEnabled();
  if (mode == Mode::Positions) done_ = positionsButton->button->isEnabled();
  if (done_) {
    Finish();
    return;
  }
  if (std::chrono::steady_clock::now() - startedAt_ > timeLimit) {
    engine::Log::Error("The back end did not answer within " + std::to_string(timeLimit.count()) + " s");
    engine::Application::Quit(1);
    return;
  }
  // The answers come on the wall clock: a frame waits a little for them.
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void BackendTools::Finish() {
  started_ = false;
  if (mode == Mode::Population) {
    const int count = population->endPid - population->startPid + 1;
    // Each generated user with the back end's player it is.
    for (size_t i = 0; i < population->madePlayers.size(); ++i) {
      const int id = population->startPid + static_cast<int>(i);
      const std::string& player = population->madePlayers[i];
      engine::Log::Report("User " + std::to_string(id) + ": " + population->nameBase + std::to_string(id) +
                          (player.empty() ? std::string(", no player") : ", player " + player));
    }
    engine::Log::Report("Population complete: " + std::to_string(count) + " users, " +
                        std::to_string(population->failedUpdates) + " failed");
    engine::Application::Quit(population->failedUpdates == 0 ? 0 : 1);
  } else if (mode == Mode::Positions) {
    std::string ids;
    for (const auto& player : positions->lastRequest->GetRequestData().players) {
      ids += (ids.empty() ? "" : ", ") + player.playerId;
    }
    const bool ok = positions->lastRequest->status == ZbServerRequestsBackend::ServerRequest::RequestStatus::Success;
    engine::Log::Report("Positions request for ids " + ids + ": " + (ok ? "answered" : "failed"));
    // What the back end holds of each player: its name, country and score on the boards.
    if (const PlayerPositions* answer = ok ? positions->lastRequest->response() : nullptr) {
      for (const auto& player : answer->players) {
        engine::Log::Report("Player " + player.playerId + ": " +
                            (player.leadPositions.empty()
                                 ? std::string("on no board")
                                 : player.name + ", " + player.country + ", score " + player.score + ", on " +
                                       std::to_string(player.leadPositions.size()) + " boards"));
      }
    }
    engine::Application::Quit(ok ? 0 : 1);
  } else {
    const engine::Ref<FriendProfilesManager> friends = FriendProfilesManager::instance();
    engine::Log::Report("Friend profiles: " + std::to_string(friends ? friends->friendsProfiles.size() : 0));
    engine::Application::Quit(0);
  }
}
