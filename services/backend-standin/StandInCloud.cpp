// The cloud save ("cs/get", "cs/update") and the friends' saved profiles ("cs/getProfiles").

#include <algorithm>
#include <set>

#include "services/backend-standin/StandInRoutes.h"
#include "services/models/FriendsRecords.h"

using namespace standin;

// None covers a closed database, no stored row and a record that does not decode. GetSave and
// UpdateSave turn all three into an empty save. It takes no lock itself, which is why StoredSave
// does so before calling it.
std::optional<CloudSyncData> BackendStandIn::LoadSave(const std::string& app, const std::string& pid) const {
  if (!db_) return std::nullopt;
  auto find = db_->Prepare("SELECT record FROM saves WHERE app = ? AND pid = ?");
  find.Bind(1, app).Bind(2, pid);
  if (!find.Step()) return std::nullopt;
  std::optional<CloudSyncData> data;
  if (!ProtoIO::LoadFromByteStream(find.Blob(0), data)) return std::nullopt;
  return data;
}

// Writes the whole record in place of the former one, so a caller must pass everything that is to
// be kept, not just what changed.
bool BackendStandIn::StoreSave(const std::string& app, const std::string& pid, const CloudSyncData& data) {
  auto bytes = ProtoIO::SerializeToByteArray(data);
  if (!bytes) return false;
  return db_->Prepare("INSERT OR REPLACE INTO saves(app, pid, record) VALUES(?, ?, ?)")
      .Bind(1, app)
      .Bind(2, pid)
      .BindBlob(3, std::vector<uint8_t>(bytes->begin(), bytes->end()))
      .Run();
}

BackendStandIn::Answer BackendStandIn::GetSave(const httplib::Request& request) {
  const std::string pid = request.get_param_value("pid");
  if (pid.empty()) return Text(400, "pid missing");
  CloudSyncData stored = LoadSave(request.get_param_value("app"), pid).value_or(CloudSyncData{});
  // Anything but the exact text "true" blanks the snapshot fields. The change is made to the
  // loaded copy; the stored row keeps them.
  if (request.get_param_value("addSnapshotInfo") != "true") {
    stored.snapshotId = 0;
    stored.snapshotGUID.clear();
  }
  return Record(stored);
}

BackendStandIn::Answer BackendStandIn::UpdateSave(const httplib::Request& request) {
  const std::string pid = request.get_param_value("pid");
  if (pid.empty()) return Text(400, "pid missing");
  if (!IsStrictBase64(request.body)) return Text(400, "payload is not Base64");
  std::optional<CloudSyncData> payload;
  if (!ProtoIO::LoadFromBase64String(request.body, payload)) return Text(400, "unreadable payload");
  const std::string app = request.get_param_value("app");
  CloudSyncData stored = LoadSave(app, pid).value_or(CloudSyncData{});
  // The mere presence of "snapshotId" picks the mode: with it the save is replaced as a whole,
  // without it files are merged one by one.
  if (request.has_param("snapshotId")) {
    // A snapshot replaces the stored one when it is newer; an older one is answered with what is stored.
    const auto snapshotId = ParseNumber<int32_t>(request.get_param_value("snapshotId"));
    if (!snapshotId) return Text(400, "bad snapshotId");
    // An empty GUID means no snapshot has been kept, so whatever id comes is accepted. Otherwise,
    // with 7 stored, 8 replaces it while 7 and 6 change nothing.
    if (stored.snapshotGUID.empty() || *snapshotId > stored.snapshotId) {
      // The full list is swapped, so a stored file missing from the payload is gone afterwards.
      // The merge below keeps such files.
      stored.files = payload->files;
      stored.snapshotId = *snapshotId;
      stored.snapshotGUID = request.get_param_value("snapshotGUID");
      if (!StoreSave(app, pid, stored)) return Text(500, "cannot store the save");
    }
    return Record(stored);
  }
  // Per file: a file replaces the stored one when its revision is newer.
  for (const auto& file : payload->files) {
    // Files are matched by key. With revision 4 stored, a 5 replaces the file and a 4 or 3 leaves
    // it as it is; a key not stored yet is added whatever its revision.
    auto it = std::find_if(stored.files.begin(), stored.files.end(),
                           [&](const CloudSyncData::CloudSyncFile& f) { return f.key == file.key; });
    if (it == stored.files.end()) {
      stored.files.push_back(file);
    } else if (file.revision > it->revision) {
      *it = file;
    }
  }
  if (!StoreSave(app, pid, stored)) return Text(500, "cannot store the save");
  // The snapshot fields are blanked in a copy after storing, so a merge does not wipe the id and
  // GUID a former snapshot left in the database.
  CloudSyncData answer = stored;
  answer.snapshotId = 0;
  answer.snapshotGUID.clear();
  return Record(answer);
}

std::optional<CloudSyncData> BackendStandIn::StoredSave(const std::string& app, const std::string& pid) const {
  std::lock_guard lock(mutex_);
  return LoadSave(app, pid);
}

BackendStandIn::Answer BackendStandIn::FriendProfiles(const httplib::Request& request) {
  const std::string app = request.get_param_value("app");
  const std::string pid = request.get_param_value("pid");
  if (!KnownPlayer(pid)) return Text(404, "unknown player");
  std::set<std::string> wanted;
  // "filename" may be repeated; the set drops duplicates. Without it no files are attached to the
  // profiles.
  for (auto [at, end] = request.params.equal_range("filename"); at != end; ++at) wanted.insert(at->second);
  auto picture = [](const std::string& url) {
    FriendsProfiles::FriendProfileData::Picture result;
    FriendsProfiles::FriendProfileData::Picture::Data data;
    data.url = url;
    data.is_silhouette = url.empty();
    result.data = data;
    return result;
  };
  FriendsProfiles answer;
  answer.myId = pid;
  auto me = db_->Prepare("SELECT name, picture FROM profiles WHERE pid = ?");
  me.Bind(1, pid);
  if (me.Step()) {
    answer.myName = me.Text(0);
    answer.myPicture = picture(me.Text(1));
  }
  // The friends that play: their social id names a player.
  auto friends = db_->Prepare(
      "SELECT s.pid, f.name, f.picture FROM friends f JOIN social_ids s ON s.social_id = f.social_id "
      "WHERE f.pid = ? ORDER BY f.social_id LIMIT 200");
  // The inner join drops friends whose social id belongs to no player here, and the list ends at
  // 200.
  friends.Bind(1, pid);
  while (friends.Step()) {
    FriendsProfiles::FriendProfileData profile;
    profile.id = friends.Text(0);
    profile.name = friends.Text(1);
    profile.picture = picture(friends.Text(2));
    // A friend without a readable save is still listed, with no files. A file that has no key
    // cannot be asked for by name and is skipped.
    if (auto save = LoadSave(app, friends.Text(0))) {
      for (const auto& file : save->files) {
        if (file.key && wanted.count(*file.key)) profile.files.push_back(file);
      }
    }
    answer.profiles.push_back(std::move(profile));
  }
  return Record(answer);
}
