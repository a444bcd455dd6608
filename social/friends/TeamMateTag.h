#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "services/backend/ServerRequest.h"
#include "services/backend/TextureRequest.h"

namespace ui {
class Label;
class Sprite;
class UITexture;
}  // namespace ui
namespace engine {
class GameObject;
}

// One entry of the "My Team" list: rank, name, stars and the level those stars reach on the level
// curve, with the person's picture. The name is shown escaped for the labels' colour markup.
class TeamMateTag : public engine::Component {
 public:
  static constexpr const char* kTypeName = "TeamMateTag";

  engine::Ref<ui::Label> indexLabel, nameLabel, starsCountLabel, starRankLabel, levelNameLabel;
  engine::Ref<ui::UITexture> avatarTexture;
  // Its fill shows the progress to the next level.
  engine::Ref<ui::Sprite> fillSprite;
  // The picture request in flight or done; none before the first or after a failed one.
  std::shared_ptr<ZbServerRequestsBackend::TextureRequest> textureRequest;

  void Init(int index, const std::string& name, const std::string& avatarURL, int starsCollected);
  // The picture's end; the end of a request this entry no longer waits for is ignored.
  void OnRequestComplete(ZbServerRequestsBackend::ServerRequest& request);
  // Picture downloads started so far.
  int picturesAsked() const { return picturesAsked_; }

  // An entry with its labels, fill sprite and picture on the object.
  static engine::Ref<TeamMateTag> Build(const engine::Ref<engine::GameObject>& go);

 private:
  int picturesAsked_ = 0;
};
