/*
 * Creates and finds scene objects, attaches components to them, and walks the transform tree for
 * activity, messages and component searches. A GameObject owns its components, while the parent
 * and child links live in their Transforms, so each step up or down the tree goes through a
 * Transform and back to its object. Registration and the reaction to activity changes are handed
 * to the scene's object list in detail::Parts(). Objects and components marked as being destroyed
 * can still be in these lists, so searches and messages skip them.
 */
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/detail/WorldParts.h"

namespace engine {

// The transform is put in directly, not through Attach, so it is the first component. components_
// owns it and transform_ is a plain pointer to it.
GameObject::GameObject(std::string name) : Object(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  t->typeName_ = &TypeNameOf<Transform>();
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

Ref<GameObject> GameObject::Create(std::string name, Ref<Transform> parent) {
  auto& objects = detail::Parts().objects;
  GameObject* go = objects.AddObject(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
  // A parent that is being destroyed is ignored, and the new object stays a root.
  if (Transform* p = parent.get(); p != nullptr && !p->gameObject_->destroying_) go->transform_->AttachTo(p);
  return Ref<GameObject>(go);
}

// "/a" loses its slash and then matches an active object at any depth, not just a root. "a/b/c"
// looks under each active root "a" for "b/c"; if the match there is missing or inactive, the next
// root of that name is tried.
Ref<GameObject> GameObject::Find(std::string_view name) {
  if (!name.empty() && name.front() == '/') name.remove_prefix(1);
  const size_t slash = name.find('/');
  if (slash == std::string_view::npos) {
    for (GameObject* go : detail::Parts().objects.ActiveObjects()) {
      if (go->name() == name) return Ref<GameObject>(go);
    }
    return {};
  }
  const std::string_view rootName = name.substr(0, slash);
  for (GameObject* root : detail::Parts().objects.Roots()) {
    if (root->name() != rootName || !root->activeInHierarchy()) continue;
    Ref<Transform> found = root->transform_->Find(name.substr(slash + 1));
    if (found && found->gameObject_->activeInHierarchy()) return Ref<GameObject>(found->gameObject_);
  }
  return {};
}

bool GameObject::SendMessage(std::string_view method, std::string_view argument) {
  bool handled = false;
  if (!destroying_ && activeInHierarchy()) {
    // Goes by index and reads the size again each time, since a handler may add a component and
    // make the vector reallocate.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroying_ || !c->awoken_) continue;
      if (c->HandleMessage(method, argument)) handled = true;
    }
  }
  if (!handled) Log::Error("SendMessage " + std::string(method) + " has no receiver!");
  return handled;
}

Ref<Transform> GameObject::transform() const { return Ref<Transform>(transform_); }

std::string GameObject::ToString() const { return name() + " (GameObject)"; }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g != nullptr;) {
    if (!g->activeSelf_) return false;
    Transform* p = g->transform_->parent_;
    g = p != nullptr ? p->gameObject_ : nullptr;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroying_) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  // Under an inactive parent the flag changes but the effective state does not, so there is
  // nothing to refresh.
  if (was != activeInHierarchy()) detail::Parts().objects.RefreshHierarchy(this);
}

// The back pointers are set before RefreshComponent, so that code run from there can already use
// them. On refusal the component is freed on return. Only the address of typeName is kept.
bool GameObject::Attach(std::unique_ptr<Component> component, const std::string& typeName) {
  if (destroying_) {
    Log::Error("Can't add component '" + typeName + "' to " + name() + " because it is being destroyed");
    return false;
  }
  Component* c = component.get();
  c->gameObject_ = this;
  c->typeName_ = &typeName;
  components_.push_back(std::move(component));
  auto& objects = detail::Parts().objects;
  objects.AddBehaviour(c);
  objects.RefreshComponent(c);
  return true;
}

namespace {

bool Visible(const GameObject* go, bool includeInactive) { return includeInactive || go->activeInHierarchy(); }

}  // namespace

Component* GameObject::FindInChildren(Matcher match, bool includeInactive) const {
  // Stopping here drops the whole subtree, which is right for inactive objects because their
  // descendants are inactive too.
  if (destroying_ || !Visible(this, includeInactive)) return nullptr;
  for (const auto& c : components_) {
    if (!c->destroying_ && match(c.get())) return c.get();
  }
  for (Transform* child : transform_->children_) {
    if (Component* found = child->gameObject_->FindInChildren(match, includeInactive)) return found;
  }
  return nullptr;
}

void GameObject::CollectInChildren(Matcher match, bool includeInactive, std::vector<Component*>& out) const {
  if (destroying_ || !Visible(this, includeInactive)) return;
  for (const auto& c : components_) {
    if (!c->destroying_ && match(c.get())) out.push_back(c.get());
  }
  for (Transform* child : transform_->children_) child->gameObject_->CollectInChildren(match, includeInactive, out);
}

Component* GameObject::FindInParent(Matcher match, bool includeInactive) const {
  for (const GameObject* g = this; g != nullptr;) {
    // Unlike the search downwards, this skips an unsuitable object and goes on, as the parent of
    // an inactive object may well be active.
    if (!g->destroying_ && Visible(g, includeInactive)) {
      for (const auto& c : g->components_) {
        if (!c->destroying_ && match(c.get())) return c.get();
      }
    }
    Transform* p = g->transform_->parent_;
    g = p != nullptr ? p->gameObject_ : nullptr;
  }
  return nullptr;
}

}  // namespace engine
