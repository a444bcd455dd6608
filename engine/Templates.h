#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"

namespace engine {

class GameObject;
class Transform;

// Object templates: named builders that fill a new root object, registered in the world in force
// (a new world has none).
class Templates {
 public:
  using Builder = std::function<void(Ref<GameObject> root)>;
  static void Register(const std::string& name, Builder builder);
  static bool Exists(const std::string& name);
  // A new object named after the template under parent, filled by the builder. Awake/OnEnable
  // of everything it holds run after the builder returns. Empty (error logged) when unknown.
  static Ref<GameObject> Instantiate(const std::string& name, Ref<Transform> parent = {});
  // An inactive object of the template under parent, for a scene to keep and copy: the builder
  // fills a root that is inactive from the start, so nothing it holds awakes (or is enabled)
  // until the object itself is switched on. Empty (error logged) when unknown.
  static Ref<GameObject> InstantiateInactive(const std::string& name, Ref<Transform> parent = {});

 private:
  friend Ref<GameObject> Instantiate(const Ref<GameObject>& original, Ref<Transform> parent);
  static Ref<GameObject> Build(const std::string& name, Ref<Transform> parent, const GameObject* original,
                               bool inactive = false);
};

}  // namespace engine
