#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/AndroidJava.h"
#include "core/BehaviourSingleton.h"
#include "core/PlayerIdStatusMessage.h"
#include "engine/Signal.h"

// Asks the games platform for its player id. The plain API does nothing.
class ZbGPAndroidAPI {
 public:
  virtual ~ZbGPAndroidAPI() = default;
  virtual void GetPlayerId() {}
};

// The API on Android: the Java object of "com.zarbogames.motorutil.ZbGPGamesServices", acquired
// when made (on Android only; a Java error propagates). GetPlayerId calls "Motor_GetPlayerId";
// the answer comes later as a platform message. Off Android it does nothing.
class AndroidAPIImplementation : public ZbGPAndroidAPI {
 public:
  static constexpr const char* kJavaClass = "com.zarbogames.motorutil.ZbGPGamesServices";

  AndroidAPIImplementation();
  void GetPlayerId() override;

  std::optional<AndroidJava::Object> javaInstance;
};

// Answers at once with the configuration's test answer (ConfigBase::googlePlayerTestPlayerResponse),
// delivered to the shared ZbGPGamesServices as the platform would.
class AndroidAPITestingImplementation : public ZbGPAndroidAPI {
 public:
  void GetPlayerId() override;
};

// The games platform's player id, a component on the object "ZbGPGamesServices" (where the
// platform's answers arrive). Until Init the API is the plain one, so a GetPlayerId before Init
// does nothing.
class ZbGPGamesServices : public BehaviourSingletonInit<ZbGPGamesServices> {
 public:
  using PlayerIdStatusMessage = ::PlayerIdStatusMessage;

  static constexpr const char* kTypeName = "ZbGPGamesServices";

  // Puts in the Java-backed API.
  void Init() override;

  void GetPlayerId();

  // The platform's answer: the JSON of a PlayerIdStatusMessage. An answer that does not parse
  // raises a failure (isSuccess false), so a caller never waits for good; a throwing listener is
  // logged, not passed on.
  void API_Callback_OnMessage(const std::string& message);
  bool HandleMessage(std::string_view method, std::string_view argument) override;

  // Raised with every answer.
  engine::Sink<const PlayerIdStatusMessage&> onStatusChanged() { return onStatusChanged_.sink(); }

  std::unique_ptr<ZbGPAndroidAPI> api = std::make_unique<ZbGPAndroidAPI>();

 private:
  engine::Signal<const PlayerIdStatusMessage&> onStatusChanged_;
};
