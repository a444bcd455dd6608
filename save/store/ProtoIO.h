#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "save/records/ProtoRecord.h"

class ZbFileIO;

// Load and save of one record to a named file (the local store, the cloud-sync facade's store or
// a given one), a byte array or a Base64 text. Loads give false and leave the record none on any
// failure; an existing empty file or text decodes to a new record, except a file named never
// empty (SetNeverEmpty). A file that exists but does not decode (or is empty and named never
// empty) is kept aside by the load (KeepUnreadableFile), so no new record is written over it. Saves encode into memory
// first and hand the store the whole bytes at once, so a failed encoding writes nothing; a failed save gives false and
// logs an error with the file's name.
class ProtoIO {
 public:
  ProtoIO() = delete;

  template <SavedRecord T>
  static bool LoadFromFile(const std::string& name, ZbFileIO& store, std::optional<T>& record) {
    record.reset();
    T loaded{};
    if (!LoadInto(name, store, typeid(T), &loaded)) return false;
    record = std::move(loaded);
    return true;
  }
  template <SavedRecord T>
  static bool LoadFromFile(const std::string& name, std::optional<T>& record) {
    return LoadFromFile(name, LocalStore(), record);
  }
  template <SavedRecord T>
  static bool LoadFromFileLocal(const std::string& name, std::optional<T>& record) {
    return LoadFromFile(name, LocalStore(), record);
  }
  template <SavedRecord T>
  static bool LoadFromFileCloudSync(const std::string& name, std::optional<T>& record) {
    return LoadFromFile(name, CloudStore(), record);
  }

  // A null record saves a new record of the type.
  template <SavedRecord T>
  static bool SaveToFile(const std::string& name, ZbFileIO& store, const T* record) {
    if (record == nullptr) {
      const T fresh{};
      return SaveErased(name, store, typeid(T), &fresh);
    }
    return SaveErased(name, store, typeid(T), record);
  }
  template <SavedRecord T>
  static bool SaveToFile(const std::string& name, ZbFileIO& store, const T& record) {
    return SaveErased(name, store, typeid(T), &record);
  }
  template <SavedRecord T>
  static bool SaveToFile(const std::string& name, const T& record) {
    return SaveErased(name, LocalStore(), typeid(T), &record);
  }
  // Through the store the cloud-sync facade hands out, asked for anew on every call.
  template <SavedRecord T>
  static bool SaveToFileCloudSync(const std::string& name, const T& record) {
    return SaveErased(name, CloudStore(), typeid(T), &record);
  }

  template <SavedRecord T>
  static std::optional<std::vector<uint8_t>> SerializeToByteArray(const T& record) {
    std::vector<uint8_t> bytes;
    if (!EncodeErased(typeid(T), &record, bytes, nullptr)) return std::nullopt;
    return bytes;
  }
  template <SavedRecord T>
  static bool LoadFromByteStream(std::span<const uint8_t> bytes, std::optional<T>& record) {
    record.reset();
    T loaded{};
    if (!DecodeErased(typeid(T), bytes, &loaded, nullptr)) return false;
    record = std::move(loaded);
    return true;
  }
  // A null record gives the empty text; none when the record cannot be encoded.
  template <SavedRecord T>
  static std::optional<std::string> SerializeToByte64(const T* record) {
    if (record == nullptr) return std::string();
    auto bytes = SerializeToByteArray(*record);
    if (!bytes) return std::nullopt;
    return ToBase64(*bytes);
  }
  template <SavedRecord T>
  static bool LoadFromBase64String(std::string_view text, std::optional<T>& record) {
    record.reset();
    auto bytes = FromBase64(text);
    if (!bytes) return false;
    return LoadFromByteStream(*bytes, record);
  }

  // Before a new record replaces a file that exists but cannot be read: gives the file another
  // name beside it, the first free one of "<name>.unreadable", then "-2", "-3", ... (a kept file is
  // never replaced), and logs an error. The new name, or none when there is no such file or it
  // cannot be renamed.
  static std::optional<std::string> KeepUnreadableFile(const std::string& name, ZbFileIO& store);

  // Files of this name are never saved empty (their records always hold a value), so an empty
  // file of that name lost its content and does not load. Set at start-up by the module that
  // knows the file.
  static void SetNeverEmpty(const std::string& name);
  static bool IsNeverEmpty(const std::string& name);

 private:
  static ZbFileIO& LocalStore();
  static ZbFileIO& CloudStore();
  static bool LoadInto(const std::string& name, ZbFileIO& store, std::type_index type, void* record);
  static bool SaveErased(const std::string& name, ZbFileIO& store, std::type_index type, const void* record);
  static bool EncodeErased(std::type_index type, const void* record, std::vector<uint8_t>& out, std::string* error);
  static bool DecodeErased(std::type_index type, std::span<const uint8_t> data, void* record, std::string* error);
  static std::string ToBase64(const std::vector<uint8_t>& bytes);
  static std::optional<std::vector<uint8_t>> FromBase64(std::string_view text);
};
