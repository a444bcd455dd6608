/*
 * Plays clips through a fixed set of OpenAL sources, on the default device or on a loopback device
 * whose mix the caller renders. Start uploads a clip's samples if needed, lets Choose pick a
 * source and sends the settings that differ from those the source last got; Update and SetListener
 * pass on later changes that are large enough. Each voice mirrors the values last sent to its
 * source, and its generation tells a current id from a stale one. Changes between BeginFrame and
 * EndFrame go out in one deferred batch where OpenAL supports that. Playing calls rely on this
 * backend's context being current; ForgetClips and the destructor see to it themselves.
 */
#include "engine/audio/OpenAlBackend.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Engine coordinates are left-handed, OpenAL's right-handed: z is mirrored.
void ToAl(Vector3 v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  // The position (0, 2, -4) goes out as (0, 2, 4); StateOf negates z again on the way back.
  out[2] = -v.z;
}

std::string AlcError(ALCdevice* device, const char* what) {
  // Reading the error also clears it, and it belongs to the device, so this has to run before the
  // device is closed.
  const ALCenum code = alcGetError(device);
  const ALCchar* text = alcGetString(device, code);
  return std::string(what) + " failed" + (code != ALC_NO_ERROR && text ? std::string(": ") + text : std::string());
}

// Makes a context current for a scope and puts the one before back (none when it was this one).
class CurrentContext {
 public:
  explicit CurrentContext(ALCcontext* context, bool closing = false) : previous_(alcGetCurrentContext()) {
    // The context is about to be destroyed, so the destructor must leave none current instead of
    // making this one current again.
    if (closing && previous_ == context) previous_ = nullptr;
    alcMakeContextCurrent(context);
  }
  ~CurrentContext() { alcMakeContextCurrent(previous_); }
  CurrentContext(const CurrentContext&) = delete;
  CurrentContext& operator=(const CurrentContext&) = delete;

 private:
  ALCcontext* previous_;
};

// Standard error goes nowhere for a scope: OpenAL Soft and the sound libraries under it report a
// missing device there themselves, where the engine's one warning says so instead.
class QuietStandardError {
 public:
  QuietStandardError() {
    // Text still buffered goes out to the real standard error before the descriptor is switched;
    // the destructor flushes again so that text written meanwhile goes to /dev/null.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

// Needs the new context current already, since the al calls below act on the current one; Make
// sees to that. A failure to create a source is not reported here but stays in alGetError, where
// Make looks for it.
OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback, int sampleRate)
    : device_(device), context_(context), loopback_(loopback), sampleRate_(sampleRate) {
  const ALCchar* name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
  if (name == nullptr || *name == '\0') name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  deviceName_ = name ? name : "OpenAL";
  // With the rolloff of 1 that Start gives spatial voices, the gain is minDistance / distance,
  // held between the two distances: a minDistance of 2 heard from 8 away gives 0.25.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  deferredUpdates_ = alIsExtensionPresent("AL_SOFT_deferred_updates") == AL_TRUE;
  deviceClock_ = alcIsExtensionPresent(device, "ALC_SOFT_device_clock") == ALC_TRUE;
  for (Voice& voice : voices_) {
    ALuint source = 0;
    alGenSources(1, &source);
    voice.source = source;
  }
}

// Takes over the device: on failure it is closed here or by the backend's destructor, so callers
// must not close it again. On success the new context stays current.
std::unique_ptr<OpenAlBackend> OpenAlBackend::Make(ALCdevice* device, const int* attributes, bool loopback,
                                                   std::string& error) {
  ALCcontext* context = alcCreateContext(device, attributes);
  if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
    error = AlcError(device, "alcCreateContext");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  ALCint rate = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(device, context, loopback, rate));
  if (alGetError() != AL_NO_ERROR) {
    error = "the voices could not be made";
    // Returning destroys the backend, which frees its sources, the context and the device.
    return nullptr;
  }
  return backend;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice(std::string& error) {
  // Stays in place through Make as well, so messages from creating the context are silenced too.
  const QuietStandardError quiet;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    error = "OpenAL opened no output device";
    return nullptr;
  }
  return Make(device, nullptr, false, error);
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate, std::string& error) {
  // Extensions of no particular device are asked for with a null device, and this must come before
  // the first call of a loopback function.
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
    error = "OpenAL has no ALC_SOFT_loopback";
    return nullptr;
  }
  ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (device == nullptr) {
    error = AlcError(nullptr, "alcLoopbackOpenDeviceSOFT");
    return nullptr;
  }
  if (alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
    error = "the loopback device cannot mix stereo floats at " + std::to_string(sampleRate) + " Hz";
    alcCloseDevice(device);
    return nullptr;
  }
  // Pairs of key and value, ended by 0. HRTF and the output limiter are off, so neither alters the
  // rendered samples.
  const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            sampleRate,
                            ALC_HRTF_SOFT,
                            ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT,
                            ALC_FALSE,
                            0};
  return Make(device, attributes, true, error);
}

