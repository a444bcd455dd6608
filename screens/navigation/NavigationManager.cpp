/*
 * Keeps the stack of layers in history and makes visibility follow it: a push leaves the old top
 * and enters the new one, and a pop does the reverse. Show and Hide switch the layer's object,
 * while OnEnter and OnLeave notify its UILayer, if it has one. Awake registers the instance,
 * starts the overlay's fade and pushes the start layer. Update records the back key for whoever
 * takes it.
 */
#include "screens/navigation/NavigationManager.h"

#include <algorithm>

#include "core/Zb.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "screens/navigation/LoadingLayer.h"
#include "screens/navigation/UILayer.h"

namespace {

// A type of its own, under which engine::Services holds the shared signal.
struct LayerChanges {
  engine::Signal<> changed;
};

}  // namespace

engine::Signal<>& NavigationManager::layerChanged() { return engine::Services::GetOrPut<LayerChanges>().changed; }

engine::Sink<> NavigationManager::onLayerChanged() { return layerChanged().sink(); }

void NavigationManager::HistoryObject::SetActive(bool active) const { Zb::SetActive(sceneObject, active); }

void NavigationManager::OnEnter(engine::Ref<engine::GameObject> layer) {
  if (!layer) return;
  if (auto ui = layer->GetComponent<UILayer>()) ui->OnEnter();
}

void NavigationManager::OnLeave(engine::Ref<engine::GameObject> layer) {
  if (!layer) return;
  if (auto ui = layer->GetComponent<UILayer>()) ui->OnLeave();
}

void NavigationManager::Push(engine::Ref<engine::Component> component, bool activate) {
  if (!component) {
    engine::Log::Error("LAYER NULL!");
    return;
  }
  Push(component->gameObject(), false, activate);
}

void NavigationManager::Push(engine::Ref<engine::GameObject> layer, bool isModal, bool activate) {
  // Just the top is compared, so a layer lower in the stack can be pushed a second time.
  if (!layer || TopLayer() == layer) return;
  engine::Log::Info("Layer pushed " + layer->name());
  if (!history.empty()) {
    OnLeave(history.back().sceneObject);
    if (!isModal) {
      // Hides every entry, not just the top, since a modal leaves the screen under it visible:
      // with A and modal M on the stack, pushing B must hide both.
      for (const auto& entry : history) entry.Hide();
    } else if (history.back().isModal) {
      history.back().Hide();
    }
  }
  history.push_back({layer, isModal});
  // Without activation the layer still joins the stack and the signal is still raised, but it is
  // neither shown nor entered.
  if (activate) {
    history.back().Show();
    OnEnter(layer);
  }
  layerChanged().Raise();
}

void NavigationManager::PushLayers(const std::vector<engine::Ref<engine::GameObject>>& layers, bool shouldEnableLast) {
  for (size_t i = 0; i < layers.size(); ++i) {
    Push(layers[i], false, shouldEnableLast && i + 1 == layers.size());
  }
}

void NavigationManager::ReplaceOnTop(engine::Ref<engine::GameObject> layer, bool activate) {
  if (!layer || TopLayer() == layer) return;
  engine::Log::Info("Layer pushed " + layer->name());
  if (!history.empty()) {
    // A copy, because pop_back destroys the entry while its layer is still needed.
    const HistoryObject top = history.back();
    OnLeave(top.sceneObject);
    top.Hide();
    history.pop_back();
  }
  history.push_back({layer, false});
  if (activate) {
    history.back().Show();
    OnEnter(layer);
  }
  layerChanged().Raise();
}

void NavigationManager::Pop(bool force, bool activateNextLayer) {
  if (history.empty() || (history.size() == 1 && !force)) return;
  const HistoryObject top = history.back();
  history.pop_back();
  OnLeave(top.sceneObject);
  top.Hide();
  if (!history.empty()) {
    // The next layer stays hidden here, so no change is raised. Emptying the stack skips this
    // branch and does raise.
    if (!activateNextLayer) return;
    history.back().Show();
    OnEnter(history.back().sceneObject);
  }
  layerChanged().Raise();
}

void NavigationManager::PopMultiple(int count, bool activateNextScreen) {
  if (count <= 0) return;
  // A plain pop never removes the last entry: cut the count so that the last pop that happens is
  // the one that activates the layer below.
  count = std::min(count, static_cast<int>(history.size()) - 1);
  // With three entries and a count of 5, the cut leaves 2: the first pop is silent, the second
  // shows the bottom layer. On an empty stack the count is -1 and the loop does not run.
  for (int i = 0; i < count; ++i) Pop(false, activateNextScreen && i + 1 == count);
}

engine::Ref<engine::GameObject> NavigationManager::TopLayer() const {
  return history.empty() ? engine::Ref<engine::GameObject>() : history.back().sceneObject;
}

bool NavigationManager::ContainsLayer(engine::Ref<engine::GameObject> layer) const {
  for (const auto& entry : history) {
    if (entry.sceneObject == layer) return true;
  }
  return false;
}

void NavigationManager::ReloadActiveLayer() {
  if (history.empty()) return;
  const HistoryObject& top = history.back();
  top.Hide();
  top.Show();
  OnEnter(top.sceneObject);
}

engine::Ref<engine::GameObject> NavigationManager::GetObject(const std::string& name) const {
  for (const auto& entry : objects) {
    if (entry.sceneObject && entry.sceneObject->name() == name) return entry.sceneObject;
  }
  return {};
}

void NavigationManager::OnLoadingOver() {
  if (startLayer) {
    Push(startLayer, false, true);
    loadingOver = true;
  }
}

void NavigationManager::Awake() {
  SetInstance(engine::Ref<NavigationManager>(this));
  Init();
  // An overlay set by the scene wins; the template serves when there is none.
  if (!loading && !loadingLayerTemplate.empty()) {
    auto overlay = engine::Templates::Instantiate(loadingLayerTemplate, transform()->parent());
    if (overlay) {
      overlay->transform()->SetLocalScale(engine::Vector3::one());
      overlay->transform()->SetLocalPosition(engine::Vector3::zero());
      loading = overlay->GetComponent<LoadingLayer>();
    }
  }
  if (loading) {
    loading->gameObject()->SetActive(true);
    loading->FadeFromTo(1.0f, 0.0f, nullptr, true);
  }
  // Runs at once, without waiting for the fade: the start layer is already in place while the
  // overlay clears.
  OnLoadingOver();
}

// Overwritten each frame, so a press nobody takes lapses at the manager's next Update.
void NavigationManager::Update() { shouldGoBack = engine::Input::GetKeyDown(engine::KeyCode::Escape) && enableEscape; }

void NavigationManager::OnDestroy() { ReleaseInstance(this); }
