// The small synthesizer behind the game's sounds.
//
// Everything is computed with + - * / and floor on doubles (our own sine and exponential
// below, no libm transcendental calls), and noise comes from our own generator, so the same
// source writes the same bytes on every machine. The build compiles this without floating
// point contraction for the same reason.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// ---- deterministic math -------------------------------------------------------------------
double Sin(double x);
double Exp(double x);
inline double Cos(double x) { return Sin(x + kPi / 2); }

// Reproducible white noise in [-1, 1).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  double Next();
  // A whole number in [0, n).
  uint32_t Below(uint32_t n);

 private:
  uint32_t state_;
};

// ---- building blocks ----------------------------------------------------------------------
// A mono buffer of samples in [-1, 1] at kSampleRate.
using Buffer = std::vector<double>;

inline size_t Samples(double seconds) { return static_cast<size_t>(seconds * kSampleRate + 0.5); }

enum class Wave { Sine, Triangle, Soft, Bell };

// One tone added into `out`: starts at `start` seconds, lasts `length` seconds (plus its
// release), gliding from `f0` to `f1` Hz. The envelope rises over `attack`, then decays
// with time constant `decay` (0 = hold), and fades out over `release` after `length`.
struct Tone {
  double start = 0;
  double length = 0.1;
  double f0 = 440;
  double f1 = 440;
  Wave wave = Wave::Sine;
  double amp = 0.5;
  double attack = 0.005;
  double decay = 0;
  double release = 0.02;
  double vibratoHz = 0;
  double vibratoDepth = 0;  // fraction of the frequency
};
void AddTone(Buffer& out, const Tone& t, bool wrap = false);

// Band-passed noise whose centre frequency sweeps from `f0` to `f1`, with the same envelope
// fields as a tone (`wave` and vibrato unused).
void AddNoise(Buffer& out, const Tone& t, double q, Noise& noise);

// Low-passed noise (two poles) for thuds and rumbles; cutoff sweeps from f0 to f1.
void AddRumble(Buffer& out, const Tone& t, Noise& noise);

// Scales the buffer so its largest magnitude is `peak`.
void Normalize(Buffer& b, double peak);

// 16-bit mono PCM WAV file bytes.
std::string WavBytes(const Buffer& b);

}  // namespace soundgen