OpenAlBackend::~OpenAlBackend() {
  {
    // The inner scope ends before the context is destroyed, because OpenAL does not destroy a
    // context that is current.
    const CurrentContext current(context_, true);
    ForgetClips();
    for (Voice& voice : voices_) alDeleteSources(1, &voice.source);
  }
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

// Null for the empty id, an index out of range, or a voice since started anew or forgotten. A
// voice that was merely stopped is still found, with a null clip, so callers check that as well.
OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId id) {
  if (!id || id.index >= voices_.size()) return nullptr;
  Voice& voice = voices_[id.index];
  return voice.generation == id.generation ? &voice : nullptr;
}

const OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId id) const { return const_cast<OpenAlBackend*>(this)->Find(id); }

bool OpenAlBackend::Sounding(const Voice& voice) const {
  if (voice.clip == nullptr) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

// Uploads on first use and afterwards returns the handle kept in the clip. Gives 0 for a clip
// without samples or a failed upload; nothing is kept then, so the next call tries again.
unsigned OpenAlBackend::BufferOf(const AudioClip& clip) {
  if (clip.backendHandle != 0) return clip.backendHandle;
  if (clip.samples.empty()) return 0;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const ALenum format = clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, clip.samples.data(), static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)),
               clip.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_.push_back(buffer);
  // The clip's address is kept so that ForgetClips can clear its handle: an uploaded clip must
  // stay alive and in place until then.
  bufferClips_.push_back(&clip);
  clip.backendHandle = buffer;
  return buffer;
}

// Nanoseconds on the device's own clock. Without the extension it gives the largest value, which
// makes every started voice count as due in Choose, so OpenAL is asked about each.
int64_t OpenAlBackend::DeviceClock() const {
  if (!deviceClock_) return std::numeric_limits<int64_t>::max();
  ALCint64SOFT clock = 0;
  alcGetInteger64vSOFT(device_, ALC_DEVICE_CLOCK_SOFT, 1, &clock);
  return clock;
}

