#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "save/records/RecordDescriptor.h"

// The outcome of an encode or decode: ok, or the error text.
struct ProtoStatus {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
  static ProtoStatus Failure(std::string text) { return {false, std::move(text)}; }
};

// The one serializer of every record type. Its registry (the types each module adds at start-up
// through AddTypes) gives each registered
// record and enum type a key, in the order of the types' full names compared without letter
// case; the top-level operations dispatch on that key and refuse a type that is not registered.
// A serializer holds no state.
//
// Use:
//   std::optional<std::vector<uint8_t>> bytes = ProtoSerializer::Encode(record);   // none: failed
//   std::optional<PlayerModel> model = ProtoSerializer::Decode<PlayerModel>(bytes); // none: failed
//   ProtoStatus s = ProtoSerializer::Encode(record, out);    // appends to out; s.error on failure
//   ProtoStatus s = ProtoSerializer::Decode(bytes, existing); // merges into an existing record
// A root record is its members one after the other (no header, no length); zero bytes decode to
// a record holding its constructor values. An enum as a root value is field 1, varint, always
// written. A type derived from a record is not encodable (a compile-time refusal).
class ProtoSerializer {
 public:
  enum class TypeKind { KeepsUnknownFields, SkipsUnknownFields, Enumeration };

  struct Entry {
    std::string fullName;
    std::type_index type;
    TypeKind kind;
    void (*write)(const void* value, ProtoWriter& writer);
    void (*read)(void* value, ProtoReader& reader);
  };

  // Collects the registered types (see AddTypes).
  class Registrar {
   public:
    template <typename T>
    void Add() {
      if constexpr (ProtoEnum<T>) {
        entries_.push_back({ProtoEnumDescriptor(T{}).fullName(), typeid(T), TypeKind::Enumeration, &WriteEnumRoot<T>,
                            &ReadEnumRoot<T>});
      } else {
        static_assert(ExactProtoRecord<T>, "a registered type is a record or an enum");
        const auto& descriptor = T::Descriptor();
        entries_.push_back(
            {descriptor.fullName(), typeid(T),
             descriptor.keepsUnknownFields() ? TypeKind::KeepsUnknownFields : TypeKind::SkipsUnknownFields,
             &WriteRecord<T>, &ReadRecord<T>});
      }
    }
    std::vector<Entry> Take() { return std::move(entries_); }

   private:
    std::vector<Entry> entries_;
  };

  // A module's record and enum types. Every module adds its own at start-up, before the first
  // encode or decode; the registry is built from all of them on first use (a function added
  // twice counts once; one added after that is refused with a logged error).
  using AddTypesFunction = void (*)(Registrar& registrar);
  static void AddTypes(AddTypesFunction add);

  // The key of exactly this type, or -1.
  static int GetKeyImpl(std::type_index type);
  // Every registered type, in key order.
  static const std::vector<Entry>& Entries();
  // The key order: case-insensitive, punctuation before digits before letters, a prefix first.
  static bool NameLess(const std::string& a, const std::string& b);

  // Key-level dispatch. A key outside the registry writes nothing (Serialize) or reads nothing
  // and gives false (Deserialize). Failures are ProtoException; the operations below catch them.
  void Serialize(int key, const void* value, ProtoWriter& writer) const;
  bool Deserialize(int key, void* value, ProtoReader& reader) const;

  template <typename T>
  requires ExactProtoRecord<T> || ProtoEnum<T>
  static ProtoStatus Encode(const T& value, std::vector<uint8_t>& out) {
    // The registry never changes once built (its first use builds it): one lookup per type.
    static const int key = GetKeyImpl(typeid(T));
    if (key < 0) return NotRegistered(typeid(T));
    return EncodeKey(key, &value, out);
  }

  // Appends the encoding of the value of a registered key. The bytes are put together in a
  // buffer the thread keeps, so that `out` grows once, by exactly their size. Failures are
  // results; `out` is left as it was.
  static ProtoStatus EncodeKey(int key, const void* value, std::vector<uint8_t>& out);

  template <typename T>
  requires ExactProtoRecord<T> || ProtoEnum<T>
  static std::optional<std::vector<uint8_t>> Encode(const T& value) {
    std::vector<uint8_t> out;
    if (!Encode(value, out)) return std::nullopt;
    return out;
  }

  // Reads one root message from all of the data, merging into the value. The merge is made in a
  // copy: a failure leaves the value as it was.
  template <typename T>
  requires ExactProtoRecord<T> || ProtoEnum<T>
  static ProtoStatus Decode(std::span<const uint8_t> data, T& value) {
    // The registry never changes once built (its first use builds it): one lookup per type.
    static const int key = GetKeyImpl(typeid(T));
    if (key < 0) return NotRegistered(typeid(T));
    T merged = value;
    ProtoStatus status = DecodeKey(key, data, &merged);
    if (status) value = std::move(merged);
    return status;
  }

  // A new record read from all of the data, or none on failure.
  template <typename T>
  requires ExactProtoRecord<T> || ProtoEnum<T>
  static std::optional<T> Decode(std::span<const uint8_t> data) {
    static const int key = GetKeyImpl(typeid(T));
    if (key < 0) return std::nullopt;
    T value{};
    if (!DecodeKey(key, data, &value)) return std::nullopt;
    return value;
  }

  // Reads all of the data into the value of a registered key, in place: a failure may leave it
  // partly merged (the operations above hand such a value to no caller).
  static ProtoStatus DecodeKey(int key, std::span<const uint8_t> data, void* value) {
    try {
      ProtoReader reader(data);
      ProtoSerializer().Deserialize(key, value, reader);
      return {};
    } catch (const std::exception& error) {
      return ProtoStatus::Failure(error.what());
    }
  }

 private:
  static ProtoStatus NotRegistered(const std::type_info& type);

  template <typename T>
  static void WriteRecord(const void* value, ProtoWriter& writer) {
    T::Descriptor().Write(*static_cast<const T*>(value), writer);
  }
  template <typename T>
  static void ReadRecord(void* value, ProtoReader& reader) {
    T::Descriptor().Read(*static_cast<T*>(value), reader);
  }
  // The stand-alone form of an enum: field 1, varint, always written.
  template <typename E>
  static void WriteEnumRoot(const void* value, ProtoWriter& writer) {
    writer.WriteHeader(1, WireType::Varint);
    proto_detail::ValueCodec<E>::Write(writer, *static_cast<const E*>(value));
  }
  template <typename E>
  static void ReadEnumRoot(void* value, ProtoReader& reader) {
    for (;;) {
      FieldHeader header = reader.ReadFieldHeader();
      if (header.field == 0) return;
      if (header.field == 1) {
        if (header.wire != WireType::Varint) throw ProtoException("Wire type of an enum value is not varint");
        proto_detail::ValueCodec<E>::Read(reader, *static_cast<E*>(value));
      } else {
        reader.SkipField(header);
      }
    }
  }
};
