#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"

class ZbFileIO;

// The cloud-sync facade, a scene component: hands out the file access that cloud-marked loads
// and saves use. The base facade syncs nothing and hands out the plain local store; sync kinds
// derive from it.
class ZbFileIOCloudSync : public engine::Component {
 public:
  static constexpr std::string_view NOTIFICATION_NEW_DATA = "CloudSync.NewData";
  static constexpr std::string_view NOTIFICATION_DATA_UPLOADED = "CloudSync.DataUploaded";

  // The one facade, its handle kept in engine::Services. When there is none (never made, or gone
  // with the scene that held it), a new object "ZbFileIOCloudSync" is made with the base facade.
  static engine::Ref<ZbFileIOCloudSync> instance();
  // Puts a facade in force (an empty handle: the next use makes the base facade again).
  static void SetInstance(engine::Ref<ZbFileIOCloudSync> facade);

  // The file access of cloud-marked loads and saves.
  virtual ZbFileIO& GetDefaultFileIO();
  // The file access of the cloud copy.
  virtual ZbFileIO& GetCloudFileIO();
  virtual bool IsInConflict(const std::string& name);
  virtual void synchronize();

  // True for "CloudSync.NewData" and "CloudSync.DataUploaded".
  static bool isCloudSyncNotification(std::string_view message);
};
