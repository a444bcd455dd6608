/*
 * Fills the widgets of the leaderboard lists from back-end records and keeps list children in
 * order. Build creates a row's parts once, and InitEntry can then run on the same row again with
 * another ranking. The row's textureRequest links the two halves of the picture handling:
 * InitEntry starts a download and shows the flag, and OnRequestComplete swaps in the picture only
 * if that download is still the current one. Tabs pass clicks on to whichever leaderboard layer
 * they are wired to. The other widgets simply write what they are given and keep no state of their
 * own.
 */
#include "social/leaderboards/LeaderboardRows.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "core/ZbFormat.h"
#include "core/config/GameConstants.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "progression/ZbPlayerSettings.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "services/backend/ZbRequestLimitter.h"
#include "social/leaderboards/LeaderboardsLayer.h"
#include "social/leaderboards/NewLeaderboardLayer.h"
#include "ui/Button.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/UITexture.h"
#include "ui/Widget.h"

namespace {

// The whole text must be a number that fits 32 bits, else there is no value: "+12" gives 12, while
// "", "1.5" and "12a" give none. The plus sign is skipped by hand because std::from_chars does not
// accept one.
std::optional<int32_t> DecimalInt(const std::string& text) {
  int32_t value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (begin != end && *begin == '+') ++begin;
  const auto [at, error] = std::from_chars(begin, end, value);
  if (begin == end || error != std::errc() || at != end) return std::nullopt;
  return value;
}

std::string Escaped(std::string_view text) { return ui::ColorMarkup::Escape(text); }

std::string Winnings(int amount) { return ZbFormat::FormatWinnings(amount, 1000000, 1000); }

}  // namespace

namespace leaderboard_rows {

engine::Ref<ui::Sprite> AddSpriteWithoutAtlas(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                              engine::Vector3 position, int width, int height,
                                              const std::string& sprite) {
  auto made = UITools::Child(parent, name, position)->AddComponent<ui::Sprite>();
  made->SetDimensions(width, height);
  made->SetSpriteName(sprite);
  return made;
}

// The zero padding makes the order of names match the order of numbers: "00000010" sorts after
// "00000009", whereas "10" would sort before "9". This holds from 0 up to 99999999. The buffer has
// room for any 32-bit int.
std::string RowName(int position) {
  char text[16];
  std::snprintf(text, sizeof(text), "%08d", position);
  return text;
}

void SortChildrenByName(const engine::Ref<engine::GameObject>& table) {
  if (!table) return;
  const engine::Ref<engine::Transform> parent = table->transform();
  std::vector<engine::Ref<engine::Transform>> children;
  children.reserve(static_cast<size_t>(parent->childCount()));
  // The children are collected first because moving siblings changes what GetChild(i) returns.
  for (int i = 0; i < parent->childCount(); ++i) children.push_back(parent->GetChild(i));
  // A table already in order is left untouched, so no sibling is moved needlessly.
  if (std::is_sorted(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return a->gameObject()->name() < b->gameObject()->name(); }))
    return;
  // Stable, so children with equal names keep their present order. The indices are then assigned
  // from 0 upwards, so a later move does not shift the children already placed.
  std::stable_sort(children.begin(), children.end(),
                   [](const auto& a, const auto& b) { return a->gameObject()->name() < b->gameObject()->name(); });
  for (size_t i = 0; i < children.size(); ++i) children[i]->SetSiblingIndex(static_cast<int>(i));
}

}  // namespace leaderboard_rows

using namespace leaderboard_rows;
using screen_parts::AddLabel;

