#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// A round shadow cast straight down from its object onto the highest of its surfaces beneath
// it (a dark soft disc drawn over the solids), growing and fading with the height: what the
// drawing backends cast under a small object such as the ball. Nothing is drawn headless.
class BlobShadow : public Component {
 public:
  BlobShadow();
  ~BlobShadow() override;
  BlobShadow(const BlobShadow&) = delete;
  BlobShadow& operator=(const BlobShadow&) = delete;
  // Every shadow alive, in creation order (what a drawing backend walks each frame).
  static const std::vector<BlobShadow*>& all();

  // A horizontal surface that takes the shadow: its height and, when bounded, its extent in x
  // and z (world units).
  struct Surface {
    float height = 0.0f;
    bool bounded = false;
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
  };
  std::vector<Surface> surfaces;
  // The object's radius: the shadow's radius when it touches its surface.
  float radius = 0.02f;
  // The shadow's radius grows by `growth` times the radius per unit of height; it fades out by
  // `fadeHeight`.
  float growth = 1.2f;
  float fadeHeight = 1.6f;
  Color color = Color(0.0f, 0.0f, 0.0f, 0.6f);

  // Where the shadow lies for a point of the object: the surface's height and the disc's radius
  // and colour there; false when no surface lies beneath or the point is too high above it.
  struct Cast {
    Vector3 centre;
    float radius = 0.0f;
    Color color;
  };
  bool CastFrom(Vector3 position, Cast& cast) const;
};

}  // namespace engine
