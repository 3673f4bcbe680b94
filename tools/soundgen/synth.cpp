/*
 * Renders tones and noise into sample buffers and packs a buffer as WAV bytes. AddTone, AddNoise
 * and AddRumble share one scheme: for each sample, Envelope gives the level, Slot gives the
 * position, and the result is added to what is there, so layers mix. They stop when Envelope turns
 * negative or Slot finds no place. Sums may pass full scale until Normalize is called, and
 * WavBytes clamps what is left.
 */
#include "synth.h"

#include <cmath>

namespace soundgen {

double Sin(double x) {
  // Fold into [-pi/2, pi/2], then an odd Taylor polynomial (error below 1e-11 there).
  const double twoPi = 2 * kPi;
  // Subtracting the nearest whole number of turns leaves r between -pi and pi. The next two lines
  // mirror the outer quarters, where the sine is the same: r = 3 becomes 0.1416.
  double r = x - std::floor(x / twoPi + 0.5) * twoPi;
  if (r > kPi / 2) r = kPi - r;
  if (r < -kPi / 2) r = -kPi - r;
  const double r2 = r * r;
  // Horner with alternating signs: p = c_k - r^2 * p, so p = 1 - r^2/3! + r^4/5! - ...
  double p = 1.0 / 1307674368000.0;      // 1/15!
  p = p * r2 * -1 + 1.0 / 6227020800.0;  // 1/13!
  p = p * r2 * -1 + 1.0 / 39916800.0;    // 1/11!
  p = p * r2 * -1 + 1.0 / 362880.0;      // 1/9!
  p = p * r2 * -1 + 1.0 / 5040.0;        // 1/7!
  p = p * r2 * -1 + 1.0 / 120.0;         // 1/5!
  p = p * r2 * -1 + 1.0 / 6.0;           // 1/3!
  p = p * r2 * -1 + 1.0;
  return r * p;
}

double Exp(double x) {
  if (x < -700) return 0;
  const double ln2 = 0.69314718055994530942;
  const double k = std::floor(x / ln2 + 0.5);
  const double r = x - k * ln2;  // |r| <= ln2 / 2
  double p = 1.0;
  for (int n = 16; n >= 1; --n) p = 1.0 + p * r / n;
  // Multiplies by 2^k to undo the split. For x = 1, k is 1 and r is 0.307, so p is 1.359 and the
  // result 2.718.
  return std::ldexp(p, static_cast<int>(k));
}

// A xorshift step, which would stay at zero forever from a zero state; the constructor therefore
// replaces seed 0 with 1. Dividing by 2^31 maps the state to the range around zero.
double Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_ / 2147483648.0 - 1.0;
}

// Uses up one draw, which shifts any noise taken later from the same generator. `n` must not be
// zero.
uint32_t Noise::Below(uint32_t n) {
  Next();
  return state_ % n;
}

namespace {

// Smooth 0..1 ramps, so envelopes never jump.
double RampUp(double u) { return u >= 1 ? 1 : 0.5 * (1 - Cos(kPi * u)); }

// Envelope at local time `t`, or a negative value once the tone is over.
double Envelope(const Tone& tone, double t) {
  if (t < 0) return 0;
  double e = tone.attack > 0 ? RampUp(t / tone.attack) : 1;
  // Decay starts after the attack and keeps running through the release, which scales whatever
  // level is left.
  if (tone.decay > 0 && t > tone.attack) e *= Exp(-(t - tone.attack) / tone.decay);
  if (t > tone.length) {
    // Halfway through the release the factor is 0.5. A zero release gives u = 1 and ends the tone
    // at once.
    const double u = tone.release > 0 ? (t - tone.length) / tone.release : 1;
    if (u >= 1) return -1;
    e *= 1 - RampUp(u);
  }
  return e;
}

double WaveAt(Wave w, double phase) {
  switch (w) {
    case Wave::Sine:
      return Sin(phase);
    case Wave::Triangle: {
      const double u = phase / (2 * kPi);
      // Expects a phase within one turn, which AddTone maintains. The wave starts at -1, reaches 1
      // at half a turn and returns.
      return 4 * (u < 0.5 ? u : 1 - u) - 1;
    }
    case Wave::Soft:
      return Sin(phase) + Sin(3 * phase) * 0.17 + Sin(5 * phase) * 0.05;
    case Wave::Bell:
      return Sin(phase) + 0.3 * Sin(2 * phase) + 0.12 * Sin(3 * phase);
  }
  return 0;
}

// Index of sample `i` past `start` in `out`; -1 when it falls outside and we do not wrap.
long Slot(const Buffer& out, size_t start, size_t i, bool wrap) {
  const size_t at = start + i;
  if (wrap) return static_cast<long>(at % out.size());
  return at < out.size() ? static_cast<long>(at) : -1;
}

}  // namespace

