#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

// The 3D character's parts that looks reach.
//
// Stand-in: it holds the part lists only; it does not put looks on the parts yet.
class PersonaModel : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> partsToUpdateForAmbientShader;
  std::vector<engine::Ref<engine::Transform>> partsToUpdateForTransparentShader;
};
