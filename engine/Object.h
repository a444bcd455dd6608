#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Component;
class GameObject;

namespace detail {
class SceneObjects;
// Every live component on objects active in the hierarchy of the loaded scenes, in creation order.
std::vector<Component*> ActiveComponents();
// The first of those for which `match` answers true, or null; allocates nothing.
Component* FirstActiveComponent(bool (*match)(const Component*));
}  // namespace detail

// Base of scene objects and components: a name, an id and a handle slot.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  // Text form for log lines: "Ball (GameObject)".
  virtual std::string ToString() const;
  int InstanceId() const { return instanceId_; }

  // Destroys the object at the end of the frame (after delaySeconds of scaled time when given).
  // A game object takes its components and children with it.
  static void Destroy(const Ref<Object>& object, float delaySeconds = 0.0f);
  // Destroys at once: OnDisable and OnDestroy run before this returns.
  static void DestroyImmediate(const Ref<Object>& object);
  // Keeps the object's root across scene loads.
  static void DontDestroyOnLoad(const Ref<Object>& object);

  // The first component of type T on an object active in the hierarchy, enabled or not.
  template <class T>
  static Ref<T> FindObjectOfType() {
    Component* c =
        detail::FirstActiveComponent([](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    return c != nullptr ? Ref<T>(dynamic_cast<T*>(c)) : Ref<T>();
  }
  template <class T>
  static std::vector<Ref<T>> FindObjectsOfType() {
    std::vector<Ref<T>> found;
    for (Component* c : detail::ActiveComponents()) {
      if (auto* t = dynamic_cast<T*>(c)) found.push_back(Ref<T>(t));
    }
    return found;
  }

 protected:
  explicit Object(std::string name);

 private:
  template <class T>
  friend class Ref;
  friend class detail::SceneObjects;

  std::string name_;
  int instanceId_ = 0;
  uint32_t handleSlot_ = 0;
  uint32_t handleGeneration_ = 0;
};

template <class T>
uint32_t Ref<T>::SlotOf(const Object* o) {
  return o->handleSlot_;
}
template <class T>
uint32_t Ref<T>::GenerationOf(const Object* o) {
  return o->handleGeneration_;
}

}  // namespace engine
