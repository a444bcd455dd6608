#include "save/records/ProtoSerializer.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Log.h"

namespace {

struct Registry {
  std::vector<ProtoSerializer::Entry> entries;
  std::unordered_map<std::type_index, int> keys;
};

// Punctuation sorts before digits, digits before letters.
int CharClass(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return 2;
  if (c >= '0' && c <= '9') return 1;
  return 0;
}

unsigned char Lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

}  // namespace

bool ProtoSerializer::NameLess(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    const int classA = CharClass(ca);
    const int classB = CharClass(cb);
    if (classA != classB) return classA < classB;
    if (Lower(ca) != Lower(cb)) return Lower(ca) < Lower(cb);
  }
  return a.size() < b.size();
}

namespace {

struct TypeSources {
  std::vector<ProtoSerializer::AddTypesFunction> functions;
  bool built = false;
};

TypeSources& Sources() {
  static TypeSources sources;
  return sources;
}

}  // namespace

void ProtoSerializer::AddTypes(AddTypesFunction add) {
  TypeSources& sources = Sources();
  if (add == nullptr || std::find(sources.functions.begin(), sources.functions.end(), add) != sources.functions.end())
    return;
  if (sources.built) {
    engine::Log::Error("Record types added after the record registry was first used; they stay unknown");
    return;
  }
  sources.functions.push_back(add);
}

static const Registry& TheRegistry() {
  static const Registry registry = [] {
    ProtoSerializer::Registrar registrar;
    Sources().built = true;
    for (auto add : Sources().functions) add(registrar);
    Registry built;
    built.entries = registrar.Take();
    std::stable_sort(built.entries.begin(), built.entries.end(),
                     [](const ProtoSerializer::Entry& a, const ProtoSerializer::Entry& b) {
                       return ProtoSerializer::NameLess(a.fullName, b.fullName);
                     });
    built.keys.reserve(built.entries.size());
    for (size_t i = 0; i < built.entries.size(); ++i) {
      if (!built.keys.emplace(built.entries[i].type, static_cast<int>(i)).second) {
        proto_detail::BadDescriptor("type registered twice: " + built.entries[i].fullName);
      }
    }
    return built;
  }();
  return registry;
}

int ProtoSerializer::GetKeyImpl(std::type_index type) {
  const Registry& registry = TheRegistry();
  auto it = registry.keys.find(type);
  return it == registry.keys.end() ? -1 : it->second;
}

const std::vector<ProtoSerializer::Entry>& ProtoSerializer::Entries() { return TheRegistry().entries; }

void ProtoSerializer::Serialize(int key, const void* value, ProtoWriter& writer) const {
  const auto& entries = Entries();
  if (key < 0 || static_cast<size_t>(key) >= entries.size()) return;
  entries[static_cast<size_t>(key)].write(value, writer);
}

bool ProtoSerializer::Deserialize(int key, void* value, ProtoReader& reader) const {
  const auto& entries = Entries();
  if (key < 0 || static_cast<size_t>(key) >= entries.size()) return false;
  entries[static_cast<size_t>(key)].read(value, reader);
  return true;
}

ProtoStatus ProtoSerializer::EncodeKey(int key, const void* value, std::vector<uint8_t>& out) {
  // Kept across encodes; an encode that starts inside another (none does) writes on its own.
  thread_local std::vector<uint8_t> scratch;
  thread_local std::vector<ProtoWriter::LongPrefix> scratchPrefixes;
  thread_local bool inUse = false;
  std::vector<uint8_t> own;
  std::vector<ProtoWriter::LongPrefix> ownPrefixes;
  std::vector<uint8_t>& buffer = inUse ? own : scratch;
  std::vector<ProtoWriter::LongPrefix>& prefixes = inUse ? ownPrefixes : scratchPrefixes;
  const bool took = !inUse;
  inUse = true;
  ProtoStatus status;
  const size_t before = out.size();
  try {
    ProtoWriter writer = ProtoWriter::Overwriting(buffer, &prefixes);
    ProtoSerializer().Serialize(key, value, writer);
    writer.AppendTo(out);
  } catch (const std::exception& error) {
    out.resize(before);
    status = ProtoStatus::Failure(error.what());
  }
  if (took) inUse = false;
  // A rare huge record does not keep its memory for the rest of the run.
  constexpr size_t kKeptCapacity = size_t{4} << 20;
  if (buffer.capacity() > kKeptCapacity) std::vector<uint8_t>().swap(buffer);
  if (prefixes.capacity() * sizeof(ProtoWriter::LongPrefix) > kKeptCapacity) {
    std::vector<ProtoWriter::LongPrefix>().swap(prefixes);
  }
  return status;
}

ProtoStatus ProtoSerializer::NotRegistered(const std::type_info& type) {
  return ProtoStatus::Failure(std::string("Type is not registered: ") + type.name());
}
