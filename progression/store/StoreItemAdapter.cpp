/*
 * Works out racket and shoe numbers for online play by mixing the player's own value with that of
 * the catalogue's first item of the same type. The constructors that take a room type look up that
 * first item and the room once, then pass the pointers to the constructors that only store them.
 * The getters then follow one order: a missing item gives 0, a missing first item gives the
 * player's own value, and otherwise the two are blended by the room's influence. Remote shoes
 * carry their own numbers and so skip the first step.
 */
#include "progression/store/StoreItemAdapter.h"

#include <algorithm>

using StoreItem = StoreItemsConfig::StoreItem;
using ItemType = StoreItem::ItemType;

namespace {

// A missing room (or first item) counts as no influence: the player's own values stand.
float ShoeInfluence(const MultiplayerRooms::RoomInfo* room) { return room != nullptr ? room->shoeInfluence : 1.0f; }

}  // namespace

// The weight is held to 0..1, so a result never leaves the span between the two values: from 1
// towards 3, a weight of 0.25 gives 1.5, and a weight of 2 gives 3, not 5.
float StoreItemAdapter::Blend(float d, float p, float w) { return d + (p - d) * std::clamp(w, 0.0f, 1.0f); }

// The result points at the catalogue's own entry and is valid only as long as that catalogue
// lives. Items not on sale count too, so withdrawing the first one does not move the baseline.
const StoreItem* StoreItemAdapter::FirstItemOfType(ItemType type) {
  auto config = StoreItemsConfig::instance();
  if (!config) return nullptr;
  auto items = config->GetItemsForType(type, true);
  return items.empty() ? nullptr : items.front();
}

// A missing asset and an unknown room both end as null, which the getters read as full influence
// of the player's own gear.
const MultiplayerRooms::RoomInfo* StoreItemAdapter::RoomOfType(MultiplayerRoomType roomType) {
  auto rooms = MultiplayerRooms::instance();
  return rooms ? rooms->FindRoomByType(roomType) : nullptr;
}

StoreItemAdapter::MultiplayerRacket::MultiplayerRacket(const StoreItem* item, MultiplayerRoomType roomType)
    : MultiplayerRacket(item, FirstItemOfType(ItemType::Racket), RoomOfType(roomType)) {}

float StoreItemAdapter::MultiplayerRacket::Influence() const {
  return multiplayerRoom != nullptr ? multiplayerRoom->racketInfluence : 1.0f;
}

// This member hides the outer three-argument function of the same name, so the call below has to
// name the outer class.
float StoreItemAdapter::MultiplayerRacket::Blend(float first, float own) const {
  return StoreItemAdapter::Blend(first, own, Influence());
}

// With a first racket at 1.0, an own racket at 1.4 and a room influence of 0.5, the result is 1.2.
// The other racket getters go the same way.
float StoreItemAdapter::MultiplayerRacket::heightMult() const {
  if (racket == nullptr) return 0.0f;
  if (defaultRacket == nullptr) return racket->heightMult;
  return Blend(defaultRacket->heightMult, racket->heightMult);
}

float StoreItemAdapter::MultiplayerRacket::topspinMult() const {
  if (racket == nullptr) return 0.0f;
  if (defaultRacket == nullptr) return racket->topspinMult;
  return Blend(defaultRacket->topspinMult, racket->topspinMult);
}

float StoreItemAdapter::MultiplayerRacket::xTableRangeMult() const {
  if (racket == nullptr) return 0.0f;
  if (defaultRacket == nullptr) return racket->xTableRangeMult;
  return Blend(defaultRacket->xTableRangeMult, racket->xTableRangeMult);
}

// Each racket's speed is normalised first and the two results are blended, not the raw values.
float StoreItemAdapter::MultiplayerRacket::normalizedVisualSpeed() const {
  if (racket == nullptr) return 0.0f;
  if (defaultRacket == nullptr) return racket->NormalizedVisualSpeed();
  return Blend(defaultRacket->NormalizedVisualSpeed(), racket->NormalizedVisualSpeed());
}

StoreItemAdapter::MultiplayerShoe::MultiplayerShoe(const StoreItem* item, MultiplayerRoomType roomType)
    : MultiplayerShoe(item, FirstItemOfType(ItemType::Shoe), RoomOfType(roomType)) {}

// Both shoes are asked at the same point of the rally and the resulting speeds are blended, so
// each shoe slows down by its own rule before the mix.
float StoreItemAdapter::MultiplayerShoe::GetSpeed(float shotsInPoint) const {
  if (shoe == nullptr) return 0.0f;
  const float own = shoe->GetSpeed(shotsInPoint);
  if (defaultShoe == nullptr) return own;
  return Blend(defaultShoe->GetSpeed(shotsInPoint), own, ShoeInfluence(multiplayerRoom));
}

float StoreItemAdapter::MultiplayerShoe::GetJumpSpeed(int shotsInPoint) const {
  if (shoe == nullptr) return 0.0f;
  const float own = shoe->GetJumpSpeed(shotsInPoint);
  if (defaultShoe == nullptr) return own;
  return Blend(defaultShoe->GetJumpSpeed(shotsInPoint), own, ShoeInfluence(multiplayerRoom));
}

float StoreItemAdapter::MultiplayerShoe::NormalizedVisualSpeed() const {
  if (shoe == nullptr) return 0.0f;
  const float own = shoe->NormalizedVisualSpeed();
  if (defaultShoe == nullptr) return own;
  return Blend(defaultShoe->NormalizedVisualSpeed(), own, ShoeInfluence(multiplayerRoom));
}

StoreItemAdapter::RemoteShoe::RemoteShoe(FloatRange move, FloatRange jump, int shots, float visualSpeed,
                                         MultiplayerRoomType roomType)
    : RemoteShoe(move, jump, shots, visualSpeed, FirstItemOfType(ItemType::Shoe), RoomOfType(roomType)) {}

StoreItemAdapter::RemoteShoe::RemoteShoe(FloatRange move, FloatRange jump, int shots, float visualSpeed,
                                         const StoreItem* firstShoe, const MultiplayerRooms::RoomInfo* room)
    : moveSpeed(move),
      jumpSpeed(jump),
      shotsToMinSpeed(shots),
      normalizedVisualSpeed(visualSpeed),
      multiplayerRoom(room),
      defaultShoe(firstShoe) {}

// The own speed comes from the ranges given at construction through the catalogue's shared
// formula; only the baseline needs a catalogue item.
float StoreItemAdapter::RemoteShoe::GetSpeed(float shotsInPoint) const {
  const float own = StoreItem::GetSpeed(moveSpeed, shotsInPoint, shotsToMinSpeed);
  if (defaultShoe == nullptr) return own;
  return Blend(defaultShoe->GetSpeed(shotsInPoint), own, ShoeInfluence(multiplayerRoom));
}

float StoreItemAdapter::RemoteShoe::GetJumpSpeed(int shotsInPoint) const {
  const float own = StoreItem::GetJumpSpeed(jumpSpeed, shotsInPoint, shotsToMinSpeed);
  if (defaultShoe == nullptr) return own;
  return Blend(defaultShoe->GetJumpSpeed(shotsInPoint), own, ShoeInfluence(multiplayerRoom));
}

float StoreItemAdapter::RemoteShoe::NormalizedVisualSpeed() const {
  if (defaultShoe == nullptr) return normalizedVisualSpeed;
  return Blend(defaultShoe->NormalizedVisualSpeed(), normalizedVisualSpeed, ShoeInfluence(multiplayerRoom));
}
