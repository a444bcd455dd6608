/*
 * Publishes handler lists that are never edited in place: a writer copies the current list,
 * changes the copy and swaps it in, while a raise walks the one it loaded.
 */
#include "physics/CollisionEvent.h"

#include <utility>

namespace ZbPhysics {

CollisionEvent::Token CollisionEvent::Add(OnCollisionDelegate handler) {
  if (!handler) return 0;
  const Token token = nextToken_.fetch_add(1);
  // Shared so that list copies, retries included, copy a pointer and not the callable.
  auto shared = std::make_shared<const OnCollisionDelegate>(std::move(handler));
  std::shared_ptr<const List> old = handlers_.load();
  while (true) {
    auto fresh = std::make_shared<List>(old ? *old : List{});
    fresh->push_back({token, shared});
    // A failed exchange reloads old, so the next pass rebuilds from the current list under the
    // same token.
    if (handlers_.compare_exchange_weak(old, std::shared_ptr<const List>(std::move(fresh)))) return token;
  }
}

bool CollisionEvent::Remove(Token token) {
  std::shared_ptr<const List> old = handlers_.load();
  while (true) {
    if (!old) return false;
    auto fresh = std::make_shared<List>();
    bool found = false;
    for (const Entry& e : *old) {
      if (e.token == token && !found) {
        found = true;
        continue;
      }
      fresh->push_back(e);
    }
    if (!found) return false;
    if (handlers_.compare_exchange_weak(old, std::shared_ptr<const List>(std::move(fresh)))) return true;
  }
}

bool CollisionEvent::hasHandlers() const { return handlerCount() > 0; }

int CollisionEvent::handlerCount() const {
  const std::shared_ptr<const List> list = handlers_.load();
  // Null before the first Add, but empty after the last Remove; both count 0.
  return list ? static_cast<int>(list->size()) : 0;
}

void CollisionEvent::Invoke(Collision& collision) const {
  // Holding the list keeps its handlers alive if one unsubscribes during the raise; a handler
  // removed then is still called this time.
  const std::shared_ptr<const List> list = handlers_.load();
  if (!list) return;
  for (const Entry& e : *list) (*e.handler)(collision);
}

}  // namespace ZbPhysics
