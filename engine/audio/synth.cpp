#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rp {
namespace {

constexpr float kTau = 6.28318530718f;

// A small fixed-seed generator, so every run makes the same sounds.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float next() {  // uniform in [-1, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) / 2147483648.0f - 1.0f;
  }
  float range(float lo, float hi) { return lo + (next() + 1) * 0.5f * (hi - lo); }

 private:
  uint32_t state_;
};

// Two channels of scratch samples.
struct Buffer {
  Buffer(int rate, float seconds) : rate(rate), l(size_t(seconds * float(rate))), r(l.size()) {}
  float time(size_t i) const { return float(i) / float(rate); }
  size_t size() const { return l.size(); }
  // Adds to frame `i`, wrapping round the end, so that a looping clip's last notes ring on
  // into its start instead of being cut off.
  void addWrapped(size_t i, float left, float right) {
    l[i % l.size()] += left;
    r[i % r.size()] += right;
  }

  int rate;
  std::vector<float> l, r;
};

// Equal-power pan: -1 is hard left, 1 hard right.
float leftGain(float pan) { return std::cos((pan + 1) * kTau / 8); }
float rightGain(float pan) { return std::sin((pan + 1) * kTau / 8); }
float attack(float t, float seconds) { return std::min(1.0f, t / seconds); }

std::shared_ptr<AudioClip> finish(std::string_view name, const Buffer& b, float peak) {
  float loudest = 1e-9f;
  for (size_t i = 0; i < b.size(); ++i)
    loudest = std::max({loudest, std::abs(b.l[i]), std::abs(b.r[i])});
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::string(name);
  clip->rate = b.rate;
  clip->samples.resize(b.size() * kMixChannels);
  for (size_t i = 0; i < b.size(); ++i) {
    clip->samples[2 * i] = b.l[i] * peak / loudest;
    clip->samples[2 * i + 1] = b.r[i] * peak / loudest;
  }
  return clip;
}

// Water thrown up by a paddle blade: band-passed noise whose pitch falls as the spray settles.
std::shared_ptr<AudioClip> splash(std::string_view name, int rate, float pan, uint32_t seed) {
  Buffer b(rate, 0.45f);
  Noise noise(seed);
  float low = 0, band = 0, soft = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = b.time(i);
    float f = 2 * std::sin(kTau / 2 * (600 + 2400 * std::exp(-t / 0.08f)) / float(rate));
    low += f * band;  // a narrow state-variable filter; its band output is the spray
    float high = noise.next() - low - 0.4f * band;
    band += f * high;
    soft += 0.35f * (band + 0.3f * low - soft);  // takes the hiss off the top
    float v = soft * attack(t, 0.004f) * std::exp(-t / 0.11f);
    b.l[i] = v * leftGain(pan);
    b.r[i] = v * rightGain(pan);
  }
  return finish(name, b, 0.8f);
}

// A hull striking a log or a bank: a sine that drops from 120 Hz to 45 Hz, with a short click.
std::shared_ptr<AudioClip> hit(int rate) {
  Buffer b(rate, 0.5f);
  Noise noise(7);
  float phase = 0, click = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = b.time(i);
    phase += kTau * (45 + 75 * std::exp(-t / 0.05f)) / float(rate);
    click += 0.2f * (noise.next() - click);
    float v = std::sin(phase) * attack(t, 0.002f) * std::exp(-t / 0.12f) +
              0.6f * click * std::exp(-t / 0.01f);
    b.l[i] = b.r[i] = v;
  }
  return finish("hit", b, 0.9f);
}

// A bell-like note: the fundamental with the inharmonic partials that make it ring.
void bell(Buffer& b, float start, float freq, float pan) {
  size_t first = size_t(start * float(b.rate));
  for (size_t i = first; i < b.size(); ++i) {
    float t = b.time(i - first);
    float env = attack(t, 0.003f) * std::exp(-t / 0.22f);
    float v = std::sin(kTau * freq * t) + 0.35f * std::sin(kTau * 2.76f * freq * t) +
              0.15f * std::sin(kTau * 5.4f * freq * t) * std::exp(-t / 0.05f);
    b.l[i] += v * env * leftGain(pan);
    b.r[i] += v * env * rightGain(pan);
  }
}

std::shared_ptr<AudioClip> checkpoint(int rate) {
  Buffer b(rate, 0.9f);
  bell(b, 0.0f, 1046.5f, -0.2f);
  bell(b, 0.09f, 1568.0f, 0.2f);
  return finish("checkpoint", b, 0.7f);
}

// A countdown beep with soft edges, so it does not click.
std::shared_ptr<AudioClip> beep(std::string_view name, int rate, float freq, float seconds) {
  Buffer b(rate, seconds);
  for (size_t i = 0; i < b.size(); ++i) {
    float t = b.time(i);
    float env = attack(t, 0.005f) * std::min(1.0f, (seconds - t) / 0.02f);
    float v = (std::sin(kTau * freq * t) + 0.3f * std::sin(kTau * 2 * freq * t)) * env;
    b.l[i] = b.r[i] = v;
  }
  return finish(name, b, 0.6f);
}

