/*
 * Builds fifteen short effects and a 30-second music loop as sample buffers. An effect recipe
 * starts from a silent buffer, mixes tones, band-passed noise and rumbles into it, then hands it
 * to Finish, which sets the level and fades the ends. Music writes its notes around a circular
 * buffer instead and takes no end fades, since those would leave a dip at the loop point.
 * AllSounds runs every recipe and passes the results through Validate before returning them.
 * Recipes that use noise seed their own generator, so they do not affect one another, but the
 * order of draws within a recipe shapes its samples.
 */
#include "sounds.h"

#include <cmath>
#include <stdexcept>

namespace soundgen {

namespace {

// MIDI note number to Hz, through our own exponential so it is the same everywhere.
double Hz(int midi) { return 440.0 * Exp((midi - 69) / 12.0 * 0.69314718055994530942); }

// Short fades at both ends: a sound never starts or stops on a jump.
void Edges(Buffer& b, double fadeIn = 0.002, double fadeOut = 0.012) {
  // At 22050 samples a second the default fades cover 44 samples at the front and 265 at the back.
  // The size checks in the loops keep a clip shorter than a fade in bounds.
  const size_t in = Samples(fadeIn), out = Samples(fadeOut);
  for (size_t i = 0; i < in && i < b.size(); ++i) b[i] *= 0.5 * (1 - Cos(kPi * i / in));
  for (size_t i = 0; i < out && i < b.size(); ++i) b[b.size() - 1 - i] *= 0.5 * (1 - Cos(kPi * i / out));
  // The polynomial cosine may miss 1 by a hair at angle zero, so the end samples are set to exact
  // zero. front() and back() need a non-empty buffer.
  if (!b.empty()) b.front() = b.back() = 0;
}

// Scaling comes before the fades, so the final peak can fall below `peak` when the loudest moment
// lies inside a fade.
Buffer Finish(Buffer b, double peak) {
  Normalize(b, peak);
  Edges(b);
  return b;
}

Tone T(double start, double length, double f0, double f1, double amp, double attack, double decay, double release,
       Wave wave = Wave::Sine) {
  Tone t;
  t.start = start;
  t.length = length;
  t.f0 = f0;
  t.f1 = f1;
  t.amp = amp;
  t.attack = attack;
  t.decay = decay;
  t.release = release;
  t.wave = wave;
  return t;
}

// ---- effects ------------------------------------------------------------------------------
Buffer WarriorStrike() {
  // The buffer has to outlast start + length + release of its longest layer, because AddTone and
  // AddNoise drop what runs past the end. Here the 1250 Hz ring ends at 0.07 + 0.03 + 0.16 = 0.26
  // s, inside 0.34 s.
  Buffer b(Samples(0.34), 0.0);
  Noise n(101);
  AddNoise(b, T(0, 0.12, 700, 2600, 1.0, 0.025, 0.07, 0.05), 1.4, n);
  AddTone(b, T(0.07, 0.03, 1250, 1250, 0.22, 0.002, 0.10, 0.16));
  AddTone(b, T(0.07, 0.03, 3450, 3450, 0.10, 0.002, 0.05, 0.08));
  AddTone(b, T(0.07, 0.03, 6750, 6750, 0.04, 0.002, 0.03, 0.05));
  AddTone(b, T(0.06, 0.05, 160, 90, 0.35, 0.004, 0.04, 0.05));
  return Finish(b, 0.7);
}

Buffer ArrowShot() {
  Buffer b(Samples(0.3), 0.0);
  Noise n(202);
  Tone twang = T(0, 0.05, 240, 200, 0.5, 0.003, 0.06, 0.10, Wave::Triangle);
  AddTone(b, twang);
  AddTone(b, T(0, 0.05, 480, 400, 0.15, 0.003, 0.04, 0.08));
  AddNoise(b, T(0.02, 0.16, 2400, 1100, 0.9, 0.03, 0.08, 0.06), 2.0, n);
  return Finish(b, 0.65);
}

Buffer MageBolt() {
  Buffer b(Samples(0.44), 0.0);
  Noise n(303);
  Tone glide = T(0, 0.3, 520, 1350, 0.45, 0.03, 0.22, 0.1);
  glide.vibratoHz = 14;
  glide.vibratoDepth = 0.03;
  AddTone(b, glide);
  AddTone(b, T(0, 0.3, 1040, 2700, 0.12, 0.03, 0.15, 0.08));
  for (int i = 0; i < 6; ++i) {
    // The start is jittered by 0 to 19 ms and the pitch lies between 2200 and 3599 Hz. The two
    // draws stay in separate statements because C++ does not fix the order in which call arguments
    // are evaluated, and swapped draws would change the samples.
    const double at = 0.04 + 0.05 * i + n.Below(20) / 1000.0;
    const double f = 2200 + n.Below(1400);
    AddTone(b, T(at, 0.01, f, f, 0.12, 0.002, 0.03, 0.05));
  }
  return Finish(b, 0.6);
}

Buffer Fireball() {
  Buffer b(Samples(0.46), 0.0);
  Noise n(404);
  AddRumble(b, T(0, 0.3, 2200, 280, 1.0, 0.03, 0.14, 0.12), n);
  AddTone(b, T(0, 0.25, 110, 48, 0.45, 0.02, 0.12, 0.12));
  return Finish(b, 0.7);
}

Buffer AssassinStrike() {
  Buffer b(Samples(0.24), 0.0);
  Noise n(505);
  AddNoise(b, T(0, 0.06, 1800, 3600, 1.0, 0.01, 0.03, 0.03), 1.5, n);
  // The second swish continues the same generator, so its noise differs from the first.
  AddNoise(b, T(0.08, 0.06, 2100, 3900, 0.9, 0.01, 0.03, 0.03), 1.5, n);
  AddTone(b, T(0.085, 0.01, 3100, 3100, 0.12, 0.001, 0.02, 0.04));
  return Finish(b, 0.6);
}

Buffer MonsterHit() {
  Buffer b(Samples(0.17), 0.0);
  Noise n(606);
  AddTone(b, T(0, 0.06, 190, 70, 0.7, 0.003, 0.05, 0.06));
  AddRumble(b, T(0, 0.03, 900, 400, 0.6, 0.002, 0.02, 0.03), n);
  return Finish(b, 0.65);
}

Buffer LevelBought() {
  Buffer b(Samples(0.58), 0.0);
  // A rising C major chord, C5 E5 G5 C6. Notes start 0.07 s apart but last 0.25 s, so they ring
  // over each other.
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    AddTone(b, T(0.07 * i, 0.05, Hz(notes[i]), Hz(notes[i]), 0.35, 0.004, 0.22, 0.2, Wave::Bell));
  return Finish(b, 0.6);
}

Buffer SoftClick() {
  Buffer b(Samples(0.06), 0.0);
  AddTone(b, T(0, 0.005, 1500, 1200, 0.4, 0.0015, 0.012, 0.02));
  AddTone(b, T(0, 0.005, 600, 500, 0.3, 0.0015, 0.015, 0.02));
  return Finish(b, 0.45);
}

Buffer Coin() {
  Buffer b(Samples(0.32), 0.0);
  // With decay 0 the first note holds its level for 0.06 s, then releases over 15 ms while the
  // second, higher note is already starting.
  AddTone(b, T(0, 0.06, Hz(83), Hz(83), 0.35, 0.002, 0, 0.015, Wave::Soft));
  AddTone(b, T(0.06, 0.02, Hz(88), Hz(88), 0.35, 0.002, 0.12, 0.2, Wave::Soft));
  return Finish(b, 0.5);
}

Buffer SkillReleased() {
  Buffer b(Samples(0.62), 0.0);
  Noise n(909);
  AddNoise(b, T(0, 0.4, 400, 3000, 0.9, 0.15, 0, 0.18), 1.2, n);
  for (int m : {84, 88, 91}) {
    Tone t = T(0.12, 0.3, Hz(m), Hz(m), 0.12, 0.08, 0, 0.15);
    t.vibratoHz = 7;
    t.vibratoDepth = 0.006;
    AddTone(b, t);
  }
  return Finish(b, 0.65);
}

Buffer WarriorSkill() {
  Buffer b(Samples(0.62), 0.0);
  Noise n(1010);
  AddNoise(b, T(0, 0.1, 600, 2000, 0.6, 0.04, 0, 0.03), 1.4, n);
  // The layers from here on start at 0.1 s, just as the swish above begins its release, so the
  // swing leads into the blow.
  AddTone(b, T(0.1, 0.2, 90, 38, 0.8, 0.004, 0.2, 0.25));
  AddRumble(b, T(0.1, 0.15, 1800, 300, 0.7, 0.003, 0.09, 0.12), n);
  AddTone(b, T(0.1, 0.05, 880, 880, 0.12, 0.002, 0.25, 0.3));
  AddTone(b, T(0.1, 0.05, 2430, 2430, 0.05, 0.002, 0.12, 0.2));
  return Finish(b, 0.75);
}

Buffer ArcherSkill() {
  Buffer b(Samples(0.62), 0.0);
  Noise n(1111);
  AddTone(b, T(0, 0.05, 230, 190, 0.45, 0.003, 0.06, 0.1, Wave::Triangle));
  for (int i = 0; i < 5; ++i) {
    // Starts run from 0.05 to 0.35 s. With 0.14 s per swish and 0.075 s between starts, neighbours
    // overlap, while level drops from 0.7 to 0.38.
    const double at = 0.05 + 0.075 * i;
    AddNoise(b, T(at, 0.09, 2600 - 150 * i, 1300, 0.7 - 0.08 * i, 0.02, 0.05, 0.05), 2.2, n);
  }
  return Finish(b, 0.65);
}

Buffer MageSkill() {
  Buffer b(Samples(0.62), 0.0);
  Noise n(1212);
  const int chord[] = {69, 73, 76, 81};
  for (int i = 0; i < 4; ++i) {
    // The 1.01 factor bends each note up by one percent over its length, for example 440 Hz to
    // 444.4 Hz.
    Tone t = T(0.04 * i, 0.3, Hz(chord[i]), Hz(chord[i]) * 1.01, 0.16, 0.06, 0.3, 0.2, Wave::Bell);
    t.vibratoHz = 6;
    t.vibratoDepth = 0.008;
    AddTone(b, t);
  }
  for (int i = 0; i < 8; ++i) {
    const double at = 0.05 + 0.05 * i;
    const double f = 2000 + n.Below(2000);
    AddTone(b, T(at, 0.01, f, f, 0.08, 0.002, 0.03, 0.05));
  }
  AddTone(b, T(0.36, 0.1, 120, 50, 0.35, 0.01, 0.08, 0.12));
  return Finish(b, 0.65);
}

Buffer AlchemySkill() {
  Buffer b(Samples(0.62), 0.0);
  Noise n(1313);
  for (int i = 0; i < 12; ++i) {
    // Jitter of at most 14 ms is smaller than the 35 ms spacing, so the bubbles keep their order.
    // The latest possible one ends at about 0.48 s.
    const double at = 0.02 + 0.035 * i + n.Below(15) / 1000.0;
    const double f = 260 + n.Below(300);
    AddTone(b, T(at, 0.035, f, f * 2.2, 0.3, 0.004, 0.03, 0.03));
  }
  AddTone(b, T(0.46, 0.02, 2500, 2500, 0.18, 0.002, 0.05, 0.1));
  AddTone(b, T(0.46, 0.02, 3750, 3750, 0.08, 0.002, 0.04, 0.08));
  return Finish(b, 0.6);
}

Buffer AssassinSkill() {
  Buffer b(Samples(0.62), 0.0);
  Noise n(1414);
  for (int i = 0; i < 6; ++i)
    AddNoise(b, T(0.065 * i, 0.045, 1900 + 150 * i, 3800, 0.9 - 0.1 * i, 0.008, 0.025, 0.03), 1.5, n);
  Tone ring = T(0.4, 0.05, 2000, 3000, 0.14, 0.005, 0.06, 0.12);
  ring.vibratoHz = 30;
  ring.vibratoDepth = 0.02;
  AddTone(b, ring);
  return Finish(b, 0.62);
}

// ---- music --------------------------------------------------------------------------------
// 96 beats per minute, 12 bars of 4/4: exactly 30 seconds. Every note is written into a
// circular buffer, so tails that run past the end come back in at the start and the file
// loops without a seam.
constexpr double kBeat = 60.0 / 96.0;
// The roots and chords tables need one entry per bar, and the melody has to fill the same 48
// beats. A root left out would silently become MIDI note 0.
constexpr int kBars = 12;

// `beat` counts from the start of the loop, not from the bar, and `beats` is the length. Music
// shortens that by 0.06 s, so it must stay above about 0.1 beat.
struct Note {
  double beat;
  double beats;
  int midi;
};

Buffer Music() {
  Buffer b(Samples(kBeat * 4 * kBars), 0.0);
  // chord roots (MIDI, bass octave) and chord tones for the arpeggio, per bar
  const int roots[kBars] = {48, 43, 45, 41, 48, 40, 41, 43, 45, 41, 50, 43};
  const int chords[kBars][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}, {60, 64, 67}, {59, 64, 67},
                                {57, 60, 65}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}, {57, 62, 65}, {59, 62, 67}};
  const Note melody[] = {
      {0, 1, 76},    {1, 1, 79},      {2, 2, 84},                       // C
      {4, 1, 79},    {5, 0.5, 77},    {5.5, 0.5, 76}, {6, 2, 74},       // G
      {8, 1, 72},    {9, 1, 76},      {10, 1, 81},    {11, 1, 79},      // Am
      {12, 1.5, 77}, {13.5, 0.5, 76}, {14, 2, 72},                      // F
      {16, 1, 76},   {17, 1, 79},     {18, 1, 84},    {19, 1, 83},      // C
      {20, 2, 83},   {22, 1, 79},     {23, 1, 76},                      // Em
      {24, 1, 77},   {25, 1, 81},     {26, 1.5, 84},  {27.5, 0.5, 81},  // F
      {28, 3, 79},   {31, 1, 74},                                       // G
      {32, 1, 81},   {33, 1, 79},     {34, 1, 76},    {35, 1, 72},      // Am
      {36, 1.5, 77}, {37.5, 0.5, 79}, {38, 2, 81},                      // F
      {40, 1, 77},   {41, 1, 74},     {42, 1, 77},    {43, 1, 81},      // Dm
      {44, 2, 79},   {46, 1, 74},     {47, 1, 71},                      // G
  };

