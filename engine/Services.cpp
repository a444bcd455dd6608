#include "engine/Services.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/detail/WorldParts.h"

namespace engine {
namespace {

using Registry = detail::ServiceRegistry;
using Entry = detail::ServiceRegistry::Entry;

Registry& TheRegistry() { return detail::Parts().services; }

}  // namespace

void Services::PutErased(TypeKey key, std::shared_ptr<void> instance) {
  std::shared_ptr<void> dropped;
  {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.mutex);
    auto& entries = registry.entries;
    auto it = std::find_if(entries.begin(), entries.end(), [key](const Entry& e) { return e.key == key; });
    if (it != entries.end()) {
      dropped = std::move(it->instance);
      entries.erase(it);
    }
    key->store(instance.get(), std::memory_order_release);
    if (instance) entries.push_back(Entry{key, std::move(instance)});
  }
  // `dropped` goes here, outside the lock.
}

std::shared_ptr<void> Services::FindErased(TypeKey key) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.mutex);
  for (const Entry& e : registry.entries) {
    if (e.key == key) return e.instance;
  }
  return nullptr;
}

void Services::Clear() {
  // A destructor may put an instance anew (a getter it calls); a few rounds drop those too.
  for (int round = 0; round < 4; ++round) {
    std::vector<Entry> dropped;
    {
      Registry& registry = TheRegistry();
      std::lock_guard<std::mutex> guard(registry.mutex);
      dropped.swap(registry.entries);
      for (const Entry& e : dropped) e.key->store(nullptr, std::memory_order_release);
    }
    if (dropped.empty()) return;
    while (!dropped.empty()) dropped.pop_back();
  }
}

size_t Services::size() {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.mutex);
  return registry.entries.size();
}

}  // namespace engine
