/*
 * Keeps named values as files, with the sets going through WriteValue and the gets through
 * ReadValue, which convert between Base64 text and raw bytes. The byte variants wrap the text
 * ones. Update turns a set syncEvent into one broadcast on the next frame.
 */
#include "services/cloud/ZbAmazonGameCircle.h"

#include "platform/ZbNotificationCenter.h"
#include "save/store/Base64.h"
#include "save/store/ZbFileIO.h"
#include "save/sync/ZbFileIOCloudSync.h"

void ZbAmazonGameCircle::Init() {
  if (auto center = ZbNotificationCenter::instance()) {
    engine::Ref<ZbAmazonGameCircle> self(this);
    messages_ = center->onMessage().Connect(gameObject(), [self](const std::string& message) {
      // The reference tests false once the component is gone, so a late message is dropped.
      if (self) self->OnMessage(message);
    });
  }
  StartGameCircle();
}

void ZbAmazonGameCircle::Update() {
  if (!syncEvent) return;
  // Cleared before the broadcast, so a listener that sets it again gets another one next frame.
  syncEvent = false;
  if (auto center = ZbNotificationCenter::instance()) {
    center->Broadcast(std::string(ZbFileIOCloudSync::NOTIFICATION_NEW_DATA));
  }
}

bool ZbAmazonGameCircle::WriteValue(const std::string& file, const std::string& data) {
  auto bytes = base64::Decode(data);
  // "hi!" is not Base64, so its three bytes are stored as they are and read back as "aGkh".
  return bytes ? ZbFileIO::instance().Write(file, *bytes) : ZbFileIO::instance().Write(file, data);
}

std::string ZbAmazonGameCircle::ReadValue(const std::string& file) {
  ZbFileIO& store = ZbFileIO::instance();
  if (!store.FileExists(file)) return std::string();
  auto bytes = store.Read(file);
  return bytes ? base64::Encode(*bytes) : std::string();
}

bool ZbAmazonGameCircle::wsSetString(const std::string& name, const std::string& data, bool /*markResolved*/) {
  if (!WriteValue(name, data)) return false;
  // The local value is already written at this point, so false can also mean that only the cloud
  // write was refused.
  return !syncWithServer || WriteValue(name + kCloudSuffix, data);
}

std::string ZbAmazonGameCircle::wsGetString(const std::string& name) { return ReadValue(name); }

std::string ZbAmazonGameCircle::wsGetCloudString(const std::string& name) { return ReadValue(name + kCloudSuffix); }

bool ZbAmazonGameCircle::wsIsSet(const std::string& name) { return ZbFileIO::instance().FileExists(name); }

bool ZbAmazonGameCircle::wsIsInConflict(const std::string& name) {
  return ZbFileIO::instance().FileExists(name + kCloudSuffix);
}

bool ZbAmazonGameCircle::wsSetBytes(const std::string& name, const std::optional<std::vector<uint8_t>>& bytes,
                                    bool markResolved) {
  // None and an empty vector are stored alike, and both read back as none.
  return wsSetString(name, bytes && !bytes->empty() ? base64::Encode(*bytes) : std::string(), markResolved);
}

std::optional<std::vector<uint8_t>> ZbAmazonGameCircle::getBytes(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return base64::Decode(text);
}
