// The save code: its text form, and how the running game gives and takes one.
#include "game/core/save_code.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/app.h"
#include "engine/file_commit.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/core/game_state.h"
#include "game/core/settings_keys.h"
#include "game/core/ui_manager.h"

namespace game {

namespace {

// ---- Bytes ------------------------------------------------------------------------------------

// Keys nearly every game stores, written as their place in this list. The list is part of
// the format: a new key goes at the end, and nothing is ever removed or moved.
const std::vector<std::string>& KnownKeys() {
  // Built on the first call and then kept, so WriteBody and ReadBody look places up in the same
  // list.
  static const std::vector<std::string> known = [] {
    std::vector<std::string> k = {keys::stone.name,
                                  keys::zhuanshangTimes.name,
                                  keys::RebirthRewardBought.name,
                                  keys::MoreGoldLeft.name,
                                  keys::AttackSpeedLeft.name,
                                  keys::AttackLeft.name,
                                  keys::MoreGoldCooldown.name,
                                  keys::AttackSpeedCooldown.name,
                                  keys::AttackCooldown.name,
                                  keys::MoreGold1.name,
                                  keys::AtteckSpeed2.name,
                                  keys::Atteck3.name,
                                  keys::VIP.name,
                                  keys::VIPVideoNum.name,
                                  keys::OfflineTime.name,
                                  keys::MusicOn.name,
                                  keys::BoxNum.name,
                                  keys::GiftNum.name};
    // These five take places 18 to 22, so a later key must be pushed after this loop; one added to
    // the braces above would shift them and change what existing codes mean.
    for (int c = 0; c < 5; ++c) k.push_back(keys::RebirthRewardOpen(c).name);
    return k;
  }();
  return known;
}

// The type of a setting's value. The numbers are written into codes and must match the order of
// the alternatives in the settings value, because WriteBody takes value.index() as the type.
enum : std::uint8_t { kInt = 0, kFloat = 1, kString = 2 };
// How a setting's key is written. The form sits above the two type bits in the tag byte: a known
// key with a string value gives 2 | 2 << 2 = 10.
enum : std::uint8_t { kLiteralKey = 0, kNumberKey = 1, kKnownKey = 2 };

// A code's body is at most this long: far beyond any game's progress, and short of what
// would make reading a pasted text costly.
constexpr std::uint64_t kMaxBody = 1 << 20;

// The common reflected CRC-32: the table holds the effect of each byte value, so the loop takes
// one lookup per byte instead of eight shifts. SaveCodeText and ReadSaveCode must feed it the same
// bytes, prefix included.
std::uint32_t Crc32(const std::string& bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Appends values to one byte string with no type marks or separators, so a reader must ask for the
// same kinds of value in the same order.
class Writer {
 public:
  // Seven bits a byte, lowest group first, with the top bit set while more follow: 300 becomes
  // 0xAC 0x02. Values below 128 take one byte.
  void Varint(std::uint64_t v) {
    while (v >= 0x80) {
      out_ += static_cast<char>((v & 0x7F) | 0x80);
      v >>= 7;
    }
    out_ += static_cast<char>(v);
  }
  // Folds the sign into the lowest bit so that small negative numbers stay short too: 0, -1, 1, -2
  // become 0, 1, 2, 3. The shift is done unsigned, so no signed value overflows.
  void Signed(long long v) {
    Varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v < 0 ? -1 : 0));
  }
  void Byte(std::uint8_t b) { out_ += static_cast<char>(b); }
  // Lowest byte first whatever the machine's own byte order, so a code means the same on each
  // platform.
  void Fixed(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out_ += static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  // The length goes first, so the text may hold any byte, zero included.
  void Bytes(const std::string& s) {
    Varint(s.size());
    out_ += s;
  }
  std::string& text() { return out_; }

 private:
  std::string out_;
};

// Reads what Writer wrote; any read past the end or out of range makes it fail for good.
class Reader {
 public:
  // Keeps a reference, not a copy: the string must outlive the Reader.
  explicit Reader(const std::string& in) : in_(in) {}
  bool ok() const { return ok_; }
  bool atEnd() const { return at_ == in_.size(); }
  std::uint64_t Varint() {
    std::uint64_t v = 0;
    // At most ten bytes, enough for 64 bits; if the tenth still announces another, the read fails
    // instead of shifting past the width of the result.
    for (int shift = 0; shift < 64; shift += 7) {
      if (at_ >= in_.size()) return Fail();
      const auto b = static_cast<unsigned char>(in_[at_++]);
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    return Fail();
  }
  long long Signed() {
    const std::uint64_t z = Varint();
    // Undoes Writer::Signed: the lowest bit becomes a mask of all zeros or all ones. For 5 that is
    // 2 with every bit flipped, which is -3.
    return static_cast<long long>((z >> 1) ^ (~(z & 1) + 1));
  }
  int Int32() {
    const long long v = Signed();
    // A number too wide for int fails the whole read rather than being cut down to some other
    // value.
    if (v < INT32_MIN || v > INT32_MAX) return static_cast<int>(Fail());
    return static_cast<int>(v);
  }
  std::uint8_t Byte() {
    if (at_ >= in_.size()) return static_cast<std::uint8_t>(Fail());
    return static_cast<std::uint8_t>(in_[at_++]);
  }
  std::uint64_t Fixed(int bytes) {
    // The position never passes the size, so the subtraction cannot wrap below zero.
    if (in_.size() - at_ < static_cast<size_t>(bytes)) return Fail();
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in_[at_++])) << (8 * i);
    return v;
  }
  std::string Bytes() {
    const std::uint64_t n = Varint();
    // The length comes from the pasted text, so it is compared with what is left before anything
    // is copied; adding it to the position instead could wrap for a huge length.
    if (!ok_ || n > in_.size() - at_) {
      Fail();
      return {};
    }
    std::string s = in_.substr(at_, n);
    at_ += n;
    return s;
  }

