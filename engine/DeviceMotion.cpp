/*
 * Simulates a phone's motion sensors from a fixed attitude, a timed script of poses or held keys.
 * Readings that depend on the attitude go through Current, which advances the shared state at most
 * once a frame, so reading twice does not turn the device twice. Switches and intervals are plain
 * settings on the same state.
 */
#include "engine/DeviceMotion.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Input.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

enum class Source { Fixed, Script, Keyboard };

struct MotionState {
  bool gyroEnabled = false;
  float updateInterval = 0.0166f;
  bool compassEnabled = false;
  Source source = Source::Keyboard;
  std::vector<DeviceMotion::Key> keys;
  double scriptStart = 0;
  Quaternion attitude = Quaternion::identity();
  Quaternion previous = Quaternion::identity();
  Vector3 rate;
  int frame = -1;
  double lastTime = 0;
};

MotionState& State() { return Services::GetOrPut<MotionState>(); }

// The rate that turns `from` into `to` over `seconds`, in the device frame.
Vector3 RateBetween(Quaternion from, Quaternion to, float seconds) {
  if (seconds <= 0) return {};
  Quaternion delta = Quaternion::Inverse(from) * to;
  // q and -q are the same rotation; a non-negative w picks the shorter way round, so a turn of 350
  // degrees counts as 10 the other way.
  if (delta.w < 0) delta = {-delta.x, -delta.y, -delta.z, -delta.w};
  const float w = Mathf::Clamp(delta.w, -1.0f, 1.0f);
  // w is the cosine of half the angle and the vector part is the axis times its sine, s. Dividing
  // by s gives the unit axis, and the result is in radians per second: 9 degrees in 0.1 s is about
  // 1.57. Near zero angle there is no usable axis, so the rate is zero.
  const float angle = 2.0f * std::acos(w);
  const float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
  if (s < 1e-6f) return {};
  return Vector3(delta.x / s, delta.y / s, delta.z / s) * (angle / seconds);
}

// Brings the state to this frame: the script's pose, or the keys held since the last frame.
MotionState& Current() {
  MotionState& s = State();
  const int frame = Time::frameCount();
  if (s.frame == frame) return s;
  s.frame = frame;
  s.previous = s.attitude;
  // The time since the sensors were last read (not every frame reads them).
  const double now = Time::unscaledTimeAsDouble();
  // The cap keeps a long gap between reads from becoming one huge turn: a held key adds at most 90
  // * 0.25 = 22.5 degrees.
  const float dt = static_cast<float>(std::min(now - s.lastTime, 0.25));
  s.lastTime = now;
  if (s.source == Source::Script) {
    s.attitude = DeviceMotion::ScriptAttitude(s.keys, Time::unscaledTimeAsDouble() - s.scriptStart);
  } else if (s.source == Source::Keyboard) {
    constexpr float kDegreesPerSecond = 90.0f;
    const float step = kDegreesPerSecond * dt;
    Vector3 turn;
    if (Input::GetKey(KeyCode::UpArrow)) turn.x += step;
    if (Input::GetKey(KeyCode::DownArrow)) turn.x -= step;
    if (Input::GetKey(KeyCode::LeftArrow)) turn.z += step;
    if (Input::GetKey(KeyCode::RightArrow)) turn.z -= step;
    if (Input::GetKey(KeyCode::Q)) turn.y += step;
    if (Input::GetKey(KeyCode::E)) turn.y -= step;
    // Multiplying on the right turns about the device's own axes, not the world's. Normalizing
    // keeps rounding errors from building up over many frames.
    s.attitude = (s.attitude * Quaternion::Euler(turn)).normalized();
  }
  s.rate = RateBetween(s.previous, s.attitude, dt);
  return s;
}

}  // namespace

bool DeviceMotion::gyroEnabled() { return State().gyroEnabled; }
void DeviceMotion::SetGyroEnabled(bool enabled) { State().gyroEnabled = enabled; }
float DeviceMotion::gyroUpdateInterval() { return State().updateInterval; }
void DeviceMotion::SetGyroUpdateInterval(float seconds) {
  if (seconds > 0) State().updateInterval = seconds;
}
Quaternion DeviceMotion::attitude() { return Current().attitude; }
// World down seen from the device: with the identity attitude it is (0, 0, -1), a phone lying on
// its back.
Vector3 DeviceMotion::gravity() { return Quaternion::Inverse(Current().attitude) * Vector3(0, 0, -1); }
Vector3 DeviceMotion::rotationRate() { return Current().rate; }
Vector3 DeviceMotion::rotationRateUnbiased() { return Current().rate; }
Vector3 DeviceMotion::userAcceleration() { return {}; }

