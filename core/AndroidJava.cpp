#include "core/AndroidJava.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

bool AndroidJava::SendPlatformMessage(const std::string& objectName, const std::string& method,
                                      const std::string& text) {
  const engine::Ref<engine::GameObject> object = engine::GameObject::Find(objectName);
  if (!object) {
    engine::Log::Warning("Platform message " + method + " for a missing object " + objectName);
    return false;
  }
  return object->SendMessage(method, text);
}