  for (int bar = 0; bar < kBars; ++bar) {
    const double t0 = bar * 4 * kBeat;
    // bass: two soft half notes
    for (int half = 0; half < 2; ++half) {
      const double f = Hz(roots[bar]);
      // A half note takes 1.25 s. Sounding for 1.17 s with a 0.08 s release, it fades out just as
      // the next one enters.
      Tone bass = T(t0 + half * 2 * kBeat, 2 * kBeat - 0.08, f, f, 0.30, 0.012, 1.2, 0.08);
      AddTone(b, bass, true);
      AddTone(b, T(t0 + half * 2 * kBeat, 2 * kBeat - 0.08, 2 * f, 2 * f, 0.06, 0.012, 0.5, 0.08), true);
    }
    // harp-like arpeggio in eighths: root, third, fifth, octave, fifth, third, ...
    const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int k = 0; k < 8; ++k) {
      const int idx = pattern[k];
      // Index 3 has no column in `chords`; it stands for the lowest chord tone an octave up, so 60
      // becomes 72 in the first bar.
      const int m = idx == 3 ? chords[bar][0] + 12 : chords[bar][idx];
      const double f = Hz(m);
      // A pluck: almost no held part, then a 0.45 s release that overlaps the next eighth 0.3125 s
      // later. The last one of the loop runs to about 30.16 s and wraps into the opening.
      AddTone(b, T(t0 + k * kBeat / 2, 0.02, f, f, 0.075, 0.004, 0.32, 0.45, Wave::Triangle), true);
    }
    // a very soft shaker on the off-beats keeps it moving
    Noise n(7000 + bar);
    for (int k = 0; k < 4; ++k) {
      // AddNoise cannot wrap, so each hit is rendered into a small buffer of its own and mixed in
      // with a modulo index.
      Buffer hit(Samples(0.06), 0.0);
      AddNoise(hit, T(0, 0.01, 5000, 5000, 1.0, 0.004, 0.015, 0.03), 0.9, n);
      const size_t at = Samples(t0 + (k + 0.5) * kBeat);
      for (size_t i = 0; i < hit.size(); ++i) b[(at + i) % b.size()] += 0.018 * hit[i];
    }
  }
  for (const Note& note : melody) {
    const double f = Hz(note.midi);
    // A one-beat note holds for 0.565 s and releases over 0.16 s, so it overlaps its successor by
    // 0.1 s and the line sounds joined.
    Tone lead = T(note.beat * kBeat, note.beats * kBeat - 0.06, f, f, 0.20, 0.04, 2.5, 0.16);
    lead.vibratoHz = 5;
    lead.vibratoDepth = 0.004;
    AddTone(b, lead, true);
    AddTone(b, T(note.beat * kBeat, note.beats * kBeat - 0.06, 2 * f, 2 * f, 0.03, 0.04, 1.0, 0.16), true);
  }

  // a soft echo (three eighths late), settled over a few laps of the circular buffer
  const size_t delay = Samples(kBeat * 1.5);
  Buffer dry = b;
  Buffer wet(b.size(), 0.0);
  // On the first lap the opening 20672 samples read zeros from the end of `wet`; the next lap
  // feeds them the real tail. Each echo is 0.28 of the one before, so the laps settle. Adding
  // b.size() before subtracting keeps the unsigned index from going below zero.
  for (int lap = 0; lap < 6; ++lap)
    for (size_t i = 0; i < b.size(); ++i) wet[i] = dry[i] + 0.28 * wet[(i + b.size() - delay) % b.size()];
  // The echo raises the level, so scaling has to come last. The 0.32 peak sits below every effect,
  // whose peaks run from 0.45 to 0.75.
  Normalize(wet, 0.32);
  return wet;
}