bool DeviceMotion::compassEnabled() { return State().compassEnabled; }
void DeviceMotion::SetCompassEnabled(bool enabled) { State().compassEnabled = enabled; }
float DeviceMotion::headingAccuracy() { return State().compassEnabled ? 0.0f : -1.0f; }
float DeviceMotion::magneticHeading() {
  if (!State().compassEnabled) return 0;
  // The heading of the phone's top edge (device y) on the horizontal plane, clockwise from north (+y).
  const Vector3 top = Current().attitude * Vector3(0, 1, 0);
  // With x as the first argument the angle grows from +y towards +x: a top edge along +x gives 90,
  // and one along -x gives -90, which becomes 270.
  float degrees = std::atan2(top.x, top.y) * Mathf::Rad2Deg;
  if (degrees < 0) degrees += 360.0f;
  return degrees;
}
float DeviceMotion::trueHeading() { return magneticHeading(); }
Vector3 DeviceMotion::rawMagneticVector() { return {}; }
double DeviceMotion::compassTimestamp() { return State().compassEnabled ? Time::unscaledTimeAsDouble() : 0.0; }

void DeviceMotion::SetScript(std::vector<Key> keys) {
  MotionState& s = State();
  s.source = Source::Script;
  s.keys = std::move(keys);
  s.scriptStart = Time::unscaledTimeAsDouble();
  // Pose, frame and clock are all set here, so a read in this same frame returns the first pose at
  // rate zero instead of a jump from the old attitude.
  s.attitude = s.previous = ScriptAttitude(s.keys, 0);
  s.frame = Time::frameCount();
  s.lastTime = s.scriptStart;
  s.rate = {};
}

void DeviceMotion::UseKeyboard() { State().source = Source::Keyboard; }

// The next frame's update takes this pose as the previous one too, so the jump does not appear as
// a rotation rate.
void DeviceMotion::SetAttitude(Quaternion attitude) {
  MotionState& s = State();
  s.source = Source::Fixed;
  s.attitude = attitude.normalized();
}

// Expects keys in rising time order and holds the first and last poses outside their range. With
// keys at 1 s and 3 s, time 1.5 gives t = 0.25. Two later keys with equal times make an instant
// change, since the strict comparison moves on to the second.
Quaternion DeviceMotion::ScriptAttitude(const std::vector<Key>& keys, double time) {
  if (keys.empty()) return Quaternion::identity();
  if (time <= keys.front().time) return Quaternion::Euler(keys.front().eulerDegrees);
  for (size_t i = 1; i < keys.size(); ++i) {
    if (time < keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      const double span = b.time - a.time;
      const float t = span > 0 ? static_cast<float>((time - a.time) / span) : 1.0f;
      return Quaternion::Slerp(Quaternion::Euler(a.eulerDegrees), Quaternion::Euler(b.eulerDegrees), t);
    }
  }
  return Quaternion::Euler(keys.back().eulerDegrees);
}

// Reads keys split by ';', such as "0:0,0,0;2:0,90,0" for a quarter turn about y over two seconds.
// One bad key rejects the whole text, and error is written only on failure.
std::optional<std::vector<DeviceMotion::Key>> DeviceMotion::ParseScript(const std::string& text, std::string* error) {
  std::vector<Key> keys;
  auto fail = [&](const std::string& why) -> std::optional<std::vector<Key>> {
    if (error) *error = why;
    return std::nullopt;
  };
  size_t at = 0;
  // The <= lets an empty text or a trailing ';' yield one more, empty key, which then fails to
  // parse.
  while (at <= text.size()) {
    const size_t end = std::min(text.find(';', at), text.size());
    const std::string key = text.substr(at, end - at);
    float numbers[4] = {};
    size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
      const char separator = i == 0 ? ':' : ',';
      size_t stop = i == 3 ? key.size() : key.find(separator, pos);
      if (stop == std::string::npos) return fail("key '" + key + "' is not time:x,y,z");
      const char* first = key.data() + pos;
      const char* last = key.data() + stop;
      auto [ptr, ec] = std::from_chars(first, last, numbers[i]);
      // The number must fill its whole field, so spaces or a fifth value are refused. from_chars
      // also accepts "inf" and "nan", hence the finite check.
      if (ec != std::errc() || ptr != last || !std::isfinite(numbers[i])) {
        return fail("key '" + key + "' has a number that does not read");
      }
      pos = stop + 1;
    }
    // Equal times pass; ScriptAttitude relies on times that do not fall.
    if (!keys.empty() && numbers[0] < keys.back().time) return fail("key times must rise ('" + key + "')");
    if (numbers[0] < 0) return fail("key times start at 0 or later ('" + key + "')");
    keys.push_back({numbers[0], Vector3(numbers[1], numbers[2], numbers[3])});
    at = end + 1;
  }
  if (keys.empty()) return fail("no keys");
  return keys;
}

}  // namespace engine
