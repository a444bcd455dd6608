#include "engine/testing/AudioTestKit.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlBackend.h"

namespace engine::testing {

void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate) {
  std::filesystem::create_directories(path.parent_path());
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  sf_write_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);
}

std::vector<float> Sine(float frequency, float amplitude, int n, int sampleRate) {
  std::vector<float> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    out[static_cast<size_t>(i)] =
        amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * i / sampleRate));
  }
  return out;
}

float StereoChunk::Rms() const {
  double sum = 0.0;
  for (float v : left) sum += double{v} * v;
  for (float v : right) sum += double{v} * v;
  const size_t n = left.size() + right.size();
  return n == 0 ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(n)));
}

float StereoChunk::Peak() const {
  float peak = 0.0f;
  for (float v : left) peak = std::max(peak, std::fabs(v));
  for (float v : right) peak = std::max(peak, std::fabs(v));
  return peak;
}

LoopbackAudio::LoopbackAudio() {
  std::string error;
  std::unique_ptr<OpenAlBackend> backend = OpenAlBackend::OpenLoopback(kSampleRate, error);
  if (!backend) {
    ADD_FAILURE() << "no loopback device: " << error;
    return;
  }
  backend_ = backend.get();
  Audio::SetBackend(std::move(backend));
}

LoopbackAudio::~LoopbackAudio() {
  if (backend_) Audio::SetBackend(nullptr);
}

StereoChunk LoopbackAudio::Render(int frames) {
  StereoChunk chunk;
  if (!backend_ || frames <= 0) return chunk;
  buffer_.resize(static_cast<size_t>(frames) * 2);
  backend_->Render(buffer_.data(), frames);
  chunk.left.resize(static_cast<size_t>(frames));
  chunk.right.resize(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    chunk.left[static_cast<size_t>(i)] = buffer_[static_cast<size_t>(2 * i)];
    chunk.right[static_cast<size_t>(i)] = buffer_[static_cast<size_t>(2 * i + 1)];
  }
  return chunk;
}

const StereoChunk& LoopbackAudio::Step() {
  Runtime::Step();
  Audio::Update();
  chunks_.push_back(Render(static_cast<int>(std::lround(Runtime::frameStep() * kSampleRate))));
  return chunks_.back();
}

VoiceId RecordingAudioBackend::Start(const VoiceStart& start) {
  Started started;
  started.id = VoiceId{static_cast<uint32_t>(voices.size()), 1};
  started.start = start;
  started.clip = start.clip ? start.clip->name : std::string();
  started.gain = start.gain;
  started.pitch = start.pitch;
  started.position = start.position;
  voices.push_back(started);
  return started.id;
}

RecordingAudioBackend::Started* RecordingAudioBackend::Find(VoiceId voice) {
  if (!voice || voice.index >= voices.size()) return nullptr;
  return &voices[voice.index];
}

void RecordingAudioBackend::Update(VoiceId voice, float gain, float pitch, Vector3 position) {
  if (Started* v = Find(voice)) {
    v->gain = gain;
    v->pitch = pitch;
    v->position = position;
    ++v->updates;
  }
}

void RecordingAudioBackend::Stop(VoiceId voice) {
  if (Started* v = Find(voice)) v->stopped = true;
}

}  // namespace engine::testing
