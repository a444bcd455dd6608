/*
 * Holds what the camera behaviour kinds share: reading their common fields from JSON, matching
 * them to a situation and a camera group, and easing the camera towards a target. Start stores the
 * camera, controller and options, and the protected helpers read them from there, so a kind must
 * call it before using any helper. A kind's Update then works out a pose and hands it to the
 * easing steps, which move the camera part of the way each frame. OnEnd gives the engine's time
 * scale back to the match.
 */
#include "presentation/camera/TTCameraBehaviour.h"

#include <algorithm>
#include <array>

#include "engine/Camera.h"
#include "engine/Json.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "match/ball/MatchBall.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "presentation/camera/CameraBehaviourFields.h"
#include "presentation/camera/TTCameraController.h"

namespace {

// The position in this list is the enumeration value, so the order must follow the enumeration.
// One name too few would still compile and leave a null pointer at the end, which IntervalNames
// would then try to turn into a string.
constexpr std::array<const char*, TTCameraBehaviour::kGameplayIntervalTypeCount> kIntervalNames = {
    "ServeCamera",
    "ReceiveServeCamera",
    "RegularPlayCamera",
    "FlyAroundCourtCamera",
    "BallHitNet",
    "BallHitMiss",
    "BallMissTable",
    "BallHitFloor",
    "WinShot",
    "None",
    "OpponentReceiveBallCamera",
    "IntroCameraLeft",
    "IntroCameraRight",
    "RacketCamera",
    "IntroCamera"};

// An enumeration value from its name or its number, refused outside the list.
template <class E, std::size_t N>
E ReadNamedEnum(const nlohmann::json& v, const std::array<std::string, N>& names) {
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    for (std::size_t i = 0; i < N; ++i) {
      if (names[i] == text) return static_cast<E>(i);
    }
    // The path is left empty because this function does not know where the value stands.
    // ReadNamedEnumList adds the index on the way out.
    throw engine::json::SchemaError("", "unknown name \"" + text + "\"");
  }
  int32_t raw = 0;
  engine::json::ReadValue(v, raw);
  // Checked before the cast, so no value outside the list gets into a behaviour. With 15 names, 0
  // to 14 pass, while -1 and 15 are refused.
  if (raw < 0 || raw >= static_cast<int32_t>(N)) {
    throw engine::json::SchemaError("", "out of range: " + std::to_string(raw));
  }
  return static_cast<E>(raw);
}

const std::array<std::string, TTCameraBehaviour::kGameplayIntervalTypeCount>& IntervalNames() {
  // Built on the first call and kept, so the reference returned stays valid for later reads.
  static const auto names = [] {
    std::array<std::string, TTCameraBehaviour::kGameplayIntervalTypeCount> out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = kIntervalNames[i];
    return out;
  }();
  return names;
}

const std::array<std::string, kCameraGroupTypeCount>& GroupNames() {
  static const auto names = [] {
    std::array<std::string, kCameraGroupTypeCount> out;
    // Taken from CameraGroupName, so the names accepted in the data are the ones that function
    // prints.
    for (int i = 0; i < kCameraGroupTypeCount; ++i) out[i] = CameraGroupName(static_cast<CameraGroupType>(i));
    return out;
  }();
  return names;
}

template <class E, std::size_t N>
std::vector<E> ReadNamedEnumList(const nlohmann::json& v, const std::array<std::string, N>& names) {
  if (!v.is_array()) throw engine::json::SchemaError("", "expected a list, got " + v.dump());
  std::vector<E> out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    try {
      out.push_back(ReadNamedEnum<E>(v[i], names));
    } catch (const engine::json::SchemaError& e) {
      // Adds the entry's index to the error, so a bad third entry is reported under [2].
      throw e.Within("[" + std::to_string(i) + "]");
    }
  }
  return out;
}

}  // namespace

std::string CameraGroupName(CameraGroupType group) {
  const int value = static_cast<int>(group);
  // Tested before the range, so this group gets its own name even if its number lies among the
  // numbered ones.
  if (group == CameraGroupType::DefaultGroup) return "DefaultGroup";
  if (value >= 0 && value < kCameraGroupTypeCount) return "Group" + std::to_string(value);
  return std::to_string(value);
}

std::string TTCameraBehaviour::IntervalName(GameplayIntervalType type) {
  const int value = static_cast<int>(type);
  if (value >= 0 && value < kGameplayIntervalTypeCount) return kIntervalNames[static_cast<std::size_t>(value)];
  return std::to_string(value);
}

