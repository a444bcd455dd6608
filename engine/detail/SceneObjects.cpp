#include "engine/detail/SceneObjects.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/detail/RoutineScheduler.h"
#include "engine/detail/WorldParts.h"

namespace engine::detail {
namespace {

[[gnu::noinline, gnu::cold]] void LogException(Component* c, const char* what, const char* message) {
  Log::Error(std::string("Exception in ") + what + " of " + c->ToString() +
             (message ? std::string(": ") + message : ""));
}

// Calls one callback; an exception it throws is logged, not passed on. Inlined into the phase
// loops: it runs for every live receiver every frame.
template <class F>
[[gnu::always_inline]] inline void Call(Component* c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogException(c, what, e.what());
  } catch (...) {
    LogException(c, what, nullptr);
  }
}

// The object and its descendants, parents before children, in child order.
}  // namespace

void SceneObjects::CollectTree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* child : go->transform_->children_) CollectTree(child->gameObject_, out);
}

void SceneObjects::CollectTree(GameObject* go, std::vector<Ref<GameObject>>& out) {
  out.emplace_back(go);
  for (Transform* child : go->transform_->children_) CollectTree(child->gameObject_, out);
}

namespace {

// The process's handle slots beside their generations (gSlotGenerations): every world takes its
// objects' slots from here, so a slot is reused only with a new generation.
struct HandleTable {
  std::vector<uint32_t> freeSlots;
  int nextInstanceId = 1;
};

HandleTable& Handles() {
  // Never destroyed: an object kept past the end of the program's main may still go at exit.
  static auto& table = *new HandleTable();
  return table;
}

}  // namespace

SceneObjects::SceneObjects() = default;

SceneObjects::~SceneObjects() { FreeWithoutCallbacks(); }

void SceneObjects::FreeWithoutCallbacks() {
  for (std::vector<Component*>* list : {&behaviours_, &fixedUpdates_, &updates_, &lateUpdates_, &animatorMoves_,
                                        &animatorIKs_, &pendingStarts_, &waitingStarts_}) {
    list->clear();
  }
  pendingActivation_.clear();
  pendingDestroys_.clear();
  // Freed from locals, so a destructor never meets a list half cleared.
  auto dead = std::move(graveyard_);
  auto left = std::move(objects_);
  graveyard_.clear();
  objects_.clear();
  dead.clear();
  left.clear();
}

void SceneObjects::Register(Object* object) {
  HandleTable& handles = Handles();
  uint32_t slot;
  if (!handles.freeSlots.empty()) {
    slot = handles.freeSlots.back();
    handles.freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(gSlotGenerations.size());
    gSlotGenerations.push_back(1);
  }
  object->handleSlot_ = slot;
  object->handleGeneration_ = gSlotGenerations[slot];
  object->instanceId_ = handles.nextInstanceId++;
}

void SceneObjects::Invalidate(Object* object) {
  const uint32_t slot = object->handleSlot_;
  if (!SlotAlive(slot, object->handleGeneration_)) return;
  ++gSlotGenerations[slot];
  Handles().freeSlots.push_back(slot);
}

DeferredActivation::DeferredActivation() : objects_(Parts().objects) { objects_.BeginDeferredActivation(); }

DeferredActivation::~DeferredActivation() { objects_.EndDeferredActivation(); }

GameObject* SceneObjects::AddObject(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  objects_.push_back(std::move(object));
  return raw;
}

void SceneObjects::AddBehaviour(Component* component) {
  if (!component->receivesCallbacks_) return;
  component->behaviourOrder_ = nextBehaviourOrder_++;
  behaviours_.push_back(component);
  const uint8_t phases = component->phases_;
  if (phases & kPhaseFixedUpdate) fixedUpdates_.push_back(component);
  if (phases & kPhaseUpdate) updates_.push_back(component);
  if (phases & kPhaseLateUpdate) lateUpdates_.push_back(component);
  if (phases & kPhaseAnimatorMove) animatorMoves_.push_back(component);
  if (phases & kPhaseAnimatorIK) animatorIKs_.push_back(component);
}