OpenAlBackend::Voice& OpenAlBackend::Choose(unsigned buffer, int64_t now) {
  // A silent voice that holds the buffer already, else one that holds none. OpenAL is asked only
  // of the voices started, not yet found silent and due to have ended; those that ended are
  // marked free. When every voice seems to sound, those not yet due are asked too (a pitch
  // raised while a voice played ends it early).
  std::array<bool, kVoices> silent{};
  Voice* empty = nullptr;
  bool anySilent = false;
  for (int pass = 0; pass < 2 && !anySilent; ++pass) {
    for (size_t i = 0; i < voices_.size(); ++i) {
      Voice& voice = voices_[i];
      // Clearing the clip records the silence, so later searches need not ask OpenAL about this
      // voice until it is started again.
      if (voice.clip != nullptr && (pass == 1 || voice.endsAt <= now) && !Sounding(voice)) voice.clip = nullptr;
      silent[i] = voice.clip == nullptr;
      if (!silent[i]) continue;
      anySilent = true;
      if (voice.attached == buffer) return voice;
      if (empty == nullptr && voice.attached == 0) empty = &voice;
    }
  }
  if (empty != nullptr) return *empty;
  // Else a silent voice of the buffer that the most silent voices hold (the clip that can spare
  // one best); with none silent, the one started longest ago.
  Voice* chosen = nullptr;
  int best = 0;
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (!silent[i]) continue;
    int holders = 0;
    // Each silent voice counts itself, so any silent voice beats the initial best of 0. If the
    // silent voices hold buffers A, B, A and A, A has three holders and its first voice is given
    // up, while B stays attached for its next start.
    for (size_t k = 0; k < voices_.size(); ++k) holders += silent[k] && voices_[k].attached == voices_[i].attached;
    if (holders > best) {
      best = holders;
      chosen = &voices_[i];
    }
  }
  if (chosen != nullptr) return *chosen;
  chosen = &voices_[0];
  for (Voice& voice : voices_) {
    if (voice.startOrder < chosen->startOrder) chosen = &voice;
  }
  return *chosen;
}

// Opens the batch at the first real change of a frame, so a frame without changes costs no OpenAL
// call. Outside a frame, changes apply at once.
void OpenAlBackend::Deferring() {
  if (inFrame_ && deferredUpdates_ && !deferring_) {
    alDeferUpdatesSOFT();
    deferring_ = true;
  }
}

// Sends the voice's gain times its group's: 0.4 in a group at 0.5 goes out as 0.2. Unless exact, a
// small change is skipped, but one to or from silence is sent. The comparison is with the gain
// last sent, so slow fades add up until they pass the threshold.
void OpenAlBackend::ApplyGain(Voice& voice, bool exact) {
  const float gain = voice.gain * groupGains_[static_cast<size_t>(voice.group)];
  if (voice.set && voice.alGain == gain) return;
  if (!exact && voice.set && (gain == 0.0f) == (voice.alGain == 0.0f) &&
      std::abs(gain - voice.alGain) <= kGainShare * std::max(gain, voice.alGain)) {
    return;
  }
  Deferring();
  voice.alGain = gain;
  alSourcef(voice.source, AL_GAIN, gain);
}

void OpenAlBackend::SendPosition(Voice& voice, Vector3 position) {
  Deferring();
  // Kept in engine coordinates, since Start and Update compare it with engine positions.
  voice.position = position;
  ALfloat p[3];
  ToAl(position, p);
  alSourcefv(voice.source, AL_POSITION, p);
}

void OpenAlBackend::Prepare(const AudioClip& clip) { BufferOf(clip); }