// A clip must start and end at rest and stay below full scale; the music must also meet
// itself at the loop point.
void Validate(const std::string& name, const Buffer& b, bool loops) {
  if (b.empty()) throw std::runtime_error(name + ": empty");
  double peak = 0;
  // The largest change between neighbouring samples serves as the yardstick for the loop: going
  // from the last sample back to the first may not be a bigger jump than the music already
  // contains.
  double step = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    peak = std::fmax(peak, std::fabs(b[i]));
    if (i > 0) step = std::fmax(step, std::fabs(b[i] - b[i - 1]));
  }
  if (peak > 0.9) throw std::runtime_error(name + ": too loud");
  if (loops) {
    if (std::fabs(b.front() - b.back()) > step) throw std::runtime_error(name + ": jumps at the loop point");
  } else if (std::fabs(b.front()) > 1e-9 || std::fabs(b.back()) > 1e-9) {
    throw std::runtime_error(name + ": does not start and end at rest");
  }
}

}  // namespace

std::vector<Sound> AllSounds() {
  std::vector<Sound> all = {
      {"0.wav", WarriorStrike()},  {"1.wav", ArrowShot()},     {"2.wav", MageBolt()},       {"3.wav", Fireball()},
      {"4.wav", AssassinStrike()}, {"5.wav", MonsterHit()},    {"6.wav", LevelBought()},    {"7.wav", SoftClick()},
      {"8.wav", Coin()},           {"9.wav", SkillReleased()}, {"10.wav", WarriorSkill()},  {"11.wav", ArcherSkill()},
      {"12.wav", MageSkill()},     {"13.wav", AlchemySkill()}, {"14.wav", AssassinSkill()}, {"music.wav", Music()},
  };
  // The file name alone selects the loop test. Under another name the music would be held to the
  // rest-at-both-ends rule.
  for (const Sound& s : all) Validate(s.file, s.samples, s.file == "music.wav");
  return all;
}

}  // namespace soundgen