 private:
  // Moves to the end as well, so later reads find nothing and return zero or empty. Callers may
  // therefore read several values and test ok() once, but must test it before atEnd(), which is
  // true after a failure.
  std::uint64_t Fail() {
    ok_ = false;
    at_ = in_.size();
    return 0;
  }
  const std::string& in_;
  size_t at_ = 0;
  bool ok_ = true;
};

// ---- base64url, no padding ----------------------------------------------------------------------

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Base64Url(const std::string& bytes) {
  std::string out;
  // The exact length, 4 characters for 3 bytes rounded up: 1 byte gives (4 + 2) / 3 = 2
  // characters, and 3 bytes give 4.
  out.reserve((bytes.size() * 4 + 2) / 3);
  std::uint32_t acc = 0;
  int bits = 0;
  for (unsigned char b : bytes) {
    acc = (acc << 8) | b;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kAlphabet[(acc >> bits) & 0x3F];
    }
  }
  // The last 2 or 4 bits are filled up with zeros on the right; FromBase64Url relies on that for
  // spareBits.
  if (bits > 0) out += kAlphabet[(acc << (6 - bits)) & 0x3F];
  return out;
}

// False for a character outside the alphabet. `partial` is set for a length that leaves
// one character over (no whole byte: the text was cut), `spareBits` when the bits after the
// last whole byte are not zero (no writer sets them: a character was changed).
bool FromBase64Url(const std::string& text, std::string& out, bool& partial, bool& spareBits) {
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    // strchr also finds the terminating zero of the alphabet, so a zero character is ruled out
    // before the search.
    const char* at = c ? std::strchr(kAlphabet, c) : nullptr;
    if (!at) return false;
    // At most 6 bits wait from earlier characters, so 12 matter after this one; the mask drops
    // only bits already written out.
    acc = ((acc << 6) | static_cast<std::uint32_t>(at - kAlphabet)) & 0xFFFF;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  // Four characters carry three bytes, and a single one left over carries 6 bits, less than a
  // byte.
  partial = text.size() % 4 == 1;
  spareBits = (acc & ((1u << bits) - 1)) != 0;
  return true;
}

