#pragma once

// The player's looks.
class CustomisationConfig {
 public:
  // Stored by number: the numbering is fixed.
  enum class LookSetType {
    Face = 0,
    Skin = 1,
    Hair = 2,
    Eyes = 3,
    Shirt = 4,
    Pants = 5,
    Shoes = 6,
    Gender = 7,
    Racket = 8
  };
};
