#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The phone's motion sensors, from a synthetic source: there is no gyroscope or compass here.
// The attitude comes from a scripted sequence of poses (tests and the headless racket), or from
// the keyboard for a person (arrow keys turn the phone about its x and z axes, Q and E about y).
// The gravity, rates and compass readings are worked out from the attitude; the compass has no
// magnetic field of its own (raw vector zero, headings from the attitude's yaw). State lives per
// engine run (an engine reset drops it). Main thread only.
class DeviceMotion {
 public:
  // One pose of a script: from `time` seconds on (real time since the script was set), the
  // attitude turns towards `eulerDegrees` (about x, y, z), reached at the next key's time.
  struct Key {
    double time = 0;
    Vector3 eulerDegrees;
  };

  // The gyroscope.
  static bool gyroEnabled();
  static void SetGyroEnabled(bool enabled);
  static float gyroUpdateInterval();
  static void SetGyroUpdateInterval(float seconds);
  static Quaternion attitude();  // right-handed device frame
  static Vector3 gravity();
  static Vector3 rotationRate();  // radians a second, device frame
  static Vector3 rotationRateUnbiased();
  static Vector3 userAcceleration();

  // The compass.
  static bool compassEnabled();
  static void SetCompassEnabled(bool enabled);
  static float headingAccuracy();
  static float magneticHeading();
  static float trueHeading();
  static Vector3 rawMagneticVector();
  static double compassTimestamp();

  // The synthetic source: a script (keys in rising time, the last pose held), the keyboard (the
  // default, from identity), or a fixed attitude.
  static void SetScript(std::vector<Key> keys);
  static void UseKeyboard();
  static void SetAttitude(Quaternion attitude);
  // "t:x,y,z;t:x,y,z": seconds and Euler degrees per key. Empty with a reason for another text.
  static std::optional<std::vector<Key>> ParseScript(const std::string& text, std::string* error);
  // The script's attitude at a time after its start (identity without keys).
  static Quaternion ScriptAttitude(const std::vector<Key>& keys, double time);
};

}  // namespace engine
