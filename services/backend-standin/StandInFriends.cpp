// The social network's friends and profiles: "facebook/getPlayingFriends",
// "facebook/getInvitableFriends", "facebook/getPlayerProfile".

#include "services/backend-standin/StandInRoutes.h"
#include "services/models/FriendsRecords.h"

using namespace standin;

namespace {

// Friends per page of the invitable list.
constexpr int32_t kFriendsPerPage = 25;
constexpr int32_t kMaxPages = 10;

InvitableFriends::InvitableFriend FriendOf(const std::string& id, const std::string& name, const std::string& url) {
  InvitableFriends::InvitableFriend out;
  out.id = id;
  out.name = name;
  InvitableFriends::InvitableFriend::Picture picture;
  InvitableFriends::InvitableFriend::Picture::Data data;
  data.url = url;
  data.is_silhouette = url.empty();
  picture.data = data;
  out.picture = picture;
  return out;
}

}  // namespace

BackendStandIn::Answer BackendStandIn::PlayingFriends(const httplib::Request& request) {
  const std::string pid = request.get_param_value("pid");
  if (!KnownPlayer(pid)) return Text(404, "unknown player");
  auto friends = db_->Prepare(
      "SELECT f.social_id, f.name, f.picture FROM friends f JOIN social_ids s ON s.social_id = f.social_id "
      "WHERE f.pid = ? ORDER BY f.social_id LIMIT 200");
  friends.Bind(1, pid);
  InvitableFriends answer;
  while (friends.Step()) answer.data.push_back(FriendOf(friends.Text(0), friends.Text(1), friends.Text(2)));
  return Record(answer);
}

BackendStandIn::Answer BackendStandIn::InvitableFriendsList(const httplib::Request& request) {
  const std::string pid = request.get_param_value("pid");
  if (!KnownPlayer(pid)) return Text(404, "unknown player");
  const auto pages = ParseNumber<int32_t>(request.get_param_value("pages"));
  if (!pages || *pages < 1 || *pages > kMaxPages) return Text(400, "bad pages");
  // The friends who do not play yet.
  auto friends = db_->Prepare(
      "SELECT f.social_id, f.name, f.picture FROM friends f WHERE f.pid = ? AND NOT EXISTS "
      "(SELECT 1 FROM social_ids s WHERE s.social_id = f.social_id) ORDER BY f.social_id LIMIT ?");
  friends.Bind(1, pid).Bind(2, int64_t{*pages} * kFriendsPerPage);
  InvitableFriends answer;
  while (friends.Step()) answer.data.push_back(FriendOf(friends.Text(0), friends.Text(1), friends.Text(2)));
  return Record(answer);
}

BackendStandIn::Answer BackendStandIn::PlayerProfile(const httplib::Request& request) {
  const std::string pid = request.get_param_value("pid");
  if (!KnownPlayer(pid)) return Text(404, "unknown player");
  FBPlayerProfile answer;
  answer.id = pid;
  auto me = db_->Prepare("SELECT name, picture FROM profiles WHERE pid = ?");
  me.Bind(1, pid);
  if (me.Step()) {
    answer.name = me.Text(0);
    FBPlayerProfile::Picture picture;
    FBPlayerProfile::Picture::Data data;
    data.url = me.Text(1);
    data.is_silhouette = me.Text(1).empty();
    picture.data = data;
    answer.picture = picture;
  }
  return Record(answer);
}

void BackendStandIn::SetProfile(const std::string& pid, const std::string& name, const std::string& pictureUrl) {
  std::lock_guard lock(mutex_);
  if (!db_) return;
  db_->Prepare("INSERT OR REPLACE INTO profiles(pid, name, picture) VALUES(?, ?, ?)")
      .Bind(1, pid)
      .Bind(2, name)
      .Bind(3, pictureUrl)
      .Run();
}

void BackendStandIn::AddFriend(const std::string& pid, const std::string& socialId, const std::string& name,
                               const std::string& pictureUrl) {
  std::lock_guard lock(mutex_);
  if (!db_) return;
  db_->Prepare("INSERT OR REPLACE INTO friends(pid, social_id, name, picture) VALUES(?, ?, ?, ?)")
      .Bind(1, pid)
      .Bind(2, socialId)
      .Bind(3, name)
      .Bind(4, pictureUrl)
      .Run();
}
