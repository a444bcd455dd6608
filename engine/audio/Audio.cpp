#include "engine/audio/Audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlBackend.h"

namespace engine {
namespace {

class NullAudioBackend final : public AudioBackend {
 public:
  std::string_view name() const override { return "null"; }
};

// Every piece of the engine's audio state.
struct AudioState {
  std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  // Clips by name; a name without a readable file maps to null (its warning is logged once).
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
  // Whether every clip of the folder has been read (at the first clip asked for).
  bool folderRead = false;
  // Counts the times the clips were dropped, so that sources know their cached clip is gone.
  uint32_t clipGeneration = 1;
  std::array<float, kAudioGroupCount> levels{};
  std::vector<AudioSource*> sources;
  std::vector<AudioListener*> listeners;  // the last one is heard through
  // While keepRead: each file's read (or why it could not be read), by its path and whether its
  // samples were read; dropping the clips keeps them.
  bool keepRead = false;
  struct KeptRead {
    std::optional<AudioClip> clip;
    std::string error;
  };
  std::map<std::string, KeptRead, std::less<>> kept;
};

// Never destroyed: sources freed by the object model's own teardown at exit still reach it.
AudioState& State() {
  static AudioState* state = new AudioState;
  return *state;
}

void DropClips(AudioState& state) {
  state.backend->ForgetClips();
  state.clips.clear();
  state.folderRead = false;
  ++state.clipGeneration;
}

std::unique_ptr<AudioClip> ReadClip(const std::filesystem::path& path, std::string_view name, bool withSamples) {
  AudioState& state = State();
  std::string error;
  std::optional<AudioClip> clip;
  if (state.keepRead) {
    const std::string key = path.string() + (withSamples ? "|samples" : "|length");
    auto it = state.kept.find(key);
    if (it == state.kept.end()) {
      AudioState::KeptRead read;
      read.clip = ReadAudioClip(path.string(), withSamples, read.error);
      it = state.kept.emplace(key, std::move(read)).first;
    }
    clip = it->second.clip;
    error = it->second.error;
  } else {
    clip = ReadAudioClip(path.string(), withSamples, error);
  }
  if (!clip) {
    Log::Warning("Sound clip \"" + std::string(name) + "\" cannot be read from " + path.string() + ": " + error);
    return nullptr;
  }
  clip->name = std::string(name);
  auto read = std::make_unique<AudioClip>(std::move(*clip));
  state.backend->Prepare(*read);
  return read;
}

// Every clip of the folder at once, so that a clip first played late in a match costs its frame
// nothing (an Ogg file's header alone takes thousands of allocations to read).
void ReadFolder(AudioState& state) {
  state.folderRead = true;
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(Resources::root()) / Audio::kClipFolder;
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && (it->path().extension() == ".ogg" || it->path().extension() == ".wav")) {
      files.push_back(it->path());
    }
  }
  // An Ogg file before a WAV file of the same name.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.stem() != b.stem() ? a.stem() < b.stem() : a.extension() == ".ogg" && b.extension() != ".ogg";
  });
  for (const fs::path& path : files) {
    const std::string name = path.stem().string();
    if (state.clips.contains(name)) continue;
    state.clips.emplace(name, ReadClip(path, name, state.backend->needsSamples()));
  }
}

std::unique_ptr<AudioClip> LoadClip(std::string_view name, bool withSamples) {
  if (!Resources::IsValidName(name)) {
    Log::Warning("Sound clip \"" + std::string(name) + "\" is not a plain relative name: it plays nothing");
    return nullptr;
  }
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(Resources::root()) / Audio::kClipFolder;
  for (const char* extension : {".ogg", ".wav"}) {
    const fs::path path = folder / (std::string(name) + extension);
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return ReadClip(path, name, withSamples);
  }
  Log::Warning("Sound clip \"" + std::string(name) + "\" not found: no " + Audio::kClipFolder + "/" +
               std::string(name) + ".ogg or .wav in " + folder.parent_path().string());
  return nullptr;
}

}  // namespace

AudioBackend& Audio::backend() { return *State().backend; }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  AudioState& state = State();
  DropClips(state);
  state.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  for (int g = 0; g < kAudioGroupCount; ++g) {
    state.backend->SetGroupGain(static_cast<AudioGroup>(g), GainOfLevel(state.levels[static_cast<size_t>(g)]));
  }
}

void Audio::OpenOutput(bool device) {
  if (!device) {
    SetBackend(nullptr);
    return;
  }
  std::string error;
  std::unique_ptr<OpenAlBackend> backend = OpenAlBackend::OpenDevice(error);
  if (!backend) {
    Log::Warning("No audio device (" + error + "): the game runs without sound");
    SetBackend(nullptr);
    return;
  }
  Log::Info("Sound plays on " + backend->deviceName());
  SetBackend(std::move(backend));
}

const AudioClip* Audio::Clip(std::string_view name) {
  if (name.empty()) return nullptr;
  AudioState& state = State();
  if (auto it = state.clips.find(name); it != state.clips.end()) return it->second.get();
  if (!state.folderRead) {
    ReadFolder(state);
    if (auto it = state.clips.find(name); it != state.clips.end()) return it->second.get();
  }
  auto [it, added] = state.clips.emplace(std::string(name), LoadClip(name, state.backend->needsSamples()));
  return it->second.get();
}

void Audio::SetGroupLevel(AudioGroup group, float decibels) {
  AudioState& state = State();
  state.levels[static_cast<size_t>(group)] = decibels;
  state.backend->SetGroupGain(group, GainOfLevel(decibels));
}

float Audio::groupLevel(AudioGroup group) { return State().levels[static_cast<size_t>(group)]; }

float Audio::groupGain(AudioGroup group) { return GainOfLevel(groupLevel(group)); }

float Audio::GainOfLevel(float decibels) {
  if (!(decibels > -80.0f)) return 0.0f;  // the mixer's floor (and NaN) is silence
  return std::pow(10.0f, std::min(decibels, 20.0f) / 20.0f);
}

Ref<AudioListener> Audio::listener() {
  const auto& listeners = State().listeners;
  return listeners.empty() ? Ref<AudioListener>() : Ref<AudioListener>(listeners.back());
}

void Audio::Update() {
  AudioState& state = State();
  AudioBackend& backend = *state.backend;
  backend.BeginFrame();
  for (AudioSource* source : state.sources) source->SyncVoices(backend);
  if (!state.listeners.empty()) {
    const Ref<Transform> t = state.listeners.back()->transform();
    backend.SetListener(ListenerPose{t->position(), t->forward(), t->up()});
  }
  backend.EndFrame();
}

void Audio::Reset() {
  AudioState& state = State();
  DropClips(state);
  state.levels.fill(0.0f);
  for (int g = 0; g < kAudioGroupCount; ++g) state.backend->SetGroupGain(static_cast<AudioGroup>(g), 1.0f);
}

void Audio::KeepReadClips(bool keep) {
  AudioState& state = State();
  state.keepRead = keep;
  if (!keep) state.kept.clear();
}

uint32_t Audio::clipGeneration() { return State().clipGeneration; }

void Audio::Add(AudioSource* source) { State().sources.push_back(source); }

void Audio::Remove(AudioSource* source) {
  auto& sources = State().sources;
  if (auto it = std::find(sources.begin(), sources.end(), source); it != sources.end()) {
    *it = sources.back();
    sources.pop_back();
  }
}

void Audio::Add(AudioListener* listener) {
  Remove(listener);
  State().listeners.push_back(listener);
}

void Audio::Remove(AudioListener* listener) { std::erase(State().listeners, listener); }

}  // namespace engine
