// Synthesises the game's sound clips from filtered noise and decaying tones and writes them as
// Ogg Vorbis files (mono) into the folder given: the ball's contacts, the strokes, the shoe
// squeaks, the crowd, the menu's music and the settings' sample. Every clip comes from a fixed
// seed, so a run makes the same sounds again. Built and run by scripts/make-sounds; see
// assets/Sounds.md for what each clip is.
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
using Samples = std::vector<double>;

// xorshift64*: the same numbers from the same seed on every machine.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double Unit() {  // [0, 1)
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<double>((state_ * 0x2545F4914F6CDD1Dull) >> 11) / 9007199254740992.0;
  }
  double Range(double a, double b) { return a + (b - a) * Unit(); }
  double Noise() { return Range(-1.0, 1.0); }

 private:
  uint64_t state_;
};

// A second-order filter of the audio cookbook (R. Bristow-Johnson's formulas).
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  Biquad(Kind kind, double frequency, double q, int rate) {
    const double w = 2.0 * kPi * frequency / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
      case Kind::LowPass: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
      case Kind::HighPass: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
      case Kind::BandPass: b0 = alpha, b1 = 0, b2 = -alpha; break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
  }
  double operator()(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }
  void Apply(Samples& s) {
    for (double& v : s) v = (*this)(v);
  }

 private:
  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

int Count(double seconds, int rate) { return static_cast<int>(std::lround(seconds * rate)); }

// Adds a sine from `start` seconds that decays by e every `decay` seconds.
void AddMode(Samples& s, int rate, double start, double frequency, double amplitude, double decay) {
  for (int i = std::max(0, Count(start, rate)); i < static_cast<int>(s.size()); ++i) {
    const double t = static_cast<double>(i) / rate - start;
    s[static_cast<size_t>(i)] += amplitude * std::exp(-t / decay) * std::sin(2 * kPi * frequency * t);
  }
}

// Adds a burst of noise through a band, decaying by e every `decay` seconds.
void AddBurst(Samples& s, int rate, Random& random, double start, double amplitude, double decay, double low,
              double high) {
  Biquad hp(Biquad::Kind::HighPass, low, 0.707, rate);
  Biquad lp(Biquad::Kind::LowPass, high, 0.707, rate);
  const int from = std::max(0, Count(start, rate));
  const int to = std::min(static_cast<int>(s.size()), from + Count(decay * 7, rate));
  for (int i = from; i < to; ++i) {
    const double t = static_cast<double>(i - from) / rate;
    s[static_cast<size_t>(i)] += amplitude * std::exp(-t / decay) * lp(hp(random.Noise()));
  }
}

// Scales so that the largest magnitude is `peak`, with short fades at both ends.
void Finish(Samples& s, int rate, double peak, double fadeIn = 0.001, double fadeOut = 0.01) {
  double most = 0;
  for (double v : s) most = std::max(most, std::fabs(v));
  const double scale = most > 0 ? peak / most : 0;
  const int in = Count(fadeIn, rate), out = Count(fadeOut, rate), n = static_cast<int>(s.size());
  for (int i = 0; i < n; ++i) {
    double g = scale;
    if (i < in) g *= static_cast<double>(i) / in;
    if (i >= n - out) g *= static_cast<double>(n - 1 - i) / out;
    s[static_cast<size_t>(i)] *= g;
  }
}

// Folds a tail rendered past the loop's end back onto its start, so the loop joins seamlessly.
void Wrap(Samples& s, int loopFrames) {
  for (size_t i = static_cast<size_t>(loopFrames); i < s.size(); ++i) s[i - static_cast<size_t>(loopFrames)] += s[i];
  s.resize(static_cast<size_t>(loopFrames));
}