void note(Buffer& b, float start, float freq, float seconds, float decay, float pan) {
  size_t first = size_t(start * float(b.rate));
  size_t count = size_t(seconds * float(b.rate));
  for (size_t k = 0; k < count; ++k) {
    float t = b.time(k);
    float x = kTau * freq * t;
    float env = attack(t, 0.01f) * std::exp(-t / decay) * std::min(1.0f, (seconds - t) / 0.05f);
    float v = (std::sin(x) + 0.25f * std::sin(2 * x) + 0.1f * std::sin(3 * x)) * env;
    b.addWrapped(first + k, v * leftGain(pan), v * rightGain(pan));
  }
}

float semitones(float base, int steps) { return base * std::pow(2.0f, float(steps) / 12.0f); }

// Eight bars of a calm tune in A minor pentatonic at 120 beats a minute over a slow bass line.
std::shared_ptr<AudioClip> menuTune(int rate) {
  Buffer b(rate, 8.0f);
  const int melody[16] = {0, 3, 5, 7, 10, 7, 5, 3, 0, 3, 5, 3, 0, -2, 0, -5};
  for (int i = 0; i < 16; ++i)
    note(b, 0.5f * float(i), semitones(440, melody[i]), 1.2f, 0.35f, 0.3f);
  const int bass[4] = {0, -4, 3, -2};
  for (int i = 0; i < 4; ++i) note(b, 2.0f * float(i), semitones(110, bass[i]), 2.2f, 1.0f, 0.0f);
  return finish("menu_tune", b, 0.5f);
}

// One channel of running water: deep low-passed noise that swells three times per loop. It is made
// a little longer than the loop and its tail is cross-faded into its head, so the seam is
// as smooth as the rest.
std::vector<float> waterChannel(int rate, float seconds, uint32_t seed, float swellPhase) {
  const size_t n = size_t(seconds * float(rate));
  const size_t fade = size_t(rate) / 4;
  Noise noise(seed);
  std::vector<float> a(n + fade);
  float low1 = 0, low = 0, prev = 0, high = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    low1 += 0.06f * (noise.next() - low1);
    low += 0.06f * (low1 - low);        // two poles: a murmur, not a hiss
    high = low - prev + 0.995f * high;  // keeps the rumble off zero offset
    prev = low;
    float t = float(i % n) / float(rate);
    a[i] = high * (0.7f + 0.3f * std::sin(kTau * 3 * t / seconds + swellPhase));
  }
  for (size_t i = 0; i < fade; ++i) {
    float w = float(i) / float(fade);
    a[i] = a[i] * w + a[n + i] * (1 - w);
  }
  a.resize(n);
  return a;
}

std::shared_ptr<AudioClip> raceLoop(int rate) {
  const float seconds = 6.0f;
  Buffer b(rate, seconds);
  b.l = waterChannel(rate, seconds, 11, 0.0f);
  b.r = waterChannel(rate, seconds, 23, 1.7f);
  // Bubbles: short rising blips scattered over the loop.
  Noise place(5);
  for (int k = 0; k < 12; ++k) {
    float start = place.range(0, seconds), f0 = place.range(300, 900),
          pan = place.range(-0.8f, 0.8f);
    size_t first = size_t(start * float(rate));
    float phase = 0;
    for (size_t j = 0; j < size_t(rate) / 10; ++j) {
      float t = b.time(j);
      phase += kTau * f0 * (1 + 2 * t) / float(rate);
      float v = 0.05f * std::sin(phase) * attack(t, 0.003f) * std::exp(-t / 0.02f);
      b.addWrapped(first + j, v * leftGain(pan), v * rightGain(pan));
    }
  }
  return finish("race_loop", b, 0.45f);
}

}  // namespace

const std::vector<std::string_view>& synthesizedClipNames() {
  static const std::vector<std::string_view> names = {"splash_left", "splash_right", "hit",
                                                      "checkpoint",  "beep",         "beep_go",
                                                      "menu_tune",   "race_loop"};
  return names;
}

bool synthesizedClipLoops(std::string_view name) {
  return name == "menu_tune" || name == "race_loop";
}

std::shared_ptr<AudioClip> synthesizeClip(std::string_view name, int rate) {
  if (rate < 8000) return nullptr;
  if (name == "splash_left") return splash(name, rate, -0.7f, 101);
  if (name == "splash_right") return splash(name, rate, 0.7f, 202);
  if (name == "hit") return hit(rate);
  if (name == "checkpoint") return checkpoint(rate);
  if (name == "beep") return beep(name, rate, 880, 0.18f);
  if (name == "beep_go") return beep(name, rate, 1320, 0.5f);
  if (name == "menu_tune") return menuTune(rate);
  if (name == "race_loop") return raceLoop(rate);
  return nullptr;
}

}  // namespace rp
