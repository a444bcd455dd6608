/*
 * Builds and runs one reusable row of the friend picker. Init binds a friend while the row is
 * inactive, and the picker's visibility pass later activates it, which makes OnEnable queue the
 * picture. The reply ends in OnTextureComplete, which shows the picture and tells the picker that
 * one fewer is outstanding. The toggle kept here is the picker's only record of who is selected.
 */
#include "social/friends/FriendsButton.h"

#include <memory>

#include "engine/GameObject.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "services/backend/TextureRequest.h"
#include "services/backend/ZbRequestLimitter.h"
#include "social/friends/FriendsDisplay.h"
#include "ui/Button.h"
#include "ui/ColorMarkup.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

using Backend = ZbServerRequestsBackend;

engine::Ref<FriendsButton> FriendsButton::Build(const engine::Ref<engine::GameObject>& parent,
                                                const std::string& name) {
  const auto go = UITools::Child(parent, name);
  // Inactive from the start, as becoming active is what starts a download; the picker activates it
  // once it is in view.
  go->SetActive(false);
  auto button = go->AddComponent<FriendsButton>();
  const auto background = go->AddComponent<ui::Sprite>();
  background->SetDimensions(300, 120);
  button->widget = background;
  go->AddComponent<ui::Collider>();
  const engine::Ref<FriendsButton> self = button;
  go->AddComponent<ui::Button>()->onClick.push_back([self] {
    if (self) self->SetToggle(!self->IsToggleOn());
  });
  button->texture = UITools::Child(go, "Picture", engine::Vector3(-100, 0, 0))->AddComponent<ui::UITexture>();
  button->texture->SetDimensions(90, 90);
  button->name = screen_parts::AddLabel(go, "Name", "", engine::Vector3(30, 0, 0), 2);
  button->toggle = screen_parts::AddSprite(go, "Check", "check", engine::Vector3(120, 30, 0), 40, 40, 3);
  button->toggle->gameObject()->SetActive(false);
  return button;
}

// Rebinds the row to another friend and clears the check. Dropping myTexture and the fetching flag
// lets the next OnEnable ask for the new friend's picture.
void FriendsButton::Init(const InvitableFriends::InvitableFriend& shown, int groupId,
                         engine::Ref<FriendsDisplay> display) {
  friendInfo = shown;
  hasFriend = true;
  friendsDisplay = std::move(display);
  myGroupId = groupId;
  // The name comes from outside the game, so it is escaped to keep something like "[FF0000]Ann"
  // from being read as colour markup.
  UITools::ChangeText(name, ui::ColorMarkup::Escape(shown.name.value_or(std::string())));
  SetToggle(false);
  // The image keeps its picture until a new one arrives.
  myTexture.reset();
  isFetchingTexture = false;
}

void FriendsButton::SetToggle(bool on) {
  toggleOn_ = on;
  UITools::SetActive(toggle, on);
}

void FriendsButton::OnEnable() {
  // Scrolling in and out of view enables the row repeatedly; a picture already held or under way
  // is not requested twice.
  if (myTexture || !hasFriend || isFetchingTexture) return;
  std::string url;
  if (friendInfo.picture && friendInfo.picture->data && friendInfo.picture->data->url)
    url = *friendInfo.picture->data->url;
  auto request = std::make_shared<Backend::TextureRequest>(url);
  request->groupId = myGroupId;
  request->cache = Backend::CacheStategy::GetFromCache;
  const engine::Ref<FriendsButton> self(this);
  request->onComplete = [self](Backend::ServerRequest& done) {
    if (self) self->OnTextureComplete(done);
  };
  // Set before the request is handed over, so a reply that came during Add would still leave the
  // flag cleared.
  isFetchingTexture = true;
  ++picturesAsked_;
  if (const auto limiter = ZbRequestLimitter::instance()) limiter->Add(request);
}

void FriendsButton::OnTextureComplete(Backend::ServerRequest& request) {
  const auto* picture = dynamic_cast<const Backend::TextureRequest*>(&request);
  // A failed picture is not asked again while the button lives.
  if (request.status != Backend::ServerRequest::RequestStatus::Success || !picture || !picture->response()) return;
  myTexture = picture->response();
  if (texture) texture->SetMainTexture(myTexture);
  isFetchingTexture = false;
  if (friendsDisplay) friendsDisplay->OnTextureArrived();
}
