/*
 * Creates the shared metrics object on first use and fills it with the density read through Java.
 * The constructor does all the reading, so a Java error there leaves no instance kept and the next
 * call tries again.
 */
#include "platform/ZbScreenMetrics.h"

#include <optional>
#include <vector>

#include "core/AndroidJava.h"
#include "engine/Services.h"

ZbScreenMetrics& ZbScreenMetrics::instance() {
  if (ZbScreenMetrics* kept = FindInstance()) return *kept;
  auto made = std::make_shared<DisplayMetricsAndroid>();
  // The reference is taken first, because made is empty once it has been moved into the slot.
  ZbScreenMetrics& metrics = *made;
  SetInstance(std::move(made));
  return metrics;
}

DisplayMetricsAndroid::DisplayMetricsAndroid() {
  AndroidJava* java = AndroidJava::Current();
  if (java == nullptr) return;
  // Every reference taken is let go, also when a step throws.
  std::vector<AndroidJava::Object> taken;
  // Declared after taken, so it is destroyed first, while the list still exists.
  struct Releaser {
    AndroidJava& java;
    std::vector<AndroidJava::Object>& taken;
    ~Releaser() {
      for (auto it = taken.rbegin(); it != taken.rend(); ++it) java.Release(*it);
    }
  } releaser{*java, taken};
  const auto keep = [&taken](AndroidJava::Object object) {
    taken.push_back(object);
    return object;
  };
  const AndroidJava::Object activity = keep(java->Acquire(kPlayerClass, "currentActivity"));
  const AndroidJava::Object metrics = keep(java->NewObject("android.util.DisplayMetrics"));
  const AndroidJava::Object windowManager = keep(java->CallObject(activity, "getWindowManager", {}));
  const AndroidJava::Object display = keep(java->CallObject(windowManager, "getDefaultDisplay", {}));
  // getMetrics fills the metrics object passed to it, so the two fields are read only after this
  // call.
  java->Call(display, "getMetrics", {metrics});
  xdpi = java->GetFloatField(metrics, "xdpi");
  ydpi = java->GetFloatField(metrics, "ydpi");
}