bool TTCameraBehaviour::IsGameIntervalSupported(GameplayIntervalType type) const {
  return type == gameIntervalType ||
         std::find(additionalTypes.begin(), additionalTypes.end(), type) != additionalTypes.end();
}

// A behaviour with an empty list serves no group at all, the default one included.
bool TTCameraBehaviour::IsGroupSupported(CameraGroupType group) const {
  return std::find(supportedGroups.begin(), supportedGroups.end(), group) != supportedGroups.end();
}

void TTCameraBehaviour::Start(engine::Ref<engine::Camera> cam, engine::Ref<TTCameraController> camController,
                              TTCameraOptions options) {
  camera = std::move(cam);
  cameraController = std::move(camController);
  cameraOptions = std::move(options);
}

void TTCameraBehaviour::OnEnd() {
  // Left alone during a pause, because writing the match's scale here would set game time running
  // again.
  if (cameraOptions.player && !matchPaused()) engine::Time::SetTimeScale(matchTimeScale());
}

float TTCameraBehaviour::dt() { return engine::Time::unscaledDeltaTime(); }

engine::Ref<engine::Transform> TTCameraBehaviour::cameraTransform() const {
  return camera ? camera->transform() : engine::Ref<engine::Transform>();
}

engine::Ref<TableTennisHumanPlayer> TTCameraBehaviour::optionsHumanPlayer() const {
  return cameraOptions.player.As<TableTennisHumanPlayer>();
}

engine::Ref<MatchBall> TTCameraBehaviour::matchBall() const {
  return cameraController ? cameraController->matchBall() : engine::Ref<MatchBall>();
}

// Without a controller the match counts as running, and matchTimeScale below gives the normal
// scale of 1.
bool TTCameraBehaviour::matchPaused() const { return cameraController && cameraController->matchPaused(); }

float TTCameraBehaviour::matchTimeScale() const { return cameraController ? cameraController->matchTimeScale() : 1.0f; }

void TTCameraBehaviour::EasePosition(engine::Vector3 target) {
  const engine::Ref<engine::Transform> t = cameraTransform();
  if (!t) return;
  const engine::Vector3 p = t->position();
  // Covers a share of the distance left, so the camera slows as it comes near. At moveSpeed 4 and
  // 60 frames a second the share is 4 / 60, about 0.067. The clamp matters for long frames: beyond
  // 0.25 s the share would pass 1 and the camera would overshoot.
  t->SetPosition(p + (target - p) * engine::Mathf::Clamp01(dt() * moveSpeed));
}

void TTCameraBehaviour::EaseRotation(engine::Quaternion target) {
  const engine::Ref<engine::Transform> t = cameraTransform();
  if (!t) return;
  t->SetRotation(engine::Quaternion::Lerp(t->rotation(), target, dt() * rotationSpeed));
}

void TTCameraBehaviour::EaseFieldOfView() {
  if (!camera) return;
  // Uses rotationSpeed, not moveSpeed, so the zoom keeps pace with the turn. Clamped for the same
  // reason as the position.
  camera->fieldOfView += (fov - camera->fieldOfView) * engine::Mathf::Clamp01(dt() * rotationSpeed);
}

// Each step reads and writes its own part of the camera, so their order does not matter. The
// caller works out the rotation beforehand, from the target position or the present one as it
// chooses.
void TTCameraBehaviour::StandardEase(engine::Vector3 position, engine::Quaternion rotation) {
  EasePosition(position);
  EaseRotation(rotation);
  EaseFieldOfView();
}

// The kinds include this table in their own, so a field added here becomes readable for each kind
// that does so. The enumeration fields need custom readers because the data may give names or
// numbers.
const engine::json::Fields<TTCameraBehaviour>& CameraBehaviourBaseFields() {
  using B = TTCameraBehaviour;
  using Interval = B::GameplayIntervalType;
  static const engine::json::Fields<B> fields =
      engine::json::Fields<B>()
          .Add("name", &B::name)
          .Custom("gameIntervalType", [](const nlohmann::json& v,
                                         B& b) { b.gameIntervalType = ReadNamedEnum<Interval>(v, IntervalNames()); })
          .Custom("additionalTypes", [](const nlohmann::json& v,
                                        B& b) { b.additionalTypes = ReadNamedEnumList<Interval>(v, IntervalNames()); })
          .Custom("supportedGroups",
                  [](const nlohmann::json& v, B& b) {
                    b.supportedGroups = ReadNamedEnumList<CameraGroupType>(v, GroupNames());
                  })
          .Add("moveSpeed", &B::moveSpeed)
          .Add("rotationSpeed", &B::rotationSpeed)
          .Add("fov", &B::fov);
  return fields;
}