bool Write(const std::string& folder, const std::string& name, const Samples& s, int rate, double quality) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  const std::string path = folder + "/" + name + ".ogg";
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) {
    std::fprintf(stderr, "make-sounds: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  std::vector<float> out(s.begin(), s.end());
  for (float& v : out) v = std::clamp(v, -1.0f, 1.0f);
  const bool ok =
      sf_write_float(file, out.data(), static_cast<sf_count_t>(out.size())) == static_cast<sf_count_t>(out.size());
  sf_close(file);
  std::printf("%-16s %5.2f s\n", name.c_str(), static_cast<double>(s.size()) / rate);
  return ok;
}

constexpr int kEffectsRate = 44100;
constexpr int kCrowdRate = 22050;

// The ball on a surface: a click of noise and the decaying modes of the surface struck.
struct Contact {
  double length;
  double clickLow, clickHigh, clickDecay;
  std::vector<std::array<double, 3>> modes;  // frequency, amplitude, decay
  double peak;
};

Samples MakeContact(const Contact& c, double detune, uint64_t seed) {
  Random random(seed);
  Samples s(static_cast<size_t>(Count(c.length, kEffectsRate)));
  AddBurst(s, kEffectsRate, random, 0.0, 1.0, c.clickDecay, c.clickLow, c.clickHigh);
  for (const auto& [f, a, d] : c.modes) {
    AddMode(s, kEffectsRate, 0.0, f * detune * random.Range(0.98, 1.02), a * random.Range(0.85, 1.15), d);
  }
  Finish(s, kEffectsRate, c.peak);
  return s;
}

// A rubber sole sliding on the court: a bright tone with its harmonics gliding between two
// pitches, shaken by the sole's stick and slip.
Samples MakeSqueak(double length, double from, double to, uint64_t seed) {
  Random random(seed);
  const int rate = kEffectsRate;
  Samples s(static_cast<size_t>(Count(length, rate)));
  double phase = 0;
  const double shake = random.Range(28, 40);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double u = t / length;
    const double f = (from + (to - from) * u) * (1 + 0.03 * std::sin(2 * kPi * shake * t));
    phase += 2 * kPi * f / rate;
    double v = 0;
    for (int h = 1; h <= 5; ++h) v += std::sin(h * phase) / h;
    const double envelope = std::min(1.0, t / 0.02) * std::min(1.0, (length - t) / 0.06);
    s[i] = envelope * (v + 0.15 * random.Noise());
  }
  Biquad band(Biquad::Kind::BandPass, (from + to) / 2 * 1.6, 0.8, rate);
  band.Apply(s);
  Finish(s, rate, 0.5);
  return s;
}

// Voices of a crowd: sawtooth-like tones (harmonics up to 3 kHz) through two vowel formants,
// each voice its own pitch, wandering by `glide` (a fraction, against time 0..1) over the clip.
Samples AddChorus(Samples s, Random& random, int voices, double lowPitch, double highPitch,
                  const std::function<double(double)>& glide, const std::function<double(double)>& envelope,
                  double formant1, double formant2) {
  const int rate = kCrowdRate;
  Samples choir(s.size(), 0.0);
  const double length = static_cast<double>(s.size()) / rate;
  for (int v = 0; v < voices; ++v) {
    const double pitch = random.Range(lowPitch, highPitch);
    const double start = random.Range(0.0, 0.15) * length;
    const double wobble = random.Range(4.5, 6.5);
    double phase = random.Range(0, 2 * kPi);
    for (size_t i = static_cast<size_t>(Count(start, rate)); i < s.size(); ++i) {
      const double t = static_cast<double>(i) / rate;
      const double f = pitch * (1 + glide(t / length)) * (1 + 0.01 * std::sin(2 * kPi * wobble * t));
      phase += 2 * kPi * f / rate;
      double x = 0;
      for (int h = 1; h * f < 3000; ++h) x += std::sin(h * phase) / h;
      choir[i] += x * std::min(1.0, (t - start) / 0.08);
    }
  }
  Samples a = choir, b = choir;
  Biquad f1(Biquad::Kind::BandPass, formant1, 4, rate), f2(Biquad::Kind::BandPass, formant2, 5, rate);
  f1.Apply(a);
  f2.Apply(b);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / rate / length;
    s[i] += (a[i] + 0.6 * b[i]) * envelope(t) / std::sqrt(voices);
  }
  return s;
}

