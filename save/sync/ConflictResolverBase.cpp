#include "save/sync/ConflictResolverBase.h"

#include "engine/Log.h"
#include "engine/Resources.h"

std::shared_ptr<ConflictResolverBase> ConflictResolverBase::instance() {
  auto resolver = std::dynamic_pointer_cast<ConflictResolverBase>(engine::Resources::LoadRegistered(kAssetName));
  if (!resolver) engine::Log::Error("No CloudSync resolver defined");
  return resolver;
}