void SceneObjects::RefreshComponent(Component* c) {
  if (!c->receivesCallbacks_ || c->destroying_) return;
  GameObject* go = c->gameObject_;
  if (!go->activeInHierarchy()) {
    if (c->live_) {
      c->live_ = false;
      Call(c, "OnDisable", [c] { c->OnDisable(); });
    }
    // Routines end with their object's activity.
    if (!go->activeInHierarchy()) Parts().routines.StopAllOf(c);
    return;
  }
  if (!c->awoken_) {
    if (deferDepth_ > 0) {
      pendingActivation_.push_back(Ref<Component>(c));
      return;
    }
    c->awoken_ = true;
    Call(c, "Awake", [c] { c->Awake(); });
    if (c->destroying_ || !go->activeInHierarchy()) return;
  }
  const bool want = c->enabled_;
  if (want && !c->live_) {
    c->live_ = true;
    if (!c->started_) pendingStarts_.push_back(c);
    Call(c, "OnEnable", [c] { c->OnEnable(); });
  } else if (!want && c->live_) {
    c->live_ = false;
    Call(c, "OnDisable", [c] { c->OnDisable(); });
  }
}

void SceneObjects::RefreshHierarchy(GameObject* root) {
  if (refreshLists_.size() <= refreshDepth_) refreshLists_.emplace_back();
  std::vector<Ref<GameObject>>& refs = refreshLists_[refreshDepth_];
  struct Level {
    size_t& depth;
    std::vector<Ref<GameObject>>& refs;
    ~Level() {
      refs.clear();
      --depth;
    }
  };
  ++refreshDepth_;
  const Level level{refreshDepth_, refs};
  refs.clear();
  CollectTree(root, refs);
  // By index: the callbacks below may switch other objects, which uses the next level's list.
  for (size_t n = 0; n < refs.size(); ++n) {
    GameObject* g = refs[n].get();
    if (g == nullptr || g->destroying_) continue;
    for (size_t i = 0; i < g->components_.size(); ++i) RefreshComponent(g->components_[i].get());
  }
}

void SceneObjects::BeginDeferredActivation() { ++deferDepth_; }

void SceneObjects::EndDeferredActivation() {
  if (deferDepth_ > 0) --deferDepth_;
  if (deferDepth_ > 0) return;
  auto queue = std::move(pendingActivation_);
  pendingActivation_.clear();
  for (const auto& ref : queue) {
    if (Component* c = ref.get()) RefreshComponent(c);
  }
}

void SceneObjects::DestroyNow(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyGameObject(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponent(c);
  }
}

void SceneObjects::DestroyGameObject(GameObject* go) {
  if (go->destroying_) return;
  std::vector<GameObject*> tree;
  CollectTree(go, tree);
  // Components destroyed on their own before are left alone.
  std::vector<Component*> doomed;
  for (GameObject* g : tree) {
    g->destroying_ = true;
    for (auto& c : g->components_) {
      if (c->destroying_) continue;
      c->destroying_ = true;
      doomed.push_back(c.get());
    }
  }
  auto& scheduler = Parts().routines;
  for (Component* c : doomed) {
    if (c->live_) {
      c->live_ = false;
      Call(c, "OnDisable", [c] { c->OnDisable(); });
    }
    scheduler.StopAllOf(c);
  }
  for (Component* c : doomed) {
    if (c->awoken_) Call(c, "OnDestroy", [c] { c->OnDestroy(); });
  }
  go->transform_->DetachFromParent();
  for (Component* c : doomed) Invalidate(c);
  for (GameObject* g : tree) Invalidate(g);
  dirty_ = true;
}