void AddTone(Buffer& out, const Tone& t, bool wrap) {
  // Slot takes a remainder by the buffer size when wrapping, so an empty buffer must stop here.
  if (out.empty()) return;
  const size_t start = Samples(t.start);
  const size_t total = Samples(t.length + t.release) + 1;
  double phase = 0;
  for (size_t i = 0; i < total; ++i) {
    const double time = static_cast<double>(i) / kSampleRate;
    const double env = Envelope(t, time);
    if (env < 0) break;
    const long at = Slot(out, start, i, wrap);
    if (at < 0) break;
    out[at] += t.amp * env * WaveAt(t.wave, phase);
    const double u = t.length > 0 && time < t.length ? time / t.length : 1;
    double freq = t.f0 + (t.f1 - t.f0) * u;
    if (t.vibratoHz > 0) freq *= 1 + t.vibratoDepth * Sin(2 * kPi * t.vibratoHz * time);
    // Adding up the phase step by step keeps the wave continuous while the frequency glides or
    // wobbles. At 440 Hz a step is about 0.125 radians.
    phase += 2 * kPi * freq / kSampleRate;
    if (phase >= 2 * kPi) phase -= 2 * kPi;
  }
}

void AddNoise(Buffer& out, const Tone& t, double q, Noise& noise) {
  const size_t start = Samples(t.start);
  const size_t total = Samples(t.length + t.release) + 1;
  // two band-pass biquads in a row (0 dB peak gain each): steep enough skirts that a swish
  // stays a soft band of air instead of a hiss
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0, z1 = 0, z2 = 0;
  for (size_t i = 0; i < total; ++i) {
    const double time = static_cast<double>(i) / kSampleRate;
    const double env = Envelope(t, time);
    if (env < 0) break;
    const long at = Slot(out, start, i, false);
    if (at < 0) break;
    const double u = t.length > 0 && time < t.length ? time / t.length : 1;
    // Keep the centre below 11025 Hz, half the sample rate; beyond it Sin(w0) turns negative and
    // the filter is no longer stable.
    const double fc = t.f0 + (t.f1 - t.f0) * u;
    const double w0 = 2 * kPi * fc / kSampleRate;
    const double alpha = Sin(w0) / (2 * q);
    const double a0 = 1 + alpha;
    const double c = 2 * Cos(w0);
    const double x0 = noise.Next();
    const double y0 = (alpha * x0 - alpha * x2 + c * y1 - (1 - alpha) * y2) / a0;
    const double z0 = (alpha * y0 - alpha * y2 + c * z1 - (1 - alpha) * z2) / a0;
    // History shifts after both stages have run, oldest value first, because the second stage
    // still needs the old y2.
    x2 = x1;
    x1 = x0;
    y2 = y1;
    y1 = y0;
    z2 = z1;
    z1 = z0;
    out[at] += t.amp * env * z0;
  }
}

void AddRumble(Buffer& out, const Tone& t, Noise& noise) {
  const size_t start = Samples(t.start);
  const size_t total = Samples(t.length + t.release) + 1;
  double y = 0, y2 = 0;
  for (size_t i = 0; i < total; ++i) {
    const double time = static_cast<double>(i) / kSampleRate;
    const double env = Envelope(t, time);
    if (env < 0) break;
    const long at = Slot(out, start, i, false);
    if (at < 0) break;
    const double u = t.length > 0 && time < t.length ? time / t.length : 1;
    const double fc = t.f0 + (t.f1 - t.f0) * u;
    // The share of the gap closed per sample. A 2200 Hz cutoff gives about 0.47 and 280 Hz about
    // 0.08, so a falling cutoff dulls the noise.
    const double a = 1 - Exp(-2 * kPi * fc / kSampleRate);
    y += a * (noise.Next() - y);
    y2 += a * (y - y2);  // a second pole keeps the top end soft
    out[at] += t.amp * env * y2;
  }
}

void Normalize(Buffer& b, double peak) {
  double m = 0;
  for (double v : b) m = std::fmax(m, std::fabs(v));
  // A silent buffer is left alone, which avoids dividing by zero.
  if (m <= 0) return;
  const double k = peak / m;
  for (double& v : b) v *= k;
}

namespace {
// Low byte first, as WAV requires: 0x1234 is written as 34 12.
void Put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>((v >> 8) & 0xff));
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xffff);
  Put16(s, v >> 16);
}
}  // namespace

std::string WavBytes(const Buffer& b) {
  const uint32_t dataBytes = static_cast<uint32_t>(b.size() * 2);
  std::string s;
  s.reserve(44 + dataBytes);
  s += "RIFF";
  // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44.
  Put32(s, 36 + dataBytes);
  s += "WAVE";
  s += "fmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, 1);  // mono
  Put32(s, kSampleRate);
  Put32(s, kSampleRate * 2);
  Put16(s, 2);
  Put16(s, 16);
  s += "data";
  Put32(s, dataBytes);
  for (double v : b) {
    double c = std::floor(v * 32767.0 + 0.5);
    // Clamping comes before the cast, since a value outside the 16-bit range would not survive it.
    if (c > 32767) c = 32767;
    if (c < -32768) c = -32768;
    Put16(s, static_cast<uint16_t>(static_cast<int16_t>(c)));
  }
  return s;
}

}  // namespace soundgen
