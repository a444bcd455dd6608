/*
 * Fills one player's board from values pushed in by its callers. The flag is the starting picture:
 * a profile picture replaces it only once its download succeeds, and `textureRequest` marks the
 * one request whose answer still counts. The timer is drawn by the top layer's fill and colour,
 * both taken from the fraction of time left. Activating the board fades that same layer, so timer
 * and fade share its alpha.
 */
#include "presentation/hud/UIPlayerScoreBoard.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/ZbFormat.h"
#include "core/config/ConfigBase.h"
#include "core/config/GameConstants.h"
#include "engine/Log.h"
#include "screens/UIAnimTools.h"
#include "screens/UITools.h"
#include "services/backend/TextureRequest.h"
#include "services/backend/ZbRequestLimitter.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/UITexture.h"

namespace {

std::string Upper(std::string text) {
  // The cast to unsigned char is required: toupper is undefined for negative values, which plain
  // char can yield for non-ASCII bytes.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Only the text is lowered, so the prefix must be given in lower case. A text shorter than the
// prefix does not match.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i] != '\0'; ++i) {
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

void UIPlayerScoreBoard::Awake() {
  if (topLayer) {
    engine::Color c = GetColourForTimeFraction(1.0f);
    // Forces full opacity, whatever alpha the matching colour range has.
    c.a = 1.0f;
    topLayer->SetColor(c);
    topLayer->SetFillAmount(1.0f);
  }
}

void UIPlayerScoreBoard::SetScore(const std::string& text) { UITools::ChangeText(score, text); }

void UIPlayerScoreBoard::SetSets(int games) { UITools::ChangeText(sets, std::to_string(games)); }

void UIPlayerScoreBoard::ShowStar(int level) {
  UITools::ChangeText(starLabel, std::to_string(level));
  UITools::SetActive(star, true);
}

void UIPlayerScoreBoard::HideStar() { UITools::SetActive(star, false); }

std::string UIPlayerScoreBoard::nameText() const { return name ? name->text() : std::string(); }

bool UIPlayerScoreBoard::IsPictureAddress(const std::string& url) {
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

void UIPlayerScoreBoard::SetNameFlagAndProfilePicture(const std::string& nameTxt, int flagIndex,
                                                      const std::string& profileUrl, bool isUser) {
  // Escaping comes last, on the text exactly as it will be shown, so brackets in a name are not
  // read as markup.
  UITools::ChangeText(name, ui::ColorMarkup::Escape(Upper(ZbFormat::FirstName(nameTxt))));
  // Goes back to the flag first, so a refused, failed or slow picture leaves the flag showing.
  UITools::SetActive(texture, false);
  UITools::SetActive(flag, true);
  UITools::ChangeSprite(flag, GameConstants::Instance().CountryForFlag(flagIndex).spriteName);
  if (!ConfigBase::instance().useProfilePictureInMultiplayer || profileUrl.empty()) return;
  if (!IsPictureAddress(profileUrl)) {
    engine::Log::Warning("Refused a profile picture address that is not http or https; the flag stays");
    // Forgetting the earlier request also means its late answer fails the check in
    // OnRequestComplete.
    textureRequest.reset();
    return;
  }
  textureRequest = std::make_shared<TextureRequest>(profileUrl);
  textureRequest->cache =
      isUser ? ZbServerRequestsBackend::CacheStategy::CacheToFile : ZbServerRequestsBackend::CacheStategy::GetFromCache;
  const engine::Ref<UIPlayerScoreBoard> self(this);
  // The answer comes later, so the board is held through a Ref and tested before use. The request
  // is stored in the field before it is queued, so it already counts as current when it completes.
  textureRequest->onComplete = [self](ZbServerRequestsBackend::ServerRequest& request) {
    if (self) self->OnRequestComplete(request);
  };
  ZbRequestLimitter::instance()->Add(textureRequest);
}

void UIPlayerScoreBoard::OnRequestComplete(ZbServerRequestsBackend::ServerRequest& request) {
  auto* picture = dynamic_cast<TextureRequest*>(&request);
  // Compares identity, not address text: an answer to a replaced request is dropped even if both
  // asked for the same picture.
  if (picture == nullptr || picture != textureRequest.get()) return;
  if (picture->status == ZbServerRequestsBackend::ServerRequest::RequestStatus::Success && picture->response()) {
    UITools::SetActive(texture, true);
    UITools::SetActive(flag, false);
    if (texture) texture->SetMainTexture(picture->response());
  } else {
    // The flag is still visible from SetNameFlagAndProfilePicture, so a failure needs no change on
    // screen.
    textureRequest.reset();
  }
}

// The order of colourRanges matters where they overlap, as the first match wins; a fraction in a
// gap between ranges gets the default colour.
engine::Color UIPlayerScoreBoard::GetColourForTimeFraction(float fraction) const {
  const float f = std::clamp(fraction, 0.0f, 1.0f);
  for (const ColourRangesForTimer& range : colourRanges) {
    if (range.fractionForColour.min <= f && f <= range.fractionForColour.max) return range.colour;
  }
  return defaultTimerColour;
}

void UIPlayerScoreBoard::SetTime(float time, float totalTime) {
  UITools::SetActive(topLayer, true);
  // A total of 0 (or a value that is no number) gives an empty fill, never NaN.
  float fraction = totalTime > 0.0f ? time / totalTime : 0.0f;
  // Must precede the clamp, which does not turn NaN into a number. The clamp then handles times
  // outside the total: 20 of 15 s gives 1.33 and becomes 1.
  if (!std::isfinite(fraction)) fraction = 0.0f;
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  if (topLayer) {
    topLayer->SetFillAmount(fraction);
    topLayer->SetColor(GetColourForTimeFraction(fraction));
  }
}

// Empties the fill but leaves the layer active, with the colour of a full timer.
void UIPlayerScoreBoard::HideTime() {
  if (!topLayer) return;
  topLayer->SetFillAmount(0.0f);
  topLayer->SetColor(GetColourForTimeFraction(1.0f));
}

void UIPlayerScoreBoard::SetColour(engine::Color col) {
  if (topLayer) topLayer->SetColor(col);
}

void UIPlayerScoreBoard::SetActive(bool active) {
  UITools::SetActive(bck, active);
  if (!topLayer) return;
  // Switched on even when the board is being turned off, because the fade to alpha 0 needs a
  // visible layer; the background changes at once.
  UITools::SetActive(topLayer, true);
  topLayer->SetFillAmount(1.0f);
  topLayer->SetColor(GetColourForTimeFraction(1.0f));
  StartCoroutine(UIAnimTools::DoFadeFromTo(topLayer, active ? 0.0f : 1.0f, active ? 1.0f : 0.0f, 0.25f));
}