void SceneObjects::DestroyComponent(Component* c) {
  if (c->destroying_) return;
  if (dynamic_cast<Transform*>(c) != nullptr) {
    Log::Error("Can't destroy Transform component of '" + c->name() +
               "'. If you want to destroy the game object, please call 'Destroy' on the game object instead. "
               "Destroying the transform component is not allowed.");
    return;
  }
  c->destroying_ = true;
  if (c->live_) {
    c->live_ = false;
    Call(c, "OnDisable", [c] { c->OnDisable(); });
  }
  Parts().routines.StopAllOf(c);
  if (c->awoken_) Call(c, "OnDestroy", [c] { c->OnDestroy(); });
  Invalidate(c);
  dirty_ = true;
}

void SceneObjects::DestroyLater(const Ref<Object>& object, double atTime) {
  pendingDestroys_.push_back({object, atTime});
}

void SceneObjects::ProcessPendingDestroys() {
  const double now = Time::timeAsDouble();
  std::vector<PendingDestroy> later;
  for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
    PendingDestroy entry = pendingDestroys_[i];
    if (entry.atTime > now + 1e-6) {
      later.push_back(entry);
      continue;
    }
    if (Object* o = entry.target.get()) DestroyNow(o);
  }
  pendingDestroys_ = std::move(later);
}

std::vector<GameObject*> SceneObjects::Roots() const {
  std::vector<GameObject*> roots;
  for (const auto& go : objects_) {
    if (go && !go->destroying_ && go->transform_->parent_ == nullptr) roots.push_back(go.get());
  }
  return roots;
}

void SceneObjects::DestroyAll() {
  for (GameObject* root : Roots()) DestroyGameObject(root);
  pendingDestroys_.clear();
}

void SceneObjects::DestroySceneObjects() {
  for (GameObject* root : Roots()) {
    if (!root->persistent_) DestroyGameObject(root);
  }
}

// Each phase walks the receivers by index: components added meanwhile are appended (and are not
// started, so they wait for the next frame), destroyed ones stay in memory until Cleanup.
void SceneObjects::RunStarts() {
  // Only a component that went live since the last pass can be waiting for its Start. They start
  // in creation order, as a pass over every receiver would take them: one that goes live during
  // the pass starts in it when it comes after the last one started, else in the next frame's.
  if (pendingStarts_.empty()) return;
  const auto later = [](const Component* a, const Component* b) { return a->behaviourOrder_ > b->behaviourOrder_; };
  std::vector<Component*>& heap = pendingStarts_;
  std::make_heap(heap.begin(), heap.end(), later);
  size_t inHeap = heap.size();
  uint64_t reached = 0;
  bool any = false;
  while (!heap.empty()) {
    // What the last Start switched on was appended; it joins the heap.
    while (inHeap < heap.size())
      std::push_heap(heap.begin(), heap.begin() + static_cast<std::ptrdiff_t>(++inHeap), later);
    std::pop_heap(heap.begin(), heap.end(), later);
    Component* c = heap.back();
    heap.pop_back();
    --inHeap;
    if (c->destroying_ || !c->live_ || c->started_) continue;
    if (any && c->behaviourOrder_ < reached) {
      waitingStarts_.push_back(c);
      continue;
    }
    any = true;
    reached = c->behaviourOrder_;
    c->started_ = true;
    Call(c, "Start", [c] { c->Start(); });
  }
  std::swap(pendingStarts_, waitingStarts_);
}

// Components added during a phase wait for the next frame (they have not started).
#define TT_RUN_PHASE(LIST, NAME, CALL)                         \
  for (size_t i = 0; i < LIST.size(); ++i) {                   \
    Component* c = LIST[i];                                    \
    if (c->destroying_ || !c->live_ || !c->started_) continue; \
    Call(c, NAME, [c] { CALL; });                              \
  }

void SceneObjects::RunFixedUpdates() { TT_RUN_PHASE(fixedUpdates_, "FixedUpdate", c->FixedUpdate()) }
void SceneObjects::RunUpdates() { TT_RUN_PHASE(updates_, "Update", c->Update()) }
void SceneObjects::RunAnimationPass() {
  TT_RUN_PHASE(animatorMoves_, "OnAnimatorMove", c->OnAnimatorMove())
  TT_RUN_PHASE(animatorIKs_, "OnAnimatorIK", c->OnAnimatorIK(0))
}
void SceneObjects::RunLateUpdates() { TT_RUN_PHASE(lateUpdates_, "LateUpdate", c->LateUpdate()) }
#undef TT_RUN_PHASE

