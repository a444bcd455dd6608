#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// A row of stars: the first n of its star objects shown, more made on demand (never fewer).
class StarsTable : public engine::Component {
 public:
  // The star every new star copies.
  engine::Ref<engine::GameObject> starTemplate;
  std::vector<engine::Ref<engine::GameObject>> stars;
  int numStars = 0;

  void InitWithStars(int n);
  // The last shown star; null when none is shown.
  engine::Ref<engine::GameObject> lastStar() const;
};
