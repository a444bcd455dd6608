#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace ZbPhysics {

struct Collision;
class PhysicsWorld;

// The delegate of the world's collision events; a handler may change the collision it is given.
using OnCollisionDelegate = std::function<void(Collision& collision)>;

// A multicast event of OnCollisionDelegate, raised only by the world that holds it: others may
// add and remove handlers. Adding and removing a handler replaces the whole handler list by a
// compare-and-swap loop, so subscriptions made at the same time from several threads are never
// lost; raising reads the list once and allocates nothing.
class CollisionEvent {
 public:
  using Token = int;

  CollisionEvent() = default;
  CollisionEvent(const CollisionEvent&) = delete;
  CollisionEvent& operator=(const CollisionEvent&) = delete;

  // A token for Remove; 0 for an empty handler.
  Token Add(OnCollisionDelegate handler);
  // False when the token is not subscribed.
  bool Remove(Token token);
  bool hasHandlers() const;
  int handlerCount() const;

 private:
  friend class PhysicsWorld;
  friend struct CollisionEventForTests;

  // Calls every handler subscribed when the raise begins, in subscription order.
  void Invoke(Collision& collision) const;

  struct Entry {
    Token token;
    std::shared_ptr<const OnCollisionDelegate> handler;
  };
  using List = std::vector<Entry>;

  std::atomic<std::shared_ptr<const List>> handlers_;
  std::atomic<Token> nextToken_{1};
};

}  // namespace ZbPhysics