// Hands clapping: many short bursts of band-limited noise, denser where `density` is high.
void AddApplause(Samples& s, Random& random, double claps, const std::function<double(double)>& density,
                 double amplitude) {
  const int rate = kCrowdRate;
  const double length = static_cast<double>(s.size()) / rate;
  const int n = static_cast<int>(claps * length);
  for (int k = 0; k < n; ++k) {
    const double t = random.Range(0, length);
    if (random.Unit() > density(t / length)) continue;
    const double centre = random.Range(900, 2200);
    AddBurst(s, rate, random, t, amplitude * random.Range(0.4, 1.0), random.Range(0.006, 0.014), centre * 0.6,
             centre * 1.8);
  }
}

// Noise through a band, its loudness the envelope (against time 0..1).
void AddRoar(Samples& s, Random& random, double low, double high, const std::function<double(double)>& envelope,
             double amplitude) {
  Biquad hp(Biquad::Kind::HighPass, low, 0.707, kCrowdRate), lp(Biquad::Kind::LowPass, high, 0.707, kCrowdRate);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(s.size());
    s[i] += amplitude * envelope(t) * lp(hp(random.Noise()));
  }
}

// The crowd murmuring between rallies: many voices of filtered noise, each swelling and fading at
// the pace of speech, over the room's low rumble; it loops without a seam.
Samples MakeAmbient(double loopSeconds, uint64_t seed) {
  Random random(seed);
  const int rate = kCrowdRate;
  const int loop = Count(loopSeconds, rate);
  Samples s(static_cast<size_t>(loop + Count(1.0, rate)), 0.0);
  for (int v = 0; v < 28; ++v) {
    Biquad band(Biquad::Kind::BandPass, random.Range(300, 1400), random.Range(2.5, 5), rate);
    const double syllables = random.Range(2.5, 5.5);
    const double offset = random.Range(0, 10);
    const double level = random.Range(0.4, 1.0);
    for (size_t i = 0; i < s.size(); ++i) {
      const double t = static_cast<double>(i) / rate;
      const double talk = std::max(
          0.0, std::sin(2 * kPi * syllables * t + offset) * std::sin(2 * kPi * syllables * 0.23 * t + offset * 1.7));
      s[i] += level * talk * band(random.Noise());
    }
  }
  AddRoar(
      s, random, 60, 500, [](double) { return 1.0; }, 0.5);
  Wrap(s, loop);
  Finish(s, rate, 0.45, 0.0, 0.0);
  return s;
}