// The row object itself carries the entry and its background; the rest are children. Flag and
// avatar share one position and take turns, the avatar being hidden until a picture has arrived.
engine::Ref<LeaderboardEntry> LeaderboardEntry::Build(const engine::Ref<engine::GameObject>& row) {
  auto entry = row->AddComponent<LeaderboardEntry>();
  entry->bck = row->AddComponent<ui::Sprite>();
  entry->bck->SetDimensions(1400, 90);
  entry->rankBck = AddSpriteWithoutAtlas(row, "RankBck", {-620, 0, 0}, 120, 80, "rank-bck");
  entry->rankLabel = AddLabel(row, "Rank", "", {-620, 0, 0}, 0, {110, 50});
  entry->flag = AddSpriteWithoutAtlas(row, "Flag", {-480, 0, 0}, 90, 60, "flag-0");
  entry->avatarTexture = UITools::Child(row, "Avatar", {-480, 0, 0})->AddComponent<ui::UITexture>();
  entry->avatarTexture->SetDimensions(80, 80);
  entry->avatarTexture->gameObject()->SetActive(false);
  entry->nameLabel = AddLabel(row, "Name", "", {-200, 0, 0}, 0, {400, 50});
  entry->rankNameLabel = AddLabel(row, "Rating", "", {150, 0, 0}, 0, {250, 50});
  entry->starLabel = AddLabel(row, "Stars", "", {350, 0, 0}, 0, {150, 50});
  entry->score = AddLabel(row, "Score", "", {560, 0, 0}, 0, {220, 50});
  entry->highlight = AddSpriteWithoutAtlas(row, "Highlight", {0, 0, 0}, 1410, 96, "highlight");
  entry->highlight->gameObject()->SetActive(false);
  return entry;
}

void LeaderboardEntry::InitEntry(const Lead::Leaderboard::Ranking& ranking, bool isPlayer, engine::Color activeColor) {
  // Widened before adding 1, so the largest index does not overflow; index 0 reads "1.".
  UITools::ChangeText(rankLabel, std::to_string(int64_t{ranking.leaderboardIndex} + 1) + ".");
  UITools::ChangeText(starLabel, Escaped(ranking.stars));
  // Only the part before the first blank is shown: "Anna Maria" becomes "Anna".
  const size_t blank = ranking.name.find(' ');
  UITools::ChangeText(nameLabel, Escaped(blank == std::string::npos ? ranking.name : ranking.name.substr(0, blank)));
  if (rankBck) {
    // fadeColorToBlack is the share of black: at 0.5, an active colour of (1, 0.5, 0, 1) becomes
    // (0.5, 0.25, 0, 1).
    rankBck->SetColor(engine::Color::Lerp(activeColor, engine::Color(0, 0, 0, 1), fadeColorToBlack));
  }
  if (const auto value = DecimalInt(ranking.score)) UITools::ChangeText(score, ZbFormat::FormatPrice(*value, false));
  // The stars text appears as received in its own label and, when it is a whole number, also
  // supplies the rating name.
  if (const auto value = DecimalInt(ranking.stars))
    UITools::ChangeText(rankNameLabel, ZbPlayerSettings::GetDisplayEloRating(static_cast<float>(*value)));
  if (bck) {
    bck->SetColor(isPlayer ? playerColour : opponentColour);
    bck->SetSpriteName(isPlayer ? playerSprite : opponentSprite);
  }
  // With the same address as the held request, the picture or the download under way is kept, so
  // refreshing a list neither flickers nor asks again. Otherwise the row falls back to the flag
  // until a new picture is there. A player without a picture address holds no request and passes
  // through here on every call.
  if (!textureRequest || textureRequest->url != ranking.imageUrl) {
    textureRequest.reset();
    UITools::SetActive(avatarTexture, false);
    UITools::SetActive(flag, true);
    GameConstants::instance().SetFlag(flag, std::string_view(ranking.country));
    if (ZbPlayerSettings::instance().useProfilePictureInMultiplayer() && !ranking.imageUrl.empty()) {
      auto request = std::make_shared<ZbServerRequestsBackend::TextureRequest>(ranking.imageUrl);
      request->cache = ZbServerRequestsBackend::CacheStategy::GetFromCache;
      const engine::Ref<LeaderboardEntry> self(this);
      request->onComplete = [self](ZbServerRequestsBackend::ServerRequest& done) {
        if (self) self->OnRequestComplete(done);
      };
      // Set before the request is handed to the limiter, because OnRequestComplete accepts only
      // the request held here.
      textureRequest = request;
      ++picturesAsked_;
      if (auto limiter = ZbRequestLimitter::instance()) limiter->Add(request);
    }
  }
  UITools::SetActive(highlight, isPlayer);
}

