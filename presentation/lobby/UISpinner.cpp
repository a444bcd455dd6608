/*
 * Slides a two-cell strip down by one cell per turn, then snaps it back and moves the flags along,
 * which looks like an endless reel. Build makes the hierarchy and Start measures the cell.
 * StartSpinning clears the shared State and the picture fields, StopSpinWithSprite records the
 * result, and Update acts on it when a turn ends. The picture arrives separately through
 * OnPicture, so the code copes with it coming during the spin or after the strip has come to rest.
 */
#include "presentation/lobby/UISpinner.h"

#include <cmath>

#include "core/config/ConfigBase.h"
#include "core/config/GameConstants.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "presentation/hud/UIPlayerScoreBoard.h"
#include "services/backend/ZbRequestLimitter.h"
#include "ui/Panel.h"

namespace {

void Show(const engine::Ref<ui::Widget>& widget, bool shown) {
  if (widget && widget->gameObject()) widget->gameObject()->SetActive(shown);
}

const std::string& FlagSprite(int number) {
  const GameConstants& constants = GameConstants::Instance();
  const int count = static_cast<int>(constants.Countries().size());
  // The remainder of a negative number is negative in C++, hence the added count: with 10
  // countries, -1 gives (-1 + 10) % 10 = 9, and 12 gives 2. An empty list skips the division and
  // uses 0.
  const int wrapped = count > 0 ? ((number % count) + count) % count : 0;
  return constants.CountryForFlag(wrapped).spriteName;
}

}  // namespace

void UISpinner::ImageSet::SetSpriteName(const std::string& name) {
  for (const auto& texture : textures) Show(texture, false);
  for (const auto& image : images) {
    if (!image) continue;
    Show(image, true);
    image->SetSpriteName(name);
  }
}

void UISpinner::ImageSet::SetTextures(const Picture& image) {
  // Returning before the sprites are hidden keeps the flag on view when there is no picture.
  if (!image) return;
  for (const auto& sprite : images) Show(sprite, false);
  for (const auto& texture : textures) {
    if (!texture) continue;
    Show(texture, true);
    texture->SetMainTexture(image);
  }
}

// A blur of 1 gives three sprites the alphas 1, 0.5 and 0.25; a blur of 0 leaves the first one
// opaque and the trail invisible. A cell from Build has one texture, so its picture stays opaque
// at either value.
void UISpinner::ImageSet::SetMotionBlur(float blur) {
  float alpha = blur;
  for (const auto& image : images) {
    if (image) image->SetAlpha(alpha);
    alpha *= 0.5f;
  }
  if (!images.empty() && images.front()) images.front()->SetAlpha(1.0f);
  alpha = blur;
  for (const auto& texture : textures) {
    if (texture) texture->SetAlpha(alpha);
    alpha *= 0.5f;
  }
  if (!textures.empty() && textures.front()) textures.front()->SetAlpha(1.0f);
}

engine::Ref<UISpinner> UISpinner::Build(engine::Ref<engine::Transform> parent, int cellHeight) {
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("Spinner", parent);
  // A window of one cell: the strip slides under it, the cell above and the trail out of sight.
  engine::Ref<ui::Panel> window = root->AddComponent<ui::Panel>();
  // The walk starts at the parent and goes upwards, so the nearest enclosing panel gives the
  // depth. Without one the window keeps its own depth.
  for (const engine::Transform* t = parent.get(); t != nullptr; t = t->parent().get()) {
    if (const auto above = t->GetComponent<ui::Panel>(); above && above.get() != window.get()) {
      window->SetDepth(above->depth());  // drawn with the board, not under it
      break;
    }
  }
  window->clipping = true;
  window->cutsOnPurpose = true;
  window->clipSize = engine::Vector2(static_cast<float>(cellHeight), static_cast<float>(cellHeight));
  engine::Ref<UISpinner> spinner = root->AddComponent<UISpinner>();
  engine::Ref<engine::GameObject> table = engine::GameObject::Create("AvatarsTable", root->transform());
  spinner->avatarsTable = table->transform();
  for (int cell = 0; cell < 2; ++cell) {
    engine::Ref<engine::GameObject> cellObject =
        engine::GameObject::Create("Avatar" + std::to_string(cell), table->transform());
    cellObject->transform()->SetLocalPosition({0, static_cast<float>(cell * cellHeight), 0});
    ImageSet set;
    for (int i = 0; i < 3; ++i) {
      engine::Ref<ui::Sprite> sprite =
          engine::GameObject::Create("Flag" + std::to_string(i), cellObject->transform())->AddComponent<ui::Sprite>();
      sprite->SetDimensions(cellHeight, cellHeight);
      // Trail sprites sit a quarter of a cell apart, above the leading one because the strip moves
      // down: 0, 25 and 50 for a height of 100.
      sprite->transform()->SetLocalPosition({0, static_cast<float>(i * cellHeight) * 0.25f, 0});
      set.images.push_back(sprite);
    }
    engine::Ref<ui::UITexture> picture =
        engine::GameObject::Create("Picture", cellObject->transform())->AddComponent<ui::UITexture>();
    picture->SetDimensions(cellHeight, cellHeight);
    // Starts hidden, so that the flags show until SetTextures swaps them out.
    picture->gameObject()->SetActive(false);
    set.textures.push_back(picture);
    spinner->avatars.push_back(std::move(set));
  }
  return spinner;
}

// The measured height is how far Update moves the strip in a turn. Without a leading sprite it
// stays as it was, 0 by default, and the strip changes flags without sliding.
void UISpinner::Start() {
  if (!avatars.empty() && !avatars.front().images.empty() && avatars.front().images.front()) {
    imageHeight = static_cast<float>(avatars.front().images.front()->height());
  }
  ChangeAvatar(state.avatarIndex, state.avatarIndex + 1);
}

