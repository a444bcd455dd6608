#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/TypeName.h"

namespace engine {

class Transform;
class Templates;

// A scene object: a transform, components and children. The engine owns it.
class GameObject final : public Object {
 public:
  // A new active object, at the local origin of parent (a root when parent is empty).
  static Ref<GameObject> Create(std::string name, Ref<Transform> parent = {});
  ~GameObject() override;
  // The first object active in the hierarchy with the name, in creation order. A path "a/b/c"
  // starts at an active root named "a" ("/a/b" likewise). Empty when there is none.
  static Ref<GameObject> Find(std::string_view name);

  Ref<Transform> transform() const;
  std::string ToString() const override;

  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;

  // Adds a component: Awake and (when enabled) OnEnable run at once if the object is active in
  // the hierarchy, else when it first becomes active.
  template <class T, class... Args>
  Ref<T> AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    static_assert(!std::is_same_v<T, Transform>, "every object has its one transform already");
    auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = component.get();
    raw->phases_ = detail::PhasesOf<T>();
    if (!Attach(std::move(component), TypeNameOf<T>())) return {};
    return Ref<T>(raw);  // empty if Awake destroyed it
  }

  template <class T>
  Ref<T> GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = As<T>(c.get()); t != nullptr && !c->destroying_) return Ref<T>(t);
    }
    return {};
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    std::vector<Ref<T>> found;
    for (const auto& c : components_) {
      if (auto* t = As<T>(c.get()); t != nullptr && !c->destroying_) found.push_back(Ref<T>(t));
    }
    return found;
  }
  // Self first, then the children depth-first in child order.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const {
    return Ref<T>(dynamic_cast<T*>(FindInChildren(&Matches<T>, includeInactive)));
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<Component*> all;
    CollectInChildren(&Matches<T>, includeInactive, all);
    std::vector<Ref<T>> found;
    found.reserve(all.size());
    for (Component* c : all) found.push_back(Ref<T>(dynamic_cast<T*>(c)));
    return found;
  }
  // Self first, then each parent up to the root.
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const {
    return Ref<T>(dynamic_cast<T*>(FindInParent(&Matches<T>, includeInactive)));
  }

  // Calls visit(Component&) on each component not being destroyed, in order, without allocating
  // (the physics step sends its contact callbacks through it).
  template <class Visit>
  void ForEachComponent(Visit&& visit) const {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!c->destroying_) visit(*c);
    }
  }

  // Calls HandleMessage on every awake component of this object; false (and an error logged) when
  // the object is inactive or no component took the message.
  bool SendMessage(std::string_view method, std::string_view argument = {});

  // Name of the template the object was made from ("" when none).
  const std::string& templateName() const { return templateName_; }

 private:
  friend class Component;
  friend class Transform;
  friend class Templates;
  friend class Object;
  friend class detail::SceneObjects;

  using Matcher = bool (*)(const Component*);
  template <class T>
  static bool Matches(const Component* c) {
    return As<const T>(c) != nullptr;
  }
  // dynamic_cast; for a final component type the exact-type test, which answers the same for less.
  template <class T, class C>
  static T* As(C* c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }

  explicit GameObject(std::string name);
  // typeName lives for the rest of the run (TypeNameOf).
  bool Attach(std::unique_ptr<Component> component, const std::string& typeName);
  Component* FindInChildren(Matcher match, bool includeInactive) const;
  void CollectInChildren(Matcher match, bool includeInactive, std::vector<Component*>& out) const;
  Component* FindInParent(Matcher match, bool includeInactive) const;

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  bool destroying_ = false;
  bool persistent_ = false;  // kept across scene loads (meaningful on roots)
  std::string templateName_;
};

template <class T>
Ref<T> Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

// Clones original under parent by building its template again; the clone takes the original's
// local pose and activity and is named "<name>(Clone)". Only objects made from a template clone.
Ref<GameObject> Instantiate(const Ref<GameObject>& original, Ref<Transform> parent = {});

}  // namespace engine

#include "engine/Transform.h"