// A piece of music of plucked strings (Karplus-Strong) over a bass and a soft pad, four chords of
// one bar each, looping without a seam.
Samples MakeMusic(uint64_t seed) {
  Random random(seed);
  const int rate = kCrowdRate;
  const double beat = 60.0 / 96.0;
  const int bars = 8;
  const int loop = Count(bars * 4 * beat, rate);
  Samples s(static_cast<size_t>(loop + Count(3.0, rate)), 0.0);
  // C, A minor, F, G, then C, E minor, F, G: the notes of each chord as semitones from middle C.
  const int chords[8][4] = {{0, 4, 7, 12}, {-3, 0, 4, 9},   {-7, -3, 0, 5}, {-5, -1, 2, 7},
                            {0, 4, 7, 12}, {-8, -5, -1, 4}, {-7, -3, 0, 5}, {-5, -1, 2, 7}};
  const auto frequency = [](double semitones) { return 261.63 * std::pow(2.0, semitones / 12.0); };
  const auto pluck = [&](double start, double f, double amplitude, double decay) {
    const int period = std::max(2, static_cast<int>(std::lround(rate / f)));
    std::vector<double> line(static_cast<size_t>(period));
    for (double& v : line) v = random.Noise();
    const int from = Count(start, rate);
    const int to = std::min(static_cast<int>(s.size()), from + Count(decay * 5, rate));
    size_t k = 0;
    for (int i = from; i < to; ++i) {
      const size_t next = (k + 1) % line.size();
      const double out = line[k];
      line[k] = 0.996 * 0.5 * (line[k] + line[next]);
      k = next;
      const double t = static_cast<double>(i - from) / rate;
      s[static_cast<size_t>(i)] += amplitude * out * std::exp(-t / decay);
    }
  };
  const int arpeggio[8] = {0, 1, 2, 3, 2, 1, 2, 3};
  for (int bar = 0; bar < bars; ++bar) {
    const double barStart = bar * 4 * beat;
    const int* chord = chords[bar];
    for (int e = 0; e < 8; ++e) {
      const double accent = e % 2 == 0 ? 1.0 : 0.7;
      pluck(barStart + e * beat / 2, frequency(chord[arpeggio[e]] + 12), 0.35 * accent, 0.45);
    }
    for (int b : {0, 2}) AddMode(s, rate, barStart + b * beat, frequency(chord[0] - 24), 0.5, 0.5);
    AddMode(s, rate, barStart + 3.5 * beat, frequency(chord[0] - 24 + 7), 0.25, 0.25);
    // The pad: each chord's notes, slightly detuned pairs, swelling in and out over the bar.
    for (int n = 0; n < 3; ++n) {
      for (double detune : {0.998, 1.002}) {
        const double f = frequency(chord[n]) * detune;
        const int from = Count(barStart, rate), len = Count(4 * beat + 0.4, rate);
        for (int i = 0; i < len && from + i < static_cast<int>(s.size()); ++i) {
          const double t = static_cast<double>(i) / rate;
          const double swell = std::sin(kPi * std::min(1.0, t / (4 * beat + 0.4)));
          s[static_cast<size_t>(from + i)] += 0.05 * swell * std::sin(2 * kPi * f * t);
        }
      }
    }
    // A soft tick on every off-beat.
    for (int b = 0; b < 4; ++b) AddBurst(s, rate, random, barStart + (b + 0.5) * beat, 0.08, 0.004, 5000, 10000);
  }
  Wrap(s, loop);
  Finish(s, rate, 0.6, 0.0, 0.0);
  return s;
}

