#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "services/backend/TextureRequest.h"
#include "ui/Sprite.h"
#include "ui/UITexture.h"

// The slot-machine strip of the ranked lobby's opponent board: while the lobby searches it spins
// through the country flags; once told the opponent's flag (StopSpinWithSprite) it makes one more,
// slowing turn and rests on that flag, or on the opponent's picture when one may be shown and has
// arrived.
class UISpinner : public engine::Component {
 public:
  using Picture = std::shared_ptr<const engine::Texture2D>;
  using TextureRequest = ZbServerRequestsBackend::TextureRequest;

  // One cell of the strip; the entries after the first of each list are its fading motion trail.
  struct ImageSet {
    std::vector<engine::Ref<ui::Sprite>> images;
    std::vector<engine::Ref<ui::UITexture>> textures;

    // Hides the textures and shows every sprite with the sprite name.
    void SetSpriteName(const std::string& name);
    // Hides the sprites and shows every texture with the picture; nothing for none.
    void SetTextures(const Picture& image);
    // Alphas blur, blur x 0.5, blur x 0.25 ... in list order, then the first one 1.
    void SetMotionBlur(float blur);
  };

  struct State {
    bool spinning = false;
    int avatarIndex = 0;
    bool avatarChosen = false;
    int finalAvatar = 0;
    bool finalSpin = false;
    float time = 0;
  };

  // The cell in view and the next one.
  std::vector<ImageSet> avatars;
  engine::Ref<engine::Transform> avatarsTable;
  float changeDuration = 0.1f;
  float stoppingDuration = 0.5f;
  State state;
  float imageHeight = 0;
  std::shared_ptr<TextureRequest> textureRequest;
  Picture endTexture;

  // The strip under the parent: two cells of three flag sprites (the first and its trail) and one
  // picture each, the second cell one cell height above the first (the strip moves down).
  static engine::Ref<UISpinner> Build(engine::Ref<engine::Transform> parent, int cellHeight = 100);

  // A new spin; an earlier opponent's picture and its request are forgotten.
  void StartSpinning();
  // The flag to rest on, and the opponent's picture address ("" for none).
  void StopSpinWithSprite(int flag, const std::string& finalTexture);
  // The flags of the two numbers (wrapped around the countries) into the two cells.
  void ChangeAvatar(int firstAvatarIndex, int secondAvatarIndex);
  // The flag sprite the cell shows first; empty when it shows the picture.
  std::string shownSprite(size_t cell) const;
  // The picture the cell shows; none when it shows a flag.
  Picture shownPicture(size_t cell) const;

  void Start() override;
  void Update() override;

 private:
  void OnPicture(ZbServerRequestsBackend::ServerRequest& request);
};
