#pragma once

#include <string>
#include <string_view>

#include "core/BehaviourSingleton.h"
#include "core/Seam.h"
#include "core/config/ConfigBase.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class ZbFileIO;

// The cloud-sync facade, a scene component: hands out the file access that cloud-marked loads
// and saves use. The base facade syncs nothing and hands out the plain local store; sync kinds
// derive from it.
class ZbFileIOCloudSync : public engine::Component, public SceneInstance<ZbFileIOCloudSync> {
 public:
  static constexpr std::string_view NOTIFICATION_NEW_DATA = "CloudSync.NewData";
  static constexpr std::string_view NOTIFICATION_DATA_UPLOADED = "CloudSync.DataUploaded";

  using Kind = ConfigBase::ZbFileIOCloudSyncTypes;
  // The seam of one sync kind: adds the kind's component (and initialises it) on the facade's new
  // object. Filled by the module that builds the kind, at start-up.
  template <Kind K>
  struct KindMaker : SeamCall<engine::Ref<ZbFileIOCloudSync>(engine::GameObject&)> {
    using SeamCall<engine::Ref<ZbFileIOCloudSync>(engine::GameObject&)>::SeamCall;
  };

  // The one facade, its handle kept in its SceneInstance (SetInstance puts one in force; an empty
  // handle: the next use makes the base facade again). When there is none (never made, or gone
  // with the scene that held it), a new object "ZbFileIOCloudSync" is made with the kind that
  // ConfigBase::cloudSyncType names: the per-file and snapshot kinds are kept across scene loads;
  // the local-only kind, an unknown value and WhisperSync go with their scene. Every kind has its
  // maker in the game (the save module fills the per-file kind's, the services module
  // WhisperSync's, the shell the snapshot kind's); a kind without one logs one line and the base
  // facade stands in.
  static engine::Ref<ZbFileIOCloudSync> instance();

  // The file access of cloud-marked loads and saves.
  virtual ZbFileIO& GetDefaultFileIO();
  // The file access of the cloud copy.
  virtual ZbFileIO& GetCloudFileIO();
  virtual bool IsInConflict(const std::string& name);
  virtual void synchronize();

  // True for "CloudSync.NewData" and "CloudSync.DataUploaded".
  static bool isCloudSyncNotification(std::string_view message);
};