void LeaderboardEntry::OnRequestComplete(ZbServerRequestsBackend::ServerRequest& request) {
  // Requests are compared by identity. If the row moved from player A to player B meanwhile, A's
  // late picture belongs to another request and is dropped.
  if (!textureRequest || &request != textureRequest.get()) return;
  const auto picture = textureRequest->response();
  if (request.status == ZbServerRequestsBackend::ServerRequest::RequestStatus::Success && picture) {
    if (avatarTexture) {
      avatarTexture->SetMainTexture(picture);
      avatarTexture->gameObject()->SetActive(true);
    }
    UITools::SetActive(flag, false);
  } else {
    // The flag stays visible, and forgetting the failed request lets the next InitEntry with the
    // same address try again.
    textureRequest.reset();
  }
}

void LeaderboardsButton::InitButton(const std::string& buttonName, int buttonId, bool isActive) {
  // Parts that were not wired beforehand are looked up on the same object. This has to happen
  // before Colour, which skips a missing part.
  if (!thisWidget) thisWidget = gameObject()->GetComponent<ui::Widget>();
  if (!thisButton) thisButton = gameObject()->GetComponent<ui::Button>();
  thisId = buttonId;
  UITools::ChangeText(thisLabel, Escaped(buttonName));
  Colour(isActive);
}

void LeaderboardsButton::Colour(bool isActive) {
  isActive_ = isActive;
  const engine::Color colour = isActive ? active : inactive;
  if (thisWidget) thisWidget->SetColor(colour);
  if (thisButton) {
    // The button keeps a default colour of its own, so it gets the new one before it is put back
    // into the Normal state.
    thisButton->SetDefaultColor(colour);
    thisButton->SetState(ui::Button::State::Normal, true);
  }
}

// The first layer takes precedence when both are set. Colouring comes last, so the clicked tab
// ends up active even if the layer deactivated its tabs during the call.
void LeaderboardsButton::OnClick() {
  if (leadLayer) {
    leadLayer->OnTabButtonClick(thisId);
  } else if (newLeadLayer) {
    newLeadLayer->OnTabButtonClick(thisId);
  }
  Colour(true);
}

void LeaderboardsButton::Deactivate() { Colour(false); }

void LeaderboardSegmentedPrizeEntry::Init(const Lead::SegmentedLeaderboard::RankRange& rankRange,
                                          engine::Color colorBck, engine::Color colorTop) {
  const LeaderboardsAdapter::ClientPrize prize(rankRange.prizes.get());
  if (background) background->SetColor(colorBck);
  if (backgroundTop) backgroundTop->SetColor(colorTop);
  UITools::ChangeText(prizeLabel, Escaped(rankRange.name));
  // The amounts are written in full here, while the winnings panel and the prize header pass
  // theirs through FormatWinnings.
  UITools::ChangeText(cashLabel, std::to_string(prize.cash));
  UITools::ChangeText(coinsLabel, std::to_string(prize.coins));
  UITools::ChangeText(tokensLabel, std::to_string(prize.tokens));
}

void EntriesBehindPlayer::ChangeText(const std::string& text) { UITools::ChangeText(label, text); }

// Both branches write all three labels, so nothing from a previously shown board remains. The
// prize is read only during the call.
void WinningsDisplayLayer::UpdateWinnings(const LeaderboardsAdapter::ClientPrize* prize) {
  if (prize) {
    UITools::ChangeText(place, Escaped(prize->name()));
    UITools::ChangeText(coins, Winnings(prize->coins));
    UITools::ChangeText(cash, Winnings(prize->cash));
  } else {
    UITools::ChangeText(place, "No Winnings");
    UITools::ChangeText(coins, "0");
    UITools::ChangeText(cash, "0");
  }
}

void PrizeHeader::Init(const std::string& name, int coins, int cash, engine::Color activeColor) {
  UITools::ChangeText(prizeName, Escaped(name));
  UITools::ChangeText(prizeRewards, Winnings(coins) + " coins, " + Winnings(cash) + " cash");
  // Init also makes a hidden header visible; hiding it again is left to the caller.
  gameObject()->SetActive(true);
  if (background) background->SetColor(activeColor);
}
