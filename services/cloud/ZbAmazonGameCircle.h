#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/BehaviourSingleton.h"
#include "engine/Event.h"

// The engine side of the games platform's key-value storage (WhisperSync): one text value per
// name, a local and a cloud one, and a conflict flag per name. This is the bridge's off-device
// form only (no Java side here): the values are plain files through ZbFileIO::instance(), the
// file "<name>.cloud" standing for the cloud value, written too while syncWithServer is set; a
// name is in conflict while its cloud file exists; synchronising and starting do nothing.
//
// Values are the Base64 texts of save files' bytes: the files hold the bytes themselves, so a
// plain local load of a save file reads the same record (a text that is not Base64 is kept as
// its own bytes and read back as their Base64).
class ZbAmazonGameCircle : public BehaviourSingletonInit<ZbAmazonGameCircle> {
 public:
  static constexpr const char* kTypeName = "ZbAmazonGameCircle";
  static constexpr const char* kCloudSuffix = ".cloud";

  // Also write the cloud file (off-device form only).
  bool syncWithServer = false;
  // When set, the next frame broadcasts "CloudSync.NewData".
  bool syncEvent = false;

  void Init() override;
  void Update() override;

  // False when a write was refused.
  bool wsSetString(const std::string& name, const std::string& data, bool markResolved);
  // The value, or the empty text when the name is not set.
  std::string wsGetString(const std::string& name);
  std::string wsGetCloudString(const std::string& name);
  bool wsIsSet(const std::string& name);
  bool wsIsInConflict(const std::string& name);
  void wsSynchronize() {}
  void StartGameCircle() {}

  // The Base64 text of the bytes (the empty text for none or no bytes); false when a write was
  // refused.
  bool wsSetBytes(const std::string& name, const std::optional<std::vector<uint8_t>>& bytes, bool markResolved);
  std::optional<std::vector<uint8_t>> wsGetBytes(const std::string& name) { return getBytes(wsGetString(name)); }
  std::optional<std::vector<uint8_t>> wsGetCloudBytes(const std::string& name) {
    return getBytes(wsGetCloudString(name));
  }
  // None for an empty text or one that is not Base64, else the decoded bytes.
  static std::optional<std::vector<uint8_t>> getBytes(const std::string& text);

 private:
  void OnMessage(const std::string&) {}
  bool WriteValue(const std::string& file, const std::string& data);
  std::string ReadValue(const std::string& file);

  engine::ScopedConnection messages_;
};