// Returns the empty id when there is no clip or no buffer for it. Otherwise a voice is always
// found, if need be by cutting off the oldest one.
VoiceId OpenAlBackend::Start(const VoiceStart& start) {
  if (start.clip == nullptr) return {};
  const ALuint buffer = BufferOf(*start.clip);
  if (buffer == 0) return {};
  const int64_t now = DeviceClock();
  Voice& voice = Choose(buffer, now);
  const ALuint source = voice.source;
  if (voice.clip != nullptr) alSourceStop(source);  // a voice taken while it sounds
  // OpenAL allocates each time a buffer is attached: a voice keeps its clip's buffer when it can
  // (playing a stopped source starts it from the beginning).
  if (voice.attached != buffer) {
    // OpenAL refuses a new buffer on a playing source, which is why the stop above comes first.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    voice.attached = buffer;
  }
  // Ids handed out for this voice's earlier sounds stop matching here. On wrapping round, 0 is
  // skipped because it means no voice.
  ++voice.generation;
  if (voice.generation == 0) voice.generation = 1;
  voice.startOrder = ++starts_;
  voice.clip = start.clip;
  voice.group = start.group;
  voice.gain = start.gain;
  if (start.loop) {
    // A loop is never due by the clock, so Choose asks about it only when no other voice is
    // silent.
    voice.endsAt = std::numeric_limits<int64_t>::max();
  } else if (now != std::numeric_limits<int64_t>::max()) {
    const double seconds = start.clip->length() / std::clamp(double{start.pitch}, 0.01, 100.0);
    // A clip of 0.1 s at pitch 2 is due 50,000,000 ns from now. This is only an estimate: Choose
    // still asks OpenAL before it takes the voice as ended.
    voice.endsAt = now + static_cast<int64_t>(seconds * 1e9);
  } else {
    voice.endsAt = 0;
  }
  ApplyGain(voice, true);
  // Read after ApplyGain, which needs set still false to send a new source its first gain. A fresh
  // voice gets every setting, since its mirrored values have not been sent yet.
  const bool fresh = !voice.set;
  voice.set = true;
  if (fresh || voice.loop != start.loop) {
    voice.loop = start.loop;
    alSourcei(source, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
  }
  if (fresh || voice.pitch != start.pitch) {
    voice.pitch = start.pitch;
    alSourcef(source, AL_PITCH, std::clamp(start.pitch, 0.01f, 100.0f));
  }
  // A flat sound sits at the listener itself: position zero, relative to the listener, with no
  // rolloff.
  const Vector3 position = start.spatial ? start.position : Vector3{};
  if (fresh || voice.spatial != start.spatial) {
    voice.spatial = start.spatial;
    alSourcei(source, AL_SOURCE_RELATIVE, start.spatial ? AL_FALSE : AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, start.spatial ? 1.0f : 0.0f);
  }
  if (fresh || voice.position != position) SendPosition(voice, position);
  // Keeps the reference distance above zero and the maximum no smaller than it, whatever the
  // source asks for.
  const float minDistance = std::max(start.minDistance, 0.001f);
  const float maxDistance = std::max(start.maxDistance, minDistance);
  if (fresh || voice.minDistance != minDistance || voice.maxDistance != maxDistance) {
    voice.minDistance = minDistance;
    voice.maxDistance = maxDistance;
    alSourcef(source, AL_REFERENCE_DISTANCE, minDistance);
    alSourcef(source, AL_MAX_DISTANCE, maxDistance);
  }
  alSourcePlay(source);
  return VoiceId{static_cast<uint32_t>(&voice - voices_.data()), voice.generation};
}

void OpenAlBackend::Update(VoiceId id, float gain, float pitch, Vector3 position) {
  Voice* voice = Find(id);
  if (voice == nullptr || voice->clip == nullptr) return;
  if (voice->gain != gain) {
    voice->gain = gain;
    ApplyGain(*voice, false);
  }
  // The change is measured against the pitch last sent. Written as a negated <=, the test also
  // passes when the stored pitch is NaN, so a proper value can replace it.
  if (voice->pitch != pitch && !(std::abs(pitch - voice->pitch) <= kPitchShare * voice->pitch)) {
    Deferring();
    voice->pitch = pitch;
    alSourcef(voice->source, AL_PITCH, std::clamp(pitch, 0.01f, 100.0f));
  }
  if (voice->spatial && voice->position != position) {
    // The step that goes unsent grows with the voice's distance from the listener, down to a fixed
    // minimum nearby or before any listener is set. Small moves add up, as the stored position
    // changes only when sent.
    const float distance = listener_ ? (voice->position - listener_->position).magnitude() : 0.0f;
    if (!((position - voice->position).magnitude() <= std::max(kPositionShare * distance, kMinPositionStep))) {
      SendPosition(*voice, position);
    }
  }
}

void OpenAlBackend::Stop(VoiceId id) {
  Voice* voice = Find(id);
  if (voice == nullptr) return;
  alSourceStop(voice->source);
  // The buffer stays attached, so the same clip can start here again without attaching it anew.
  voice->clip = nullptr;
}

void OpenAlBackend::SetListener(const ListenerPose& pose) {
  // Compared with the pose last sent, not last asked for, so a slow drift or turn gets through
  // once it adds up.
  if (listener_ && (pose.position - listener_->position).magnitude() <= kListenerStep &&
      (pose.forward - listener_->forward).magnitude() <= kListenerTurn &&
      (pose.up - listener_->up).magnitude() <= kListenerTurn) {
    return;
  }
  Deferring();
  listener_ = pose;
  ALfloat position[3];
  ToAl(pose.position, position);
  alListenerfv(AL_POSITION, position);
  ALfloat at[3];
  ALfloat up[3];
  ToAl(pose.forward, at);
  ToAl(pose.up, up);
  // OpenAL takes forward and up as one array of six, in that order.
  const ALfloat orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlBackend::SetGroupGain(AudioGroup group, float gain) {
  groupGains_[static_cast<size_t>(group)] = gain;
  for (Voice& voice : voices_) {
    // Free voices are passed over; they take the stored gain when Start next applies theirs.
    if (voice.clip != nullptr && voice.group == group) ApplyGain(voice, true);
  }
}

void OpenAlBackend::ForgetClips() {
  // Called also while another backend's context is current (a backend being replaced).
  const CurrentContext current(context_);
  for (Voice& voice : voices_) {
    alSourceStop(voice.source);
    // OpenAL does not delete a buffer still attached to a source, so every voice lets go before
    // the buffers are deleted below.
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.attached = 0;
    voice.clip = nullptr;
    // Makes every id given out so far stale, so later calls with them do nothing.
    ++voice.generation;
    if (voice.generation == 0) voice.generation = 1;
  }
  if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
  for (const AudioClip* clip : bufferClips_) clip->backendHandle = 0;
  buffers_.clear();
  bufferClips_.clear();
}

void OpenAlBackend::BeginFrame() { inFrame_ = true; }

void OpenAlBackend::EndFrame() {
  inFrame_ = false;
  // Lets the deferred changes take effect together. A skipped EndFrame would leave them held back.
  if (deferring_) alProcessUpdatesSOFT();
  deferring_ = false;
}

// Needs room for two floats a frame: 480 frames fill 960. On a real device, or for no frames, it
// returns false and leaves the buffer untouched.
bool OpenAlBackend::Render(float* stereo, int frames) {
  if (!loopback_ || frames <= 0) return false;
  alcRenderSamplesSOFT(device_, stereo, frames);
  return true;
}

// Reads gain, pitch and position back from OpenAL, so the gain includes the group's and small
// changes that Update skipped do not show.
OpenAlBackend::VoiceState OpenAlBackend::StateOf(const Voice& voice) const {
  VoiceState state;
  state.clip = voice.clip;
  state.group = voice.group;
  state.playing = Sounding(voice);
  state.spatial = voice.spatial;
  alGetSourcef(voice.source, AL_GAIN, &state.gain);
  alGetSourcef(voice.source, AL_PITCH, &state.pitch);
  ALint offset = 0;
  alGetSourcei(voice.source, AL_SAMPLE_OFFSET, &offset);
  state.sampleOffset = offset;
  ALfloat p[3] = {0.0f, 0.0f, 0.0f};
  alGetSourcefv(voice.source, AL_POSITION, p);
  state.position = Vector3(p[0], p[1], -p[2]);
  return state;
}

std::optional<OpenAlBackend::VoiceState> OpenAlBackend::StateOf(VoiceId id) const {
  const Voice* voice = Find(id);
  if (voice == nullptr || voice->clip == nullptr) return std::nullopt;
  return StateOf(*voice);
}

std::vector<OpenAlBackend::VoiceState> OpenAlBackend::PlayingVoices() const {
  std::vector<VoiceState> playing;
  for (const Voice& voice : voices_) {
    if (Sounding(voice)) playing.push_back(StateOf(voice));
  }
  return playing;
}

}  // namespace engine
