#pragma once

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Mesh.h"

// Gives each spectator of a crowd mesh a random figure from a texture strip of
// numPlacesInTexture cells. Spectators are groups of triangles joined by shared vertices or by
// coinciding corners (same position and same authored uv); the authored mapping is kept in uv2 so
// every run starts from it.
class CrowdSetter : public engine::Component {
 public:
  struct VerticeSetup {
    int32_t group = 0;
    bool hasGroup = false;
  };

  int32_t numSeats = 10;
  int32_t numPlacesInTexture = 10;

  // Groups the triangles and rewrites uv; returns the number of spectators found.
  int SetRandomCrowd(engine::Mesh& mesh) const;
  void UpdateRandomOnShared();
  // Takes the object's own copy of its mesh and changes nothing.
  void Start() override;
};