// The settings' sample: two bright decaying notes, a fifth apart.
Samples MakeSample() {
  Samples s(static_cast<size_t>(Count(0.32, kEffectsRate)), 0.0);
  for (auto [start, f] : {std::pair{0.0, 880.0}, std::pair{0.07, 1318.5}}) {
    AddMode(s, kEffectsRate, start, f, 1.0, 0.07);
    AddMode(s, kEffectsRate, start, 2 * f, 0.3, 0.03);
  }
  Finish(s, kEffectsRate, 0.6);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: make-sounds FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = true;
  const auto write = [&](const std::string& name, const Samples& s, int rate, double quality) {
    ok = Write(folder, name, s, rate, quality) && ok;
  };

  // The ball on the table: a hard, bright tock; on the floor a duller one; on a racket's rubber
  // a soft pock.
  const Contact table{0.15, 1500, 9000, 0.0012, {{1150, 1.0, 0.022}, {2900, 0.7, 0.012}, {5200, 0.35, 0.006}}, 0.85};
  const Contact floor{0.13, 400, 3500, 0.0015, {{700, 1.0, 0.018}, {1900, 0.45, 0.008}}, 0.75};
  const Contact paddle{0.12, 800, 4000, 0.0025, {{900, 1.0, 0.028}, {1700, 0.5, 0.014}}, 0.7};
  const double tableTunes[3] = {1.0, 0.95, 1.06};
  for (int i = 0; i < 3; ++i) {
    write("BallHitTable0" + std::to_string(i + 1), MakeContact(table, tableTunes[i], 10 + i), kEffectsRate, 0.4);
  }
  for (int i = 0; i < 2; ++i) {
    write("BallHitFloor0" + std::to_string(i + 1), MakeContact(floor, i ? 0.93 : 1.0, 20 + i), kEffectsRate, 0.4);
    write("BallHitPaddle0" + std::to_string(i + 1), MakeContact(paddle, i ? 1.05 : 1.0, 30 + i), kEffectsRate, 0.4);
  }

  // Strokes, by how hard the racket meets the ball: a sharp snap over bright modes, down to a
  // soft, low pock.
  write(
      "ball_hit_hard",
      MakeContact(
          {0.18, 2000, 12000, 0.002, {{1300, 1.0, 0.04}, {2600, 0.8, 0.02}, {4800, 0.5, 0.01}, {320, 0.3, 0.03}}, 0.92},
          1.0, 40),
      kEffectsRate, 0.4);
  write("ball_hit_hard2",
        MakeContact({0.18, 2500, 14000, 0.0025, {{1400, 1.0, 0.038}, {2850, 0.9, 0.018}, {5100, 0.6, 0.009}}, 0.92},
                    1.0, 41),
        kEffectsRate, 0.4);
  write("ball_hit_medium",
        MakeContact({0.16, 1200, 6000, 0.002, {{1100, 1.0, 0.035}, {2200, 0.6, 0.015}}, 0.65}, 1.0, 42), kEffectsRate,
        0.4);
  write("ball_hit_soft", MakeContact({0.14, 600, 3000, 0.002, {{900, 1.0, 0.03}, {1800, 0.4, 0.012}}, 0.4}, 1.0, 43),
        kEffectsRate, 0.4);

  write("ShoeSqueek01", MakeSqueak(0.18, 1900, 2400, 50), kEffectsRate, 0.4);
  write("ShoeSqueek02", MakeSqueak(0.23, 2300, 1800, 51), kEffectsRate, 0.4);

  write("CrowdAmbient", MakeAmbient(6.0, 60), kCrowdRate, 0.3);
  // Applause and a shout at the end of a rally.
  for (int i = 0; i < 3; ++i) {
    Random random(70 + static_cast<uint64_t>(i));
    Samples s(static_cast<size_t>(Count(2.6 + 0.2 * i, kCrowdRate)), 0.0);
    const auto density = [](double t) { return std::min(1.0, t / 0.08) * std::min(1.0, (1.0 - t) / 0.6); };
    AddApplause(s, random, 260, density, 0.9);
    s = AddChorus(
        s, random, 14, 170, 330, [](double t) { return 0.08 * t; },
        [](double t) { return std::min(1.0, t / 0.1) * std::pow(std::max(0.0, 1.0 - t), 1.5); }, 750, 1250);
    AddRoar(s, random, 300, 3000, density, 0.25);
    Finish(s, kCrowdRate, 0.8, 0.005, 0.1);
    write("CheerEnd0" + std::to_string(i + 1), s, kCrowdRate, 0.3);
  }
  // A groan falling away when the local player will miss.
  for (int i = 0; i < 2; ++i) {
    Random random(80 + static_cast<uint64_t>(i));
    Samples s(static_cast<size_t>(Count(1.6 + 0.2 * i, kCrowdRate)), 0.0);
    s = AddChorus(
        s, random, 16, 200, 300, [](double t) { return -0.35 * t; },
        [](double t) { return std::min(1.0, t / 0.12) * (1.0 - t); }, 450, 800);
    AddRoar(
        s, random, 150, 1200, [](double t) { return std::min(1.0, t / 0.12) * (1.0 - t); }, 0.2);
    Finish(s, kCrowdRate, 0.7, 0.005, 0.1);
    write("CheerMiss0" + std::to_string(i + 1), s, kCrowdRate, 0.3);
  }
  // An excited "ooh" rising during a long rally.
  for (int i = 0; i < 2; ++i) {
    Random random(90 + static_cast<uint64_t>(i));
    Samples s(static_cast<size_t>(Count(1.8 + 0.3 * i, kCrowdRate)), 0.0);
    const auto swell = [](double t) { return std::sin(kPi * std::min(1.0, t)) * std::min(1.0, t / 0.3); };
    s = AddChorus(
        s, random, 16, 190, 320, [](double t) { return 0.18 * std::min(1.0, t * 2); }, swell, 380, 900);
    AddRoar(s, random, 250, 2500, swell, 0.25);
    Finish(s, kCrowdRate, 0.7, 0.005, 0.1);
    write("CheerInGame0" + std::to_string(i + 1), s, kCrowdRate, 0.3);
  }

  write("MenuMusic", MakeMusic(100), kCrowdRate, 0.3);
  write("SfxSample", MakeSample(), kEffectsRate, 0.4);
  return ok ? 0 : 1;
}