void UISpinner::ChangeAvatar(int firstAvatarIndex, int secondAvatarIndex) {
  if (avatars.size() > 0) avatars[0].SetSpriteName(FlagSprite(firstAvatarIndex));
  if (avatars.size() > 1) avatars[1].SetSpriteName(FlagSprite(secondAvatarIndex));
}

void UISpinner::StartSpinning() {
  // Replacing the whole State also clears finalSpin and avatarChosen, which stay set after a spin
  // has ended.
  state = State{};
  state.spinning = true;
  // A new search: an earlier opponent's picture (or its pending request) is not this one's.
  textureRequest.reset();
  endTexture.reset();
  if (avatarsTable) avatarsTable->SetLocalPosition({0, 0, 0});
  for (ImageSet& set : avatars) set.SetMotionBlur(1.0f);
}

// Only notes the flag; the turn under way is not cut short, and Update reads avatarChosen when
// that turn ends.
void UISpinner::StopSpinWithSprite(int flag, const std::string& finalTexture) {
  state.avatarChosen = true;
  state.finalAvatar = flag;
  if (!ConfigBase::instance().useProfilePictureInMultiplayer || finalTexture.empty()) return;
  if (!UIPlayerScoreBoard::IsPictureAddress(finalTexture)) {
    engine::Log::Warning("Refused a profile picture address that is not http or https; the flag stays");
    textureRequest.reset();
    return;
  }
  // Replacing the pointer is what disowns an earlier request: OnPicture compares an answer with
  // this field.
  textureRequest = std::make_shared<TextureRequest>(finalTexture);
  textureRequest->cache = ZbServerRequestsBackend::CacheStategy::GetFromCache;
  const engine::Ref<UISpinner> self(this);
  textureRequest->onComplete = [self](ZbServerRequestsBackend::ServerRequest& request) {
    if (self) self->OnPicture(request);
  };
  // Queued last, once the callback and the cache choice are in place.
  if (const engine::Ref<ZbRequestLimitter> limitter = ZbRequestLimitter::instance()) limitter->Add(textureRequest);
}

void UISpinner::OnPicture(ZbServerRequestsBackend::ServerRequest& request) {
  auto* picture = dynamic_cast<TextureRequest*>(&request);
  // An answer counts only if it belongs to the request held now. One that was replaced, or dropped
  // by StartSpinning, must not put its picture on this opponent.
  if (picture == nullptr || picture != textureRequest.get()) return;
  if (picture->status != ZbServerRequestsBackend::ServerRequest::RequestStatus::Success || !picture->response()) {
    textureRequest.reset();
    return;
  }
  // Kept as well as shown, because ChangeAvatar at the end of a turn hides the pictures again; the
  // end of the final turn takes it from here.
  endTexture = picture->response();
  if (avatars.size() > 1) avatars[1].SetTextures(endTexture);
  if (!state.spinning && !avatars.empty()) avatars[0].SetTextures(endTexture);
}

void UISpinner::Update() {
  if (!state.spinning) return;
  state.time += engine::Time::deltaTime();
  const float duration = state.finalSpin ? stoppingDuration : changeDuration;
  const float t = duration > 0 ? std::min(state.time / duration, 1.0f) : 1.0f;
  // The last turn eases out: a quarter of the way through its time, 1 - 0.75 x 0.75 = 0.4375 of
  // the distance is covered. The other turns are linear.
  const float share = state.finalSpin ? 1.0f - (1.0f - t) * (1.0f - t) : t;
  if (avatarsTable) avatarsTable->SetLocalPosition({0, -imageHeight * share, 0});
  if (state.time < duration) return;
  // Time beyond the duration is dropped, so a frame ends at most one turn, however long it was.
  state.time = 0;
  ++state.avatarIndex;
  // The snap back and the new flags must happen in the same frame: the flag that has just slid
  // into view is now set in cell 0, at the same place on screen.
  if (avatarsTable) avatarsTable->SetLocalPosition({0, 0, 0});
  if (state.finalSpin) {
    if (endTexture) {
      for (ImageSet& set : avatars) set.SetTextures(endTexture);
      // The cells hold the picture now, so the spinner lets go of its own reference.
      endTexture.reset();
    } else {
      ChangeAvatar(state.finalAvatar, state.finalAvatar);
    }
    state.spinning = false;
  } else if (state.avatarChosen) {
    // The flag in view stays and the chosen one waits above it: at index 4 with flag 7 chosen, the
    // final turn slides from 4 to 7.
    ChangeAvatar(state.avatarIndex, state.finalAvatar);
    state.finalSpin = true;
    for (ImageSet& set : avatars) set.SetMotionBlur(0.0f);
  } else {
    ChangeAvatar(state.avatarIndex, state.avatarIndex + 1);
  }
}

std::string UISpinner::shownSprite(size_t cell) const {
  if (cell >= avatars.size()) return {};
  for (const auto& image : avatars[cell].images) {
    // SetTextures deactivates the sprites, so a cell showing a picture finds no active one and
    // falls through to the empty result.
    if (image && image->gameObject()->activeSelf()) return image->spriteName();
  }
  return {};
}

UISpinner::Picture UISpinner::shownPicture(size_t cell) const {
  if (cell >= avatars.size()) return nullptr;
  for (const auto& texture : avatars[cell].textures) {
    if (texture && texture->gameObject()->activeSelf()) return texture->mainTexture();
  }
  return nullptr;
}
