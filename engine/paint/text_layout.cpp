#include "engine/paint/text_layout.h"

#include <cstdint>

namespace engine {
namespace {

// One character of the flattened text: its bytes, code point and piece (colour).
struct Char {
  std::string_view bytes;
  uint32_t cp;
  int piece;
};

enum class TokenKind { Word, Space, Newline };

struct Token {
  int begin, end;  // character range
  TokenKind kind;
};

// Decodes one UTF-8 character at `i`; malformed bytes come out one at a time as U+FFFD.
uint32_t Decode(std::string_view s, size_t i, size_t& length) {
  const auto b = static_cast<unsigned char>(s[i]);
  length = 1;
  if (b < 0x80) return b;
  const int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + extra >= s.size()) return 0xFFFD;
  uint32_t cp = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (c & 0x3F);
  }
  length = static_cast<size_t>(extra) + 1;
  return cp;
}

// Characters a line may break before and after, as in CJK text.
bool IsWide(uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) || (cp >= 0x3041 && cp <= 0x33FF) ||
         (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA000 && cp <= 0xA4CF) ||
         (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
         (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

// Punctuation that must stay with what precedes it.
bool IsClosing(uint32_t cp) {
  switch (cp) {
    case ')':
    case ']':
    case '}':
    case ',':
    case '.':
    case '!':
    case '?':
    case ':':
    case ';':
    case '%':
    case 0x3001:
    case 0x3002:
    case 0x3009:
    case 0x300B:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0xFF01:
    case 0xFF05:
    case 0xFF09:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF1F:
    case 0xFF3D:
    case 0xFF5D:
      return true;
    default:
      return false;
  }
}

// Punctuation that must stay with what follows it.
bool IsOpening(uint32_t cp) {
  switch (cp) {
    case 0x3008:
    case 0x300A:
    case 0x300C:
    case 0x300E:
    case 0x3010:
    case 0xFF08:
    case 0xFF3B:
    case 0xFF5B:
      return true;
    default:
      return false;
  }
}

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

std::vector<Token> Tokenize(const std::vector<Char>& chars) {
  std::vector<Token> tokens;
  bool glueNext = false;  // the previous character forbids a break after it
  for (int i = 0; i < static_cast<int>(chars.size()); ++i) {
    const uint32_t cp = chars[i].cp;
    if (cp == '\n') {
      tokens.push_back({i, i + 1, TokenKind::Newline});
      glueNext = false;
      continue;
    }
    if (IsSpace(cp)) {
      if (!tokens.empty() && tokens.back().kind == TokenKind::Space)
        tokens.back().end = i + 1;
      else
        tokens.push_back({i, i + 1, TokenKind::Space});
      glueNext = false;
      continue;
    }
    const bool wide = IsWide(cp);
    const bool prevIsWord = !tokens.empty() && tokens.back().kind == TokenKind::Word && tokens.back().end == i;
    const bool prevWide = i > 0 && IsWide(chars[i - 1].cp);
    // Inside a Latin word nothing breaks; around wide characters anything may, except
    // before closing and after opening punctuation.
    const bool joins = prevIsWord && (glueNext || IsClosing(cp) || (!wide && !prevWide));
    if (joins)
      tokens.back().end = i + 1;
    else
      tokens.push_back({i, i + 1, TokenKind::Word});
    glueNext = IsOpening(cp);
  }
  return tokens;
}

}  // namespace

std::vector<LayoutLine> LayoutText(const std::vector<TextPiece>& pieces, int maxWidth, const MeasureFn& measure) {
  std::vector<Char> chars;
  for (int p = 0; p < static_cast<int>(pieces.size()); ++p) {
    std::string_view s = pieces[p].text;
    for (size_t i = 0; i < s.size();) {
      size_t length = 1;
      const uint32_t cp = Decode(s, i, length);
      chars.push_back({s.substr(i, length), cp, p});
      i += length;
    }
  }
  auto textOf = [&](int begin, int end) {
    std::string out;
    for (int i = begin; i < end; ++i) out.append(chars[i].bytes);
    return out;
  };
  auto fits = [&](int begin, int end) { return maxWidth <= 0 || measure(textOf(begin, end)) <= maxWidth; };

  // Lines as character ranges first; segments and widths at the end.
  std::vector<std::pair<int, int>> ranges;
  int start = 0, end = 0;  // the line being filled
  bool hasWord = false;
  bool wrapped = false;  // the line began at a wrap, so leading spaces are dropped
  auto finishLine = [&](bool byWrap) {
    int e = end;
    while (e > start && IsSpace(chars[e - 1].cp)) --e;  // trailing spaces take no room
    ranges.emplace_back(start, e);
    hasWord = false;
    wrapped = byWrap;
  };
  for (const Token& t : Tokenize(chars)) {
    if (t.kind == TokenKind::Newline) {
      finishLine(false);
      start = end = t.end;
      continue;
    }
    if (t.kind == TokenKind::Space) {
      if (!hasWord && wrapped) start = t.end;
      end = t.end;
      continue;
    }
    if (fits(start, t.end)) {
      end = t.end;
      hasWord = true;
      continue;
    }
    if (hasWord) {
      finishLine(true);
      start = t.begin;
      end = t.begin;
      if (fits(start, t.end)) {
        end = t.end;
        hasWord = true;
        continue;
      }
    } else {
      start = t.begin;  // leading spaces that overflow go
      end = t.begin;
    }
    // A word wider than the line: as many characters as fit on each line.
    for (int i = t.begin; i < t.end; ++i) {
      if (hasWord && !fits(start, i + 1)) {
        finishLine(true);
        start = i;
      }
      end = i + 1;
      hasWord = true;
    }
  }
  finishLine(false);

  std::vector<LayoutLine> lines;
  lines.reserve(ranges.size());
  for (auto [b, e] : ranges) {
    LayoutLine line;
    for (int i = b; i < e;) {
      int j = i;
      while (j < e && chars[j].piece == chars[i].piece) ++j;
      LayoutSegment seg;
      seg.text = textOf(i, j);
      seg.color = pieces[chars[i].piece].color;
      seg.x = i == b ? 0 : measure(textOf(b, i));
      seg.width = measure(seg.text);
      line.segments.push_back(std::move(seg));
      i = j;
    }
    line.width = b < e ? measure(textOf(b, e)) : 0;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace engine
