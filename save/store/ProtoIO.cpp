/*
 * Turns a record into bytes and back with its type erased to a std::type_index and a void pointer,
 * and moves those bytes through a ZbFileIO. A load asks whether the file exists, reads the whole
 * stream into memory, then decodes; content that does not decode is renamed aside in the same
 * call. A save encodes everything before it touches the store. The names that must not be empty
 * sit in one mutex-guarded set shared by every caller.
 */
#include "save/store/ProtoIO.h"

#include <exception>
#include <istream>
#include <iterator>
#include <mutex>
#include <set>

#include "engine/Log.h"
#include "save/records/ProtoSerializer.h"
#include "save/store/Base64.h"
#include "save/store/ZbFileIO.h"
#include "save/sync/ZbFileIOCloudSync.h"

ZbFileIO& ProtoIO::LocalStore() { return ZbFileIO::instance(); }

ZbFileIO& ProtoIO::CloudStore() { return ZbFileIOCloudSync::instance()->GetDefaultFileIO(); }

// `record` must point to an object of exactly `type`: nothing here can check a void pointer. A
// negative key means the type has no registration.
bool ProtoIO::EncodeErased(std::type_index type, const void* record, std::vector<uint8_t>& out, std::string* error) {
  const int key = ProtoSerializer::GetKeyImpl(type);
  if (key < 0) {
    if (error) *error = std::string("type is not registered: ") + type.name();
    return false;
  }
  ProtoStatus status = ProtoSerializer::EncodeKey(key, record, out);
  if (!status && error) *error = status.error;
  return status.ok;
}

bool ProtoIO::DecodeErased(std::type_index type, std::span<const uint8_t> data, void* record, std::string* error) {
  const int key = ProtoSerializer::GetKeyImpl(type);
  if (key < 0) {
    if (error) *error = std::string("type is not registered: ") + type.name();
    return false;
  }
  // Exceptions become false here, and `record` may be partly filled by then. The header's
  // templates therefore decode into a local and move it out only on success.
  try {
    ProtoReader reader(data);
    ProtoSerializer().Deserialize(key, record, reader);
    return true;
  } catch (const std::exception& failure) {
    if (error) *error = failure.what();
    return false;
  }
}

bool ProtoIO::LoadInto(const std::string& name, ZbFileIO& store, std::type_index type, void* record) {
  if (!store.FileExists(name)) return false;
  std::vector<uint8_t> bytes;
  // A failure to open or read returns without renaming the file, since its content was never
  // judged.
  try {
    auto stream = store.FileReadStream(name);
    if (!stream) return false;
    bytes.assign(std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>());
    if (stream->bad()) {
      engine::Log::Warning("Cannot read " + name);
      return false;
    }
  } catch (const std::exception& failure) {
    engine::Log::Warning("Cannot read " + name + ": " + failure.what());
    return false;
  }
  std::string error;
  // Zero bytes are a valid encoding of a record with default values, so the decoder would accept
  // them. Setting `error` first makes the condition below skip decoding.
  if (bytes.empty() && IsNeverEmpty(name)) error = "the file is empty";
  if (!error.empty() || !DecodeErased(type, bytes, record, &error)) {
    // The file holds a save this build cannot read: it is kept aside before any new record can
    // be written over it.
    engine::Log::Warning("Cannot decode " + name + ": " + error);
    // The result is not needed: the load fails whether or not the rename worked.
    KeepUnreadableFile(name, store);
    return false;
  }
  return true;
}

namespace {

struct NeverEmptyNames {
  std::mutex mutex;
  std::set<std::string> names;
};

NeverEmptyNames& NeverEmpty() {
  // Built on first use, so names can be added even while other statics are still being
  // constructed.
  static NeverEmptyNames names;
  return names;
}

}  // namespace

void ProtoIO::SetNeverEmpty(const std::string& name) {
  std::lock_guard lock(NeverEmpty().mutex);
  NeverEmpty().names.insert(name);
}

bool ProtoIO::IsNeverEmpty(const std::string& name) {
  std::lock_guard lock(NeverEmpty().mutex);
  return NeverEmpty().names.contains(name);
}

bool ProtoIO::SaveErased(const std::string& name, ZbFileIO& store, std::type_index type, const void* record) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!EncodeErased(type, record, bytes, &error)) {
    engine::Log::Error("Cannot save " + name + ": " + error);
    return false;
  }
  bool written = false;
  // When the store returns false without throwing, `error` stays empty and the log line ends after
  // the name.
  try {
    written = store.Write(name, bytes);
  } catch (const std::exception& failure) {
    error = failure.what();
  }
  if (!written) {
    engine::Log::Error("Cannot save " + name + (error.empty() ? std::string() : ": " + error));
    return false;
  }
  return true;
}

std::optional<std::string> ProtoIO::KeepUnreadableFile(const std::string& name, ZbFileIO& store) {
  if (!store.FileExists(name)) return std::nullopt;
  std::string aside = name + ".unreadable";
  // Kept files are never replaced: the numbering goes on to the first free name.
  for (uint64_t n = 2; store.FileExists(aside); ++n) aside = name + ".unreadable-" + std::to_string(n);
  // A store's Rename may replace a file of the target name, so the search for a free name has to
  // come first.
  if (!store.Rename(name, aside)) {
    engine::Log::Error(name + " cannot be read and cannot be kept aside; a new record replaces it");
    return std::nullopt;
  }
  engine::Log::Error(name + " cannot be read; kept as " + aside + ", a new record replaces it");
  return aside;
}

std::string ProtoIO::ToBase64(const std::vector<uint8_t>& bytes) { return base64::Encode(bytes); }

std::optional<std::vector<uint8_t>> ProtoIO::FromBase64(std::string_view text) { return base64::Decode(text); }
