/*
 * Puts several sources of racket and shoe numbers behind the two base types, so code that reads a
 * player's gear need not know where it came from. The store variants hand on a catalogue item's
 * values unchanged, the multiplayer variants mix them with a baseline item, and the remote shoe
 * starts from loose numbers where there is no item. The adapters hold plain pointers to catalogue
 * items and rooms and own none of them, so both must outlive the adapter.
 */
#pragma once

#include "core/math/FloatRange.h"
#include "engine/Component.h"
#include "match/player/PlayerGear.h"
#include "match/setup/MultiplayerRoomType.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "progression/store/StoreItemsConfig.h"

// The numbers a player's racket and shoes give in a match. Online, the player's gear is pulled
// towards the catalogue's first racket and first shoe by the room's influence.
class StoreItemAdapter : public engine::Component {
 public:
  using StoreItem = StoreItemsConfig::StoreItem;

  // d + (p - d) * clamp(w, 0, 1).
  static float Blend(float d, float p, float w);

  using RacketAdapter = ::RacketAdapter;
  using ShoeAdapter = ::ShoeAdapter;

  // No room and no baseline take part here: the item's numbers are read anew at each call.
  class StoreRacket : public RacketAdapter {
   public:
    explicit StoreRacket(const StoreItem* item) : racket(item) {}
    bool isNull() const override { return racket == nullptr; }
    // Without a catalogue item it is the null racket (all zero), like the base.
    float heightMult() const override { return racket != nullptr ? racket->heightMult : 0.0f; }
    float topspinMult() const override { return racket != nullptr ? racket->topspinMult : 0.0f; }
    float xTableRangeMult() const override { return racket != nullptr ? racket->xTableRangeMult : 0.0f; }
    float normalizedVisualSpeed() const override { return racket != nullptr ? racket->NormalizedVisualSpeed() : 0.0f; }

    const StoreItem* racket;
  };

  // Being null depends on the player's racket alone; a missing baseline or room only switches the
  // blending off.
  class MultiplayerRacket : public RacketAdapter {
   public:
    MultiplayerRacket(const StoreItem* item, MultiplayerRoomType roomType);
    // Takes the baseline and the room directly, so the blend can be used without a loaded
    // catalogue or rooms asset.
    MultiplayerRacket(const StoreItem* item, const StoreItem* firstRacket, const MultiplayerRooms::RoomInfo* room)
        : racket(item), defaultRacket(firstRacket), multiplayerRoom(room) {}
    bool isNull() const override { return racket == nullptr; }
    float heightMult() const override;
    float topspinMult() const override;
    float xTableRangeMult() const override;
    float normalizedVisualSpeed() const override;

    const StoreItem* racket;
    // Null means there is nothing to blend with, and the racket's own values are returned.
    const StoreItem* defaultRacket;
    // Null counts as an influence of 1, which also leaves the own values as they are.
    const MultiplayerRooms::RoomInfo* multiplayerRoom;

   private:
    float Influence() const;
    float Blend(float first, float own) const;
  };

  // Unlike the rackets, the shoes here declare no null check; a missing item shows only as speeds
  // of 0.
  class StoreShoe : public ShoeAdapter {
   public:
    explicit StoreShoe(const StoreItem* item) : shoe(item) {}
    float GetSpeed(float shotsInPoint) const override { return shoe != nullptr ? shoe->GetSpeed(shotsInPoint) : 0.0f; }
    float GetJumpSpeed(int shotsInPoint) const override {
      return shoe != nullptr ? shoe->GetJumpSpeed(shotsInPoint) : 0.0f;
    }
    float NormalizedVisualSpeed() const override { return shoe != nullptr ? shoe->NormalizedVisualSpeed() : 0.0f; }

    const StoreItem* shoe;
  };

  // Keeps the item itself and not its speeds, since a speed depends on the shots played so far and
  // is worked out at each call.
  class MultiplayerShoe : public ShoeAdapter {
   public:
    MultiplayerShoe(const StoreItem* item, MultiplayerRoomType roomType);
    MultiplayerShoe(const StoreItem* item, const StoreItem* firstShoe, const MultiplayerRooms::RoomInfo* room)
        : shoe(item), defaultShoe(firstShoe), multiplayerRoom(room) {}
    float GetSpeed(float shotsInPoint) const override;
    float GetJumpSpeed(int shotsInPoint) const override;
    float NormalizedVisualSpeed() const override;

    const StoreItem* shoe;
    const StoreItem* defaultShoe;
    const MultiplayerRooms::RoomInfo* multiplayerRoom;
  };

  // For a player whose shoe is known by its numbers and not as a catalogue item. The baseline shoe
  // and the room still come from the local data.
  class RemoteShoe : public ShoeAdapter {
   public:
    RemoteShoe(FloatRange moveSpeed, FloatRange jumpSpeed, int shotsToMinSpeed, float normalizedVisualSpeed,
               MultiplayerRoomType roomType);
    RemoteShoe(FloatRange moveSpeed, FloatRange jumpSpeed, int shotsToMinSpeed, float normalizedVisualSpeed,
               const StoreItem* firstShoe, const MultiplayerRooms::RoomInfo* room);
    float GetSpeed(float shotsInPoint) const override;
    float GetJumpSpeed(int shotsInPoint) const override;
    float NormalizedVisualSpeed() const override;

    FloatRange moveSpeed;
    FloatRange jumpSpeed;
    // Used for both the move and the jump speed of the player's own shoe; the baseline shoe brings
    // its own count.
    int shotsToMinSpeed;
    // Already normalised when handed in, so it goes into the blend as it is.
    float normalizedVisualSpeed;
    const MultiplayerRooms::RoomInfo* multiplayerRoom;
    const StoreItem* defaultShoe;
  };

  // Element 0 of the catalogue's items of the type (availability ignored), or null.
  static const StoreItem* FirstItemOfType(StoreItem::ItemType type);
  // The room of the type in the online rooms asset, or null.
  static const MultiplayerRooms::RoomInfo* RoomOfType(MultiplayerRoomType roomType);
};
