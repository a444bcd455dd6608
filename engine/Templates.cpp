#include "engine/Templates.h"

#include <exception>
#include <map>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/detail/WorldParts.h"

namespace engine {
namespace {

std::map<std::string, Templates::Builder>& Builders() { return detail::Parts().templates; }

}  // namespace

// Builds the template under parent; with original, the new root copies its name, local pose and
// activity before anything awakes; inactive, the root is switched off before the builder runs.
Ref<GameObject> Templates::Build(const std::string& name, Ref<Transform> parent, const GameObject* original,
                                 bool inactive) {
  auto it = Builders().find(name);
  if (it == Builders().end()) {
    Log::Error("Template '" + name + "' is not registered");
    return {};
  }
  Templates::Builder builder = it->second;  // the builder may register templates
  detail::DeferredActivation deferred;
  Ref<GameObject> root = GameObject::Create(name, parent);
  root->templateName_ = name;
  if (inactive) root->SetActive(false);
  try {
    if (builder) builder(root);
  } catch (const std::exception& e) {
    Log::Error("Exception while building template '" + name + "': " + e.what());
  } catch (...) {
    Log::Error("Exception while building template '" + name + "'");
  }
  if (original != nullptr && root) {
    root->SetName(original->name() + "(Clone)");
    Ref<Transform> from = original->transform();
    Ref<Transform> to = root->transform();
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());
    root->SetActive(original->activeSelf());
  }
  return root;
}

void Templates::Register(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

bool Templates::Exists(const std::string& name) { return Builders().count(name) != 0; }

Ref<GameObject> Templates::Instantiate(const std::string& name, Ref<Transform> parent) {
  return Build(name, parent, nullptr);
}

Ref<GameObject> Templates::InstantiateInactive(const std::string& name, Ref<Transform> parent) {
  return Build(name, parent, nullptr, true);
}

Ref<GameObject> Instantiate(const Ref<GameObject>& original, Ref<Transform> parent) {
  if (!original) {
    Log::Error("The object you want to instantiate is null.");
    return {};
  }
  const std::string& templateName = original->templateName();
  if (templateName.empty() || !Templates::Exists(templateName)) {
    Log::Error("Can't clone " + original->ToString() + ": it was not made from a template");
    return {};
  }
  return Templates::Build(templateName, parent, original.get());
}

}  // namespace engine
