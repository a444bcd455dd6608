#pragma once

#include <memory>

#include "core/Singleton.h"

// The screen's dots per inch. The shared instance is a DisplayMetricsAndroid, made on first use.
class ZbScreenMetrics : public ServiceSlot<ZbScreenMetrics> {
 public:
  static constexpr float kDefaultDpi = 80.0f;

  virtual ~ZbScreenMetrics() = default;

  // Made on first use; a Java error while reading the device propagates from here.
  static ZbScreenMetrics& instance();

  virtual float XDPI() const { return kDefaultDpi; }
  virtual float YDPI() const { return kDefaultDpi; }
};

// On Android the density is read once from the display's metrics; elsewhere it stays at 80.
class DisplayMetricsAndroid : public ZbScreenMetrics {
 public:
  // The engine's player class, whose static "currentActivity" is the app's activity.
  static constexpr const char* kPlayerClass = "com.zarbogames.motor.MotorPlayer";

  DisplayMetricsAndroid();

  float XDPI() const override { return xdpi; }
  float YDPI() const override { return ydpi; }

  float xdpi = kDefaultDpi;
  float ydpi = kDefaultDpi;
};
