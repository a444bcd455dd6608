#include "engine/BlobShadow.h"

#include <algorithm>

#include "engine/detail/WorldParts.h"

namespace engine {
namespace {

std::vector<BlobShadow*>& Live() { return detail::Parts().live.blobShadows; }

}  // namespace

BlobShadow::BlobShadow() { Live().push_back(this); }

BlobShadow::~BlobShadow() {
  if (World::exists()) std::erase(Live(), this);
}

const std::vector<BlobShadow*>& BlobShadow::all() { return Live(); }

bool BlobShadow::CastFrom(Vector3 position, Cast& cast) const {
  const Surface* best = nullptr;
  for (const Surface& surface : surfaces) {
    // The object's centre must be above the surface (half its radius into it still casts).
    if (surface.height > position.y + radius * 0.5f) continue;
    if (surface.bounded && (position.x < surface.minX || position.x > surface.maxX || position.z < surface.minZ ||
                            position.z > surface.maxZ)) {
      continue;
    }
    if (best == nullptr || surface.height > best->height) best = &surface;
  }
  if (best == nullptr) return false;
  const float height = std::max(0.0f, position.y - radius - best->height);
  if (fadeHeight <= 0.0f || height >= fadeHeight) return false;
  const float fade = 1.0f - height / fadeHeight;
  cast.centre = Vector3(position.x, best->height, position.z);
  cast.radius = radius * (1.0f + growth * height);
  cast.color = Color(color.r, color.g, color.b, color.a * fade);
  return true;
}

}  // namespace engine