std::string Prefix(int version) { return "HL" + std::to_string(version) + "-"; }

// A decimal number as the key of an achievement or a class writes it: no sign, no leading zero.
std::optional<std::uint32_t> NumberKey(const std::string& key) {
  // Nine digits keep the number at 999999999 or below, which fits 32 bits and is the limit
  // ReadBody accepts.
  if (key.empty() || key.size() > 9 || key.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  // "007" stays a literal key: as a number it would come back as "7", a different setting.
  if (key.size() > 1 && key[0] == '0') return std::nullopt;
  return static_cast<std::uint32_t>(std::stoul(key));
}

// Layout: gold, stage, hero count and heroes, settings count and settings. ReadBody reads it back
// in exactly this order, so a change to one needs the same change in the other, and codes already
// given out would no longer fit it.
void WriteBody(const Progress& p, Writer& w) {
  std::uint64_t gold;
  static_assert(sizeof gold == sizeof p.save.Gold);
  // The bits themselves are copied, so the amount comes back exactly, with no rounding through
  // decimal text.
  std::memcpy(&gold, &p.save.Gold, sizeof gold);
  w.Fixed(gold, 8);
  w.Signed(p.save.CheckPoint);
  w.Varint(p.save.allheroes.size());
  for (const Allhero& h : p.save.allheroes)
    for (int v : {h.pos, h.ismen, h.level, h.damage, h.PctDamage, h.crit, h.PctCrit, h.PctSkill}) w.Signed(v);

  const std::vector<std::string>& known = KnownKeys();
  w.Varint(p.prefs.size());
  for (const auto& [key, value] : p.prefs) {
    const std::uint8_t type = static_cast<std::uint8_t>(value.index());  // int, float, string
    size_t place = 0;
    while (place < known.size() && known[place] != key) ++place;
    // The shortest form that keeps the key is chosen: its place in the list, then its number, then
    // the full text.
    if (place < known.size()) {
      w.Byte(type | kKnownKey << 2);
      w.Varint(place);
    } else if (const auto n = NumberKey(key)) {
      w.Byte(type | kNumberKey << 2);
      w.Varint(*n);
    } else {
      w.Byte(type | kLiteralKey << 2);
      w.Bytes(key);
    }
    if (const int* i = std::get_if<int>(&value)) {
      w.Signed(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
      std::uint32_t bits;
      std::memcpy(&bits, f, sizeof bits);
      w.Fixed(bits, 4);
    } else {
      w.Bytes(std::get<std::string>(value));
    }
  }
}

// The body as written, or a reason it is not one.
std::optional<Progress> ReadBody(const std::string& body, std::string& why) {
  const auto refuse = [&why](std::string what) {
    why = std::move(what);
    return std::nullopt;
  };
  // A failed read yields zeros, so values are used only after ok() has been tested, at the latest
  // after the last setting.
  Reader r(body);
  Progress p;
  const std::uint64_t goldBits = r.Fixed(8);
  std::memcpy(&p.save.Gold, &goldBits, sizeof goldBits);
  p.save.CheckPoint = r.Int32();
  const std::uint64_t heroes = r.Varint();
  // Every hero takes at least eight bytes, so a count above the body's size cannot be true;
  // refusing it here keeps a made-up count from driving the loop.
  if (!r.ok() || heroes > body.size()) return refuse("the hero count is beyond the code");
  for (std::uint64_t i = 0; i < heroes && r.ok(); ++i) {
    Allhero h;
    for (int* v : {&h.pos, &h.ismen, &h.level, &h.damage, &h.PctDamage, &h.crit, &h.PctCrit, &h.PctSkill})
      *v = r.Int32();
    p.save.allheroes.push_back(h);
  }
  const std::vector<std::string>& known = KnownKeys();
  const std::uint64_t count = r.Varint();
  if (!r.ok() || count > body.size()) return refuse("the settings count is beyond the code");
  for (std::uint64_t i = 0; i < count && r.ok(); ++i) {
    const std::uint8_t tag = r.Byte();
    // The low two bits are the type and the rest the form: tag 9 is type 1, a float, under form 2,
    // a known key.
    const std::uint8_t type = tag & 3, form = tag >> 2;
    std::string key;
    if (form == kKnownKey) {
      const std::uint64_t place = r.Varint();
      // Places are only ever added to the list, so one beyond its end has no name here and cannot
      // be stored.
      if (place >= known.size()) return refuse("a setting names an unknown key");
      key = known[place];
    } else if (form == kNumberKey) {
      const std::uint64_t n = r.Varint();
      if (n > 999'999'999) return refuse("a numbered setting is out of range");
      key = std::to_string(n);
    } else if (form == kLiteralKey) {
      key = r.Bytes();
    } else {
      return refuse("a setting has an unknown key form");
    }
    engine::Prefs::Value value;
    if (type == kInt) {
      value = r.Int32();
    } else if (type == kFloat) {
      const auto bits = static_cast<std::uint32_t>(r.Fixed(4));
      float f;
      std::memcpy(&f, &bits, sizeof f);
      value = f;
    } else if (type == kString) {
      value = r.Bytes();
    } else {
      return refuse("a setting has an unknown type");
    }
    // The map holds one value per key, so a repeated key is refused instead of silently dropping
    // one of the values. Forms do not matter: a known key also spelled out as text is the same
    // key.
    if (r.ok() && !p.prefs.emplace(std::move(key), std::move(value)).second) return refuse("a setting is given twice");
  }
  // Comes before the test for leftover bytes, because a failed Reader also reports that it is at
  // its end.
  if (!r.ok()) return refuse("the body ends inside a record");
  if (!r.atEnd()) return refuse("bytes follow the settings");
  // Only what the game itself could have saved.
  if (!std::isfinite(p.save.Gold)) return refuse("the gold is not a finite number");
  if (p.save.CheckPoint < 1 || p.save.CheckPoint > kMaxCheckPoint)
    return refuse("the stage " + std::to_string(p.save.CheckPoint) + " is out of range");
  return p;
}

// Leaves progress empty, which is how callers tell a refusal from a code that was read.
SaveCodeRead Refuse(SaveCodeFault fault, std::string why) {
  SaveCodeRead r;
  r.fault = fault;
  r.why = std::move(why);
  return r;
}

}  // namespace

// ---- Text form --------------------------------------------------------------------------------------

std::string SaveCodeText(const Progress& progress) {
  // The payload is the body's length, the body and a 4-byte checksum. A 100-byte body makes 1 +
  // 100 + 4 = 105 bytes, so 140 characters follow the prefix.
  Writer body;
  WriteBody(progress, body);
  Writer payload;
  payload.Varint(body.text().size());
  payload.text() += body.text();
  const std::string prefix = Prefix(kSaveCodeVersion);
  // The checksum covers the prefix too, so the version in front is protected along with the bytes
  // behind it.
  payload.Fixed(Crc32(prefix + payload.text()), 4);
  return prefix + Base64Url(payload.text());
}

// The checks run from the outside in, so the player is told the most exact fault: length of text,
// prefix, version, alphabet, completeness, checksum, and only then the content.
SaveCodeRead ReadSaveCode(const std::string& given) {
  // A code is short; a text far beyond any code is not read through.
  if (given.size() > 4 * kMaxBody) return Refuse(SaveCodeFault::NotACode, "the text is far too long for a code");
  // Blanks and line breaks are dropped wherever they stand, so a code wrapped by a message or mail
  // still reads.
  std::string text;
  for (char c : given)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') text += c;
  if (text.empty()) return Refuse(SaveCodeFault::Empty, "no text");

  // "HL<version>-"
  size_t digits = 2;
  while (digits < text.size() && digits < 12 && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  if (text.compare(0, 2, "HL") != 0 || digits == 2 || digits >= text.size() || text[digits] != '-')
    return Refuse(SaveCodeFault::NotACode, "the text does not begin with \"HL<version>-\"");
  // The scan above stops after ten digits, so stoll cannot overflow.
  const long long version = std::stoll(text.substr(2, digits - 2));
  if (version > kSaveCodeVersion)
    return Refuse(SaveCodeFault::Newer, "a code of version " + std::to_string(version) + "; this game reads version " +
                                            std::to_string(kSaveCodeVersion));
  // The prefix is compared as text as well, since a version with leading zeros has the right
  // number but is not what the writer puts there.
  if (version != kSaveCodeVersion || text.substr(0, digits + 1) != Prefix(kSaveCodeVersion))
    return Refuse(SaveCodeFault::NotACode, "no such code version: " + text.substr(0, digits));

  std::string payload;
  bool partial = false, spareBits = false;
  if (!FromBase64Url(text.substr(digits + 1), payload, partial, spareBits))
    return Refuse(SaveCodeFault::Damaged, "a character outside the code's alphabet");
  Reader head(payload);
  const std::uint64_t length = head.Varint();
  if (!head.ok()) return Refuse(SaveCodeFault::Cut, "the code ends inside its length");
  // Writes the length again to learn how many bytes it took, which is where the body begins.
  const size_t lengthBytes = [&] {
    Writer w;
    w.Varint(length);
    return w.text().size();
  }();
  // Tested before the sum below, which a huge length could wrap around.
  if (length > kMaxBody) return Refuse(SaveCodeFault::Damaged, "the length is beyond any code");
  const std::uint64_t whole = lengthBytes + length + 4;
  // A leftover character with all bytes present also counts as cut, since no complete code ends
  // that way.
  if (payload.size() < whole || (payload.size() == whole && partial))
    return Refuse(SaveCodeFault::Cut,
                  "the code holds " + std::to_string(payload.size()) + " of its " + std::to_string(whole) + " bytes");
  if (payload.size() > whole || spareBits) return Refuse(SaveCodeFault::Damaged, "characters follow the code's end");
  std::uint32_t stored = 0;
  for (int i = 0; i < 4; ++i)
    stored |= static_cast<std::uint32_t>(static_cast<unsigned char>(payload[whole - 4 + i])) << (8 * i);
  // Verified before the body is parsed, so damage by chance is normally reported here and not as
  // some odd setting.
  if (Crc32(Prefix(kSaveCodeVersion) + payload.substr(0, whole - 4)) != stored)
    return Refuse(SaveCodeFault::Damaged, "the checksum does not match");

  std::string why;
  std::optional<Progress> progress = ReadBody(payload.substr(lengthBytes, length), why);
  if (!progress) return Refuse(SaveCodeFault::Damaged, why);
  SaveCodeRead read;
  read.progress = std::move(progress);
  return read;
}

// The banner for the player; the exact reason goes to the log through SaveCodeRead::why.
std::string SaveCodeRefusal(SaveCodeFault fault) {
  switch (fault) {
    case SaveCodeFault::None:
      return "";
    case SaveCodeFault::Empty:
      return "Paste a save code first!";
    case SaveCodeFault::NotACode:
      return "That is not a save code!";
    case SaveCodeFault::Newer:
      return "That save code is from a newer version!";
    case SaveCodeFault::Cut:
      return "That save code is cut short!";
    case SaveCodeFault::Damaged:
      return "That save code is damaged!";
  }
  return "";
}

// ---- In the running game ------------------------------------------------------------------------------

namespace {

// Set by a successful commit and cleared by TakeSaveCodeLoaded. It belongs to no scene, so it
// outlives the one the code was loaded in.
bool gLoadedNotice = false;
// A code read and waiting for the moment between two frames when the game can take it.
std::optional<Progress> gStaged;

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One number n for which "<file>.before-code-<n>" is free for every file, so a pair kept
// aside together shares it.
int FreeAsideNumber(const std::vector<std::string>& paths) {
  // Starts at 1 and wants both names free: if only the save already has a copy 1, both files get
  // number 2.
  for (int n = 1;; ++n) {
    bool free = true;
    for (const std::string& p : paths) free = free && !engine::FileExists(p + ".before-code-" + std::to_string(n));
    if (free) return n;
  }
}

}  // namespace

// With a manager the save comes from its own snapshot; without one only gold and stage are filled
// in from the game state. The settings are included either way.
std::string CurrentSaveCode(engine::Scene& scene) {
  Progress p;
  if (UIManager* manager = UIManager::instance(scene)) {
    p.save = manager->CreatSaveGo();
  } else {
    p.save.Gold = StateOf(scene).wallet.Gold;
    p.save.CheckPoint = StateOf(scene).UIManager.CheckPoint;
  }
  p.prefs = scene.prefs().all();
  return SaveCodeText(p);
}

// Only checks and stages the code: an empty result means it was accepted and a restart requested,
// and CommitStagedSaveCode does the writing. A refusal returns the banner text and leaves anything
// staged before as it was.
std::string LoadSaveCode(engine::Scene& scene, const std::string& code) {
  UIManager* manager = UIManager::instance(scene);
  SaveCodeRead read = ReadSaveCode(code);
  if (!read.progress) {
    scene.log().Error("save code refused: " + read.why + "; nothing was changed");
    const std::string banner = SaveCodeRefusal(read.fault);
    if (manager) manager->PromptTxt(banner);
    return banner;
  }
  gStaged = std::move(read.progress);
  scene.app().RequestRestart();
  return "";
}

bool CommitStagedSaveCode(engine::Scene& scene) {
  if (!gStaged) return false;
  Progress staged = std::move(*gStaged);
  // Cleared before the first step that can fail, so a failed load is not tried again by a later
  // call.
  gStaged.reset();
  engine::Log& log = scene.log();
  UIManager* manager = UIManager::instance(scene);
  if (!manager) {
    log.Error("save code not loaded: no UIManager in the scene");
    return false;
  }
  const auto fail = [&](const std::string& why) {
    log.Error("save code not loaded: " + why + "; the progress before it stands");
    manager->PromptTxt("Cannot load it: saving is failing!");
    return false;
  };

  // The progress now reaches the disk first, so what is kept aside is the game as it stands.
  engine::Prefs& prefs = scene.prefs();
  manager->SaveByJson();
  // None of the code's progress has been written yet, so stopping here leaves the player's own
  // game in place.
  if (prefs.persistFailed()) return fail("the progress now cannot be saved (" + prefs.persistError() + ")");
  const std::string savePath = manager->saveFilePath();
  const int n = FreeAsideNumber({savePath, prefs.path()});
  const std::string suffix = ".before-code-" + std::to_string(n);
  const std::pair<std::string, std::string> aside[] = {{savePath, SaveToText(manager->CreatSaveGo())},
                                                       {prefs.path(), engine::Prefs::ToText(prefs.all())}};
  // Both copies must be written before the commit below replaces the originals; without them the
  // earlier progress could not be brought back.
  for (const auto& [path, text] : aside)
    if (!engine::WriteTextFileAtomic(path + suffix, text)) return fail("cannot keep " + path + " aside");

  // The code's save, its twin and its settings in one commit.
  const std::string loaded = SaveToText(staged.save);
  std::string error;
  // The save goes under its own name and its backup's, with the same text, so the backup cannot
  // bring back the old progress beside the new settings.
  if (!prefs.Replace(std::move(staged.prefs),
                     {{FileNameOf(savePath), loaded}, {FileNameOf(SaveBackupPath(savePath)), loaded}}, error))
    return fail(error);
  log.Info("save code loaded: stage " + std::to_string(staged.save.CheckPoint) +
           "; the progress before it is kept as " + savePath + suffix + " and " + prefs.path() + suffix);
  // Reached only after the commit succeeded, so the notice never announces a load that failed.
  gLoadedNotice = true;
  return true;
}

// Answers true once per loaded code: reading the flag also clears it.
bool TakeSaveCodeLoaded() {
  const bool was = gLoadedNotice;
  gLoadedNotice = false;
  return was;
}

}  // namespace game
