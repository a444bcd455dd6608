#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Object;
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace engine::detail {

// Owner of every scene object of a world and the bookkeeping of the object model (not part of the
// API); the world in force holds one (detail::Parts().objects).
class SceneObjects {
 public:
  SceneObjects();
  ~SceneObjects();
  SceneObjects(const SceneObjects&) = delete;
  SceneObjects& operator=(const SceneObjects&) = delete;

  // Handles: a slot and generation from the process's one table, so a handle into a world that
  // is gone answers empty in the next; and the instance id, counted over the process.
  static void Register(Object* object);
  static void Invalidate(Object* object);

  GameObject* AddObject(std::unique_ptr<GameObject> object);
  void AddBehaviour(Component* component);

  // Activation. While deferred (template and scene builds), Awake/OnEnable wait in a queue.
  void RefreshComponent(Component* component);
  void RefreshHierarchy(GameObject* root);
  void BeginDeferredActivation();
  void EndDeferredActivation();

  // Destruction.
  void DestroyNow(Object* object);
  void DestroyLater(const Ref<Object>& object, double atTime);
  void ProcessPendingDestroys();
  void DestroyAll();
  void DestroySceneObjects();  // every root not kept across loads

  // Frame phases.
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunAnimationPass();
  void RunLateUpdates();
  void SendPause(bool paused);
  void SendFocus(bool focused);
  void SendQuit();
  // Frees what was destroyed; only between frames' callbacks.
  void Cleanup();

  std::vector<Component*> ActiveComponents() const;
  Component* FirstActiveComponent(bool (*match)(const Component*)) const;
  std::vector<GameObject*> Roots() const;
  std::vector<GameObject*> ActiveObjects() const;
  size_t liveObjectCount() const;

  // Destroys every object with its callbacks (OnDestroy may make objects: a few passes take
  // those too) and frees them.
  void DestroyEverything();
  // Frees whatever is left without callbacks (the world's last step).
  void FreeWithoutCallbacks();

 private:
  void DestroyGameObject(GameObject* go);
  void DestroyComponent(Component* c);
  static void CollectTree(GameObject* go, std::vector<GameObject*>& out);
  static void CollectTree(GameObject* go, std::vector<Ref<GameObject>>& out);

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; destroyed ones until Cleanup
  std::vector<Component*> behaviours_;                // callback receivers in creation order
  // The receivers that declare each per-frame phase, in creation order.
  std::vector<Component*> fixedUpdates_, updates_, lateUpdates_, animatorMoves_, animatorIKs_;
  // Receivers that went live without having started, in no order; a pass takes them in creation
  // order. Those that go live behind a running pass wait for the next frame.
  std::vector<Component*> pendingStarts_, waitingStarts_;
  uint64_t nextBehaviourOrder_ = 0;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::vector<Ref<Component>> pendingActivation_;
  // Kept lists of RefreshHierarchy, one per nesting level (an OnEnable may switch other objects),
  // so that switching an object on or off allocates nothing once they have grown.
  std::deque<std::vector<Ref<GameObject>>> refreshLists_;
  size_t refreshDepth_ = 0;
  struct PendingDestroy {
    Ref<Object> target;
    double atTime;
  };
  std::vector<PendingDestroy> pendingDestroys_;
  int deferDepth_ = 0;
  bool dirty_ = false;
};

// Keeps Awake/OnEnable queued while it lives.
class DeferredActivation {
 public:
  // On the world in force.
  DeferredActivation();
  ~DeferredActivation();
  DeferredActivation(const DeferredActivation&) = delete;
  DeferredActivation& operator=(const DeferredActivation&) = delete;

 private:
  SceneObjects& objects_;
};

}  // namespace engine::detail