// Application events reach every awake component on an active object, enabled or not.
#define TT_SEND(NAME, CALL)                                                              \
  for (size_t i = 0; i < behaviours_.size(); ++i) {                                      \
    Component* c = behaviours_[i];                                                       \
    if (c->destroying_ || !c->awoken_ || !c->gameObject_->activeInHierarchy()) continue; \
    Call(c, NAME, [&] { CALL; });                                                        \
  }

void SceneObjects::SendPause(bool paused) { TT_SEND("OnApplicationPause", c->OnApplicationPause(paused)) }
void SceneObjects::SendFocus(bool focused) { TT_SEND("OnApplicationFocus", c->OnApplicationFocus(focused)) }
void SceneObjects::SendQuit() { TT_SEND("OnApplicationQuit", c->OnApplicationQuit()) }
#undef TT_SEND

void SceneObjects::Cleanup() {
  Parts().routines.Compact();
  if (!dirty_) return;
  dirty_ = false;
  auto destroyed = [](Component* c) { return c->destroying_; };
  for (std::vector<Component*>* list :
       {&behaviours_, &fixedUpdates_, &updates_, &lateUpdates_, &animatorMoves_, &animatorIKs_, &pendingStarts_}) {
    std::erase_if(*list, destroyed);
  }
  std::vector<std::unique_ptr<GameObject>> kept;
  kept.reserve(objects_.size());
  for (auto& go : objects_) {
    if (go->destroying_) {
      graveyard_.push_back(std::move(go));
      continue;
    }
    auto& comps = go->components_;
    for (auto& c : comps) {
      if (c->destroying_) graveyard_.push_back(std::move(c));
    }
    std::erase_if(comps, [](const std::unique_ptr<Component>& c) { return c == nullptr; });
    kept.push_back(std::move(go));
  }
  objects_ = std::move(kept);
  // Destructors may touch the engine; free in a local so the list is consistent meanwhile.
  auto dead = std::move(graveyard_);
  graveyard_.clear();
  dead.clear();
}

std::vector<Component*> SceneObjects::ActiveComponents() const {
  std::vector<Component*> found;
  for (const auto& go : objects_) {
    if (go->destroying_ || !go->activeInHierarchy()) continue;
    for (const auto& c : go->components_) {
      if (!c->destroying_) found.push_back(c.get());
    }
  }
  return found;
}

Component* SceneObjects::FirstActiveComponent(bool (*match)(const Component*)) const {
  for (const auto& go : objects_) {
    if (go->destroying_ || !go->activeInHierarchy()) continue;
    for (const auto& c : go->components_) {
      if (!c->destroying_ && match(c.get())) return c.get();
    }
  }
  return nullptr;
}

std::vector<GameObject*> SceneObjects::ActiveObjects() const {
  std::vector<GameObject*> found;
  for (const auto& go : objects_) {
    if (!go->destroying_ && go->activeInHierarchy()) found.push_back(go.get());
  }
  return found;
}

size_t SceneObjects::liveObjectCount() const {
  size_t n = 0;
  for (const auto& go : objects_) n += go->destroying_ ? 0 : 1;
  return n;
}

void SceneObjects::DestroyEverything() {
  deferDepth_ = 0;
  pendingActivation_.clear();
  // OnDestroy may create objects; a few passes take those too.
  for (int pass = 0; pass < 8 && !Roots().empty(); ++pass) DestroyAll();
  Cleanup();
  pendingDestroys_.clear();
}

std::vector<Component*> ActiveComponents() { return Parts().objects.ActiveComponents(); }

Component* FirstActiveComponent(bool (*match)(const Component*)) { return Parts().objects.FirstActiveComponent(match); }

}  // namespace engine::detail
