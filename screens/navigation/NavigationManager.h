#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/BehaviourSingleton.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Signal.h"

class LoadingLayer;

// The stack of screen layers of a scene; the top one is the screen the player sees. It also owns
// the scene's loading overlay.
class NavigationManager : public engine::Component, public SceneInstance<NavigationManager> {
 public:
  struct ScreenSceneObject {
    engine::Ref<engine::GameObject> sceneObject;
    bool isScreen = false;
  };

  struct HistoryObject {
    engine::Ref<engine::GameObject> sceneObject;
    bool isModal = false;

    void SetActive(bool active) const;
    void Show() const { SetActive(true); }
    void Hide() const { SetActive(false); }
  };

  std::vector<ScreenSceneObject> objects;
  // Raised after the visible top layer changed; shared by every manager. Kept in
  // engine::Services: an engine reset drops it with its handlers.
  static engine::Sink<> onLayerChanged();
  bool enableEscape = true;
  // The back key was pressed this frame and no screen has used the press up yet.
  bool shouldGoBack = false;
  engine::Ref<engine::GameObject> startLayer;
  // Name of the object template of the overlay, used when `loading` is not set.
  std::string loadingLayerTemplate;
  engine::Ref<LoadingLayer> loading;
  std::vector<HistoryObject> history;
  bool loadingOver = false;

  // The manager of the loaded scene is its SceneInstance (instance(), empty when none).

  void Push(engine::Ref<engine::GameObject> layer, bool activate) { Push(layer, false, activate); }
  void Push(engine::Ref<engine::Component> component, bool activate);
  void Push(engine::Ref<engine::GameObject> layer, bool isModal, bool activate);
  void PushModal(engine::Ref<engine::GameObject> layer) { Push(layer, true, true); }
  void PushLayers(const std::vector<engine::Ref<engine::GameObject>>& layers, bool shouldEnableLast);
  void ReplaceOnTop(engine::Ref<engine::GameObject> layer, bool activate);
  void Pop(bool force, bool activateNextLayer);
  void PopMultiple(int count, bool activateNextScreen);
  // Pops every entry above the lowest one with a T component; false when none has one.
  template <class T>
  bool PopToScreen(bool activateNextScreen) {
    for (size_t i = 0; i < history.size(); ++i) {
      if (history[i].sceneObject && history[i].sceneObject->GetComponent<T>()) {
        PopMultiple(static_cast<int>(history.size() - 1 - i), activateNextScreen);
        return true;
      }
    }
    return false;
  }
  engine::Ref<engine::GameObject> TopLayer() const;
  bool ContainsLayer(engine::Ref<engine::GameObject> layer) const;
  int HistorySize() const { return static_cast<int>(history.size()); }
  void ReloadActiveLayer();
  engine::Ref<engine::GameObject> GetObject(const std::string& name) const;
  template <class T>
  engine::Ref<T> GetObject() const {
    for (const auto& entry : objects) {
      if (!entry.sceneObject) continue;
      if (auto found = entry.sceneObject->GetComponent<T>()) return found;
    }
    return {};
  }
  template <class T>
  engine::Ref<T> GetHistoryObject() const {
    for (const auto& entry : history) {
      if (!entry.sceneObject) continue;
      if (auto found = entry.sceneObject->GetComponent<T>()) return found;
    }
    return {};
  }
  // Uses the back key's press up: whoever handles it calls this, so one press acts once.
  void ConsumeGoBack() { shouldGoBack = false; }
  // Whether the back key's press is still there, using it up.
  bool TakeGoBack() {
    const bool pressed = shouldGoBack;
    shouldGoBack = false;
    return pressed;
  }
  static void OnEnter(engine::Ref<engine::GameObject> layer);
  static void OnLeave(engine::Ref<engine::GameObject> layer);

  virtual void Init() {}
  // Pushes the start layer.
  virtual void OnLoadingOver();

  // The scene start: build the object inactive, set the fields, then activate it.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  friend struct ScreenEventsForTests;
  static engine::Signal<>& layerChanged();
};
