#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math/FloatRange.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "services/backend/ServerRequest.h"

class MessageDisplay;
namespace ui {
class Label;
class Sprite;
class UITexture;
}  // namespace ui

// One side's score board: first name, flag or profile picture, points, games won, level star,
// the serve timer (the fill of a coloured top layer) and the chat toast. Names come from peers,
// so their markup is shown as typed; only http and https picture addresses are requested.
class UIPlayerScoreBoard : public engine::Component {
 public:
  struct ColourRangesForTimer {
    FloatRange fractionForColour;  // both ends included
    engine::Color colour;
  };
  using TextureRequest = ZbServerRequestsBackend::TextureRequest;

  engine::Ref<ui::Sprite> flag;
  engine::Ref<ui::Label> name;
  engine::Ref<ui::Label> score;
  engine::Ref<ui::UITexture> texture;
  engine::Ref<ui::Label> timer;
  engine::Ref<ui::Sprite> topLayer;
  engine::Ref<ui::Sprite> bck;
  engine::Ref<engine::GameObject> star;
  engine::Ref<ui::Label> starLabel;
  engine::Ref<ui::Label> sets;
  engine::Ref<MessageDisplay> messageDisplay;
  std::vector<ColourRangesForTimer> colourRanges;
  engine::Color defaultTimerColour = engine::Color::white();
  std::shared_ptr<TextureRequest> textureRequest;

  void SetScore(const std::string& text);
  void SetSets(int games);
  void ShowStar(int level);
  void HideStar();
  void SetNameFlagAndProfilePicture(const std::string& nameTxt, int flagIndex, const std::string& profileUrl,
                                    bool isUser);
  void OnRequestComplete(ZbServerRequestsBackend::ServerRequest& request);
  // time seconds left of totalTime; a total of 0 or less shows an empty fill.
  void SetTime(float time, float totalTime);
  void HideTime();
  engine::Color GetColourForTimeFraction(float fraction) const;
  void SetColour(engine::Color col);
  void SetActive(bool active);

  // The name label's text; empty without a label.
  std::string nameText() const;

  void Awake() override;

  // An address a picture may be asked from: http or https only.
  static bool IsPictureAddress(const std::string& url);
};
