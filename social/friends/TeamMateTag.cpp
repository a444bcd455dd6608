/*
 * Fills one row of the team list and fetches its picture. Build creates the widgets once, and Init
 * may then be called repeatedly as the row passes from one person to another. The latest picture
 * request is kept in textureRequest: Init compares its link to decide whether to download, and
 * OnRequestComplete compares its identity to discard late answers.
 */
#include "social/friends/TeamMateTag.h"

#include "engine/GameObject.h"
#include "progression/character/LevelSystem.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "services/backend/ZbRequestLimitter.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/UITexture.h"

using Backend = ZbServerRequestsBackend;

engine::Ref<TeamMateTag> TeamMateTag::Build(const engine::Ref<engine::GameObject>& go) {
  auto tag = go->AddComponent<TeamMateTag>();
  go->AddComponent<ui::Sprite>()->SetDimensions(1400, 100);
  tag->indexLabel = screen_parts::AddLabel(go, "Index", "", engine::Vector3(-620, 0, 0), 2);
  tag->avatarTexture = UITools::Child(go, "Avatar", engine::Vector3(-500, 0, 0))->AddComponent<ui::UITexture>();
  tag->avatarTexture->SetDimensions(90, 90);
  tag->nameLabel = screen_parts::AddLabel(go, "Name", "", engine::Vector3(-200, 0, 0), 2);
  tag->starsCountLabel = screen_parts::AddLabel(go, "Stars", "", engine::Vector3(150, 0, 0), 2);
  tag->starRankLabel = screen_parts::AddLabel(go, "Level", "", engine::Vector3(330, 0, 0), 2);
  tag->levelNameLabel = screen_parts::AddLabel(go, "LevelName", "", engine::Vector3(500, 20, 0), 2);
  tag->fillSprite = screen_parts::AddSprite(go, "Progress", "progress-fill", engine::Vector3(500, -25, 0), 250, 20, 2);
  tag->fillSprite->type = ui::Sprite::Type::Filled;
  return tag;
}

// The index counts from zero and is shown from one.
void TeamMateTag::Init(int index, const std::string& name, const std::string& avatarURL, int starsCollected) {
  UITools::ChangeText(indexLabel, index + 1);
  UITools::ChangeText(nameLabel, ui::ColorMarkup::Escape(name));
  // A redraw with the same link starts no new download, whether the earlier request is finished or
  // still running.
  if (!textureRequest || textureRequest->url != avatarURL) {
    // The image keeps its picture until the new one arrives.
    auto request = std::make_shared<Backend::TextureRequest>(avatarURL);
    request->cache = Backend::CacheStategy::CacheToFile;
    const engine::Ref<TeamMateTag> self(this);
    request->onComplete = [self](Backend::ServerRequest& done) {
      if (self) self->OnRequestComplete(done);
    };
    // Stored before it is handed to the limiter, because OnRequestComplete drops a request that is
    // not the stored one.
    textureRequest = request;
    ++picturesAsked_;
    if (const auto limiter = ZbRequestLimitter::instance()) limiter->Add(request);
  }
  UITools::ChangeText(starsCountLabel, starsCollected);
  const auto levels = LevelSystem::instance();
  // Without a level system the rank, name and stars are already set, while the level texts and the
  // fill stay as they were.
  if (!levels) return;
  // With levels starting at 0, 10 and 30 stars and the last one spanning 30, a total of 40 gives
  // level index 2, shown as 3, and a fill of 10/30.
  const LevelSystem::CurrentDefinedPointLevelInfo info = levels->PlayerLevelForXP(starsCollected);
  if (fillSprite) fillSprite->SetFillAmount(info.subProgress);
  UITools::ChangeText(starRankLabel, info.levelIndex + 1);
  UITools::ChangeText(levelNameLabel,
                      info.definedPoint ? ui::ColorMarkup::Escape(info.definedPoint->levelName) : std::string());
}

void TeamMateTag::OnRequestComplete(Backend::ServerRequest& request) {
  // Compares the object and not the link. If the row moved from one person to another during a
  // download, the first picture arrives here after its request was replaced and must not cover the
  // second.
  if (!textureRequest || &request != textureRequest.get()) return;
  const auto picture = textureRequest->response();
  if (request.status == Backend::ServerRequest::RequestStatus::Success && picture) {
    if (avatarTexture) avatarTexture->SetMainTexture(picture);
  } else {
    // Asked again at the next list build.
    textureRequest.reset();
  }
}
