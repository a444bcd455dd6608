#include "social/friends/FriendProfileButton.h"

#include <algorithm>

#include "core/ZbFormat.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "services/backend/TextureRequest.h"
#include "services/backend/ZbRequestCache.h"
#include "services/backend/ZbRequestLimitter.h"
#include "social/friends/FriendProfileDisplayController.h"
#include "ui/Button.h"
#include "ui/ColorMarkup.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

using Backend = ZbServerRequestsBackend;
using engine::Vector3;

namespace {

const char* StatusName(Backend::ServerRequest::RequestStatus status) {
  switch (status) {
    case Backend::ServerRequest::RequestStatus::Success: return "Success";
    case Backend::ServerRequest::RequestStatus::Error: return "Error";
    case Backend::ServerRequest::RequestStatus::NotSent: return "NotSent";
  }
  return "Error";
}

}  // namespace

engine::Ref<FriendProfileButton> FriendProfileButton::Build(const engine::Ref<engine::GameObject>& parent,
                                                            const std::string& name) {
  const auto go = UITools::Child(parent, name);
  go->SetActive(false);
  auto button = go->AddComponent<FriendProfileButton>();
  const auto frame = go->AddComponent<ui::Sprite>();
  frame->SetDimensions(90, 110);
  frame->SetSpriteName("avatar-frame");
  go->AddComponent<ui::Collider>();
  const engine::Ref<FriendProfileButton> self = button;
  go->AddComponent<ui::Button>()->onClick.push_back([self] {
    if (self) self->OnClickFriendButton();
  });
  button->texture = UITools::Child(go, "Picture", Vector3(0, 10, 0))->AddComponent<ui::UITexture>();
  button->texture->SetDimensions(80, 80);
  button->name = screen_parts::AddLabel(go, "Name", "", Vector3(0, -45, 0), 3);
  button->myWidgets = {{frame, 1}, {button->texture, 2}, {button->name, 3}};
  return button;
}

void FriendProfileButton::Init(const std::optional<Profile>& profile, std::vector<Vector3> positions,
                               FriendsAtStageCount count, int groupId,
                               engine::Ref<FriendProfileDisplayController> controller) {
  if (groupId >= 0 && profile) {
    auto request = std::make_shared<Backend::TextureRequest>(profile->pictureUrl);
    request->groupId = groupId;
    request->cache = Backend::CacheStategy::CacheToFile;
    request->cacheTimeToLive = ZbRequestCache::InfiniteTimeToLive();
    const engine::Ref<FriendProfileButton> self(this);
    request->onComplete = [self](Backend::ServerRequest& done) {
      if (self) self->OnTextureFetchComplete(done);
    };
    if (const auto limiter = ZbRequestLimitter::instance()) limiter->Add(request);
  }
  // A new layout ends a fan-out where the avatar stands.
  if (isExpanding) desiredPositions.clear();
  isExpanding = false;
  unexpandedPosition = Vector3::zero();
  initialExpansionPosition = Vector3::zero();
  expansionTimeCounter = 0;
  displayController = std::move(controller);
  friendProfile = profile;
  AddDesiredPositionPoints(std::move(positions));
  totalFriendsAtStage = count.totalFriendsAtStage;
  const int widgets = static_cast<int>(myWidgets.size());
  for (const WidgetDepthInfo& info : myWidgets) {
    if (info.widget) info.widget->SetDepth(info.baseDepth + count.currentButtonOffset * widgets);
  }
  UITools::ChangeText(name,
                      ui::ColorMarkup::Escape(ZbFormat::FirstName(friendProfile ? friendProfile->playerName : "")));
  gameObject()->SetActive(true);
}

void FriendProfileButton::AddDesiredPositionPoints(std::vector<Vector3> points) {
  points.insert(points.end(), desiredPositions.begin(), desiredPositions.end());
  desiredPositions = std::move(points);
}

float FriendProfileButton::GetDistanceToLastDesiredPosition() const {
  if (desiredPositions.empty()) return 0;
  float length = Vector3::Distance(transform()->localPosition(), desiredPositions.back());
  for (size_t i = desiredPositions.size() - 1; i > 0; --i)
    length += Vector3::Distance(desiredPositions[i], desiredPositions[i - 1]);
  return length;
}

void FriendProfileButton::OnClickFriendButton() {
  if (isExpanding || !desiredPositions.empty() || totalFriendsAtStage <= 1) return;
  if (displayController) displayController->ExpandButtonsAtStage(maxStageIndex());
}

void FriendProfileButton::DoExpandView(Vector3 target) {
  isExpanding = true;
  unexpandedPosition = transform()->localPosition();
  initialExpansionPosition = unexpandedPosition;
  expansionTimeCounter = 0;
  desiredPositions.push_back(target);
}

void FriendProfileButton::Update() {
  const float dt = engine::Time::deltaTime();
  if (isExpanding) {
    Expand(dt);
  } else if (!desiredPositions.empty()) {
    Walk(dt);
  }
}

void FriendProfileButton::Walk(float dt) {
  const float remaining = GetDistanceToLastDesiredPosition();
  if (remaining < approachError) {
    transform()->SetLocalPosition(desiredPositions.front());
    desiredPositions.clear();
    return;
  }
  float step = remaining * std::clamp(lerpSpeed * dt, 0.0f, 1.0f);
  Vector3 at = transform()->localPosition();
  while (!desiredPositions.empty()) {
    const Vector3 target = desiredPositions.back();
    const float left = Vector3::Distance(at, target);
    if (step < left) {
      const Vector3 direction = left <= 1e-5f ? Vector3::zero() : (target - at) / left;
      at = at + direction * step;
      break;
    }
    desiredPositions.pop_back();
    at = target;
    step -= left;
  }
  transform()->SetLocalPosition(at);
}

void FriendProfileButton::Expand(float dt) {
  if (!desiredPositions.empty()) {
    expansionTimeCounter += expansionSpeed * dt;
    transform()->SetLocalPosition(Vector3::Lerp(initialExpansionPosition, desiredPositions.front(),
                                                std::clamp(expansionTimeCounter, 0.0f, 1.0f)));
    if (expansionTimeCounter >= 1) {
      if (Vector3::SqrMagnitude(desiredPositions.front() - unexpandedPosition) < 1e-10f) isExpanding = false;
      desiredPositions.clear();
      expansionTimeCounter = 0;
    }
    return;
  }
  // Out and waiting.
  expansionTimeCounter += dt;
  if (expansionTimeCounter > expansionWaitTime) {
    initialExpansionPosition = transform()->localPosition();
    desiredPositions.push_back(unexpandedPosition);
    expansionTimeCounter = 0;
  }
}

void FriendProfileButton::OnTextureFetchComplete(Backend::ServerRequest& request) {
  engine::Log::Info(friendProfile ? friendProfile->playerName : std::string());
  const auto* picture = dynamic_cast<const Backend::TextureRequest*>(&request);
  if (request.status != Backend::ServerRequest::RequestStatus::Success || !picture || !picture->response()) {
    engine::Log::Error(std::string("OnTextureFetchComplete ") + StatusName(request.status));
    return;
  }
  myTexture = picture->response();
  if (texture) texture->SetMainTexture(myTexture);
  if (displayController) displayController->OnTextureArrived();
  if (onTextureUpdate) onTextureUpdate(myTexture);
}
