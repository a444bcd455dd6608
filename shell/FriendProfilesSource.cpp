/*
 * Turns a request for friends' profiles into one back-end call and its finished request into the
 * answer FriendProfilesManager understands. Register puts Request into the manager's seam; Request
 * sends the call and, once it is done, passes it through AnswerOf to the caller's callback.
 */
#include "shell/FriendProfilesSource.h"

#include <memory>

#include "platform/ZbSupportMenu.h"
#include "services/backend/SocialRequests.h"
#include "services/backend/ZbRequestCache.h"

namespace {

using Backend = ZbServerRequestsBackend;
using Answer = FriendProfilesManager::ProfilesAnswer;

// Any level of the nested picture may be absent; each is tested before the next is read, and a gap
// gives an empty string.
std::string PictureUrl(const Nested<FriendsProfiles::FriendProfileData::Picture>& picture) {
  if (!picture || !picture->data || !picture->data->url) return std::string();
  return *picture->data->url;
}

}  // namespace

void FriendProfilesSource::Register() {
  Seam<FriendProfilesManager::ProfilesSource>::Emplace(&FriendProfilesSource::Request);
}

void FriendProfilesSource::Request(const std::vector<std::string>& files, std::function<void(const Answer&)> onAnswer) {
  const engine::Ref<Backend> backend = Backend::instance();
  // Without a back end the callback still runs, at once and with a default answer, so the caller
  // is not left waiting.
  if (!backend) {
    if (onAnswer) onAnswer(Answer{});
    return;
  }
  auto request = std::make_shared<Backend::ZbServerGetFriendProfiles>(files);
  request->cache = Backend::CacheStategy::CacheToFile;
  request->cacheTimeToLive = ZbRequestCache::InfiniteTimeToLive();
  request->cacheGetStrategy = Backend::CacheGetStrategy::GetFromCacheOnlyIfRequestFails;
  backend->GetFriendProfiles(request, [onAnswer = std::move(onAnswer)](Backend::ServerRequest& done) {
    if (onAnswer) onAnswer(AnswerOf(done));
  });
}

Answer FriendProfilesSource::AnswerOf(const Backend::ServerRequest& request) {
  Answer answer;
  const FriendsProfiles* profiles = request.GetResponse<FriendsProfiles>();
  // A successful status without a parsed response counts as a failure too. Offline or Failed is
  // then chosen by the connection as it is now, not as it was when the request was sent.
  if (request.status != Backend::ServerRequest::RequestStatus::Success || !profiles) {
    answer.outcome =
        ZbSupportMenu::instance().isNetworkConnected() ? Answer::Outcome::Failed : Answer::Outcome::Offline;
    answer.errorMessage = request.errorMessage();
    return answer;
  }
  answer.outcome = Answer::Outcome::Success;
  answer.myName = profiles->myName.value_or(std::string());
  answer.myId = profiles->myId.value_or(std::string());
  answer.myPictureUrl = PictureUrl(profiles->myPicture);
  answer.friends = profiles->profiles;
  return answer;
}
