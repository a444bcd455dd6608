#pragma once

// The gifts and requests players send each other through the social network.
class ZbMessageConfig {
 public:
  // Stored by number: the numbering is fixed.
  enum class FbObjectType { EnergyGift = 0, CoinGift = 1, DollarGift = 2, CinemaTrip = 3, None = 4 };
};
