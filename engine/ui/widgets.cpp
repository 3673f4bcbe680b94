#include "engine/ui/widgets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "engine/object.h"
#include "engine/scene.h"

namespace engine {

namespace {

// ---- Rich text ---------------------------------------------------------------------------

struct Tag {
  bool closing = false;
  std::string name;   // lower case
  std::string value;  // after '=', quotes removed
};

// A tag is "<name>", "</name>" or "<name=value>" with a name of ASCII letters. Anything
// else starting with '<' ("1 < 2", "<3") is plain text. Returns the tag's length, 0 if none.
size_t ParseTag(std::string_view text, size_t at, Tag& tag) {
  size_t i = at + 1;
  tag = {};
  if (i < text.size() && text[i] == '/') {
    tag.closing = true;
    ++i;
  }
  size_t nameStart = i;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
  if (i == nameStart) return 0;
  for (size_t k = nameStart; k < i; ++k)
    tag.name += static_cast<char>(std::tolower(static_cast<unsigned char>(text[k])));
  if (i < text.size() && text[i] == '=' && !tag.closing) {
    size_t valueStart = ++i;
    while (i < text.size() && text[i] != '>' && text[i] != '<') ++i;
    tag.value = std::string(text.substr(valueStart, i - valueStart));
    if (tag.value.size() >= 2 && (tag.value.front() == '"' || tag.value.front() == '\'') &&
        tag.value.back() == tag.value.front())
      tag.value = tag.value.substr(1, tag.value.size() - 2);
  }
  if (i >= text.size() || text[i] != '>') return 0;
  return i + 1 - at;
}

// ---- UTF-8 -------------------------------------------------------------------------------

// Length of the valid UTF-8 sequence starting at `at`, or 0 when the bytes there are not one
// (stray continuation byte, truncated, overlong, surrogate, beyond U+10FFFF).
size_t Utf8SequenceLength(std::string_view s, size_t at, char32_t* codePoint = nullptr) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(at);
  size_t len;
  char32_t cp;
  if (lead < 0x80) {
    len = 1;
    cp = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    len = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    len = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    len = 4;
    cp = lead & 0x07;
  } else
    return 0;
  if (at + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(at + k) & 0x3F);
  }
  static constexpr char32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  if (codePoint) *codePoint = cp;
  return len;
}

size_t Utf8Count(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Appends the valid, printable characters of `in` to `out` while `out` holds fewer than
// `limit` characters (0: no limit). Broken bytes and control characters (newlines included:
// the field is one line) are dropped rather than stored.
void AppendCleanUtf8(std::string& out, std::string_view in, int limit) {
  size_t count = Utf8Count(out);
  for (size_t i = 0; i < in.size();) {
    char32_t cp = 0;
    size_t len = Utf8SequenceLength(in, i, &cp);
    if (len == 0) {
      ++i;
      continue;
    }
    bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
    if (!control) {
      if (limit > 0 && count >= static_cast<size_t>(limit)) break;
      out.append(in.substr(i, len));
      ++count;
    }
    i += len;
  }
}

// ---- Shared control rules -----------------------------------------------------------------

// A control answers the pointer only when every enabled canvas group on it or above it
// allows interaction.
bool GroupsAllowInteraction(const Object& object) {
  for (const Object* o = &object; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* g = CastComponent<const CanvasGroup>(c.get()); g && g->enabled() && !g->interactable) return false;
  return true;
}

// Lays `part` along the x axis of `bar`: its left edge at `start` (share of the bar's width
// from the bar's left edge) and its width `share` of the bar's. The y position is kept.
void LayoutAlongBar(const Object& bar, Object& part, float start, float share) {
  Rect r = bar.worldRect();
  float scale = std::fabs(part.worldScale().x);
  if (scale == 0) return;
  float width = r.w * share;
  part.SetSize({width / scale, part.size().y});
  Vec2 p = part.position();
  p.x = r.x + r.w * start + width * part.pivot().x;
  part.SetPosition(p);
}

// Centres `handle` horizontally on the point at `at` (share of the bar's width).
void PlaceHandle(const Object& bar, Object& handle, float at) {
  Rect r = bar.worldRect();
  float width = handle.size().x * std::fabs(handle.worldScale().x);
  Vec2 p = handle.position();
  p.x = r.x + r.w * at + (handle.pivot().x - 0.5f) * width;
  handle.SetPosition(p);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// ---- Text ----------------------------------------------------------------------------------

std::string Text::GlyphName(char c) {
  if (c >= '0' && c <= '9') return std::string(1, c);
  if (c >= 'A' && c <= 'Z') return std::string(1, c);
  if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 'A'));
  switch (c) {
    case '-':
      return "minus";
    case '+':
      return "plus";
    case '.':
      return "dot";
    case ',':
      return "comma";
    case ':':
      return "colon";
    case '%':
      return "percent";
    case '@':
      return "at";
    default:
      return {};
  }
}

std::vector<Text::Run> Text::Runs() const {
  std::vector<Run> runs;
  auto emit = [&](std::string_view piece, const Color& c) {
    if (piece.empty()) return;
    if (!runs.empty() && runs.back().color == c)
      runs.back().text.append(piece);
    else
      runs.push_back({std::string(piece), c});
  };
  if (!richText) {
    emit(text_, color);
    return runs;
  }
  std::vector<Color> colors{color};
  std::string pending;
  Tag tag;
  for (size_t i = 0; i < text_.size();) {
    size_t len = text_[i] == '<' ? ParseTag(text_, i, tag) : 0;
    if (len == 0) {
      pending += text_[i++];
      continue;
    }
    i += len;
    if (tag.name != "color") continue;
    emit(pending, colors.back());
    pending.clear();
    if (tag.closing) {
      if (colors.size() > 1) colors.pop_back();
    } else {
      // A colour we cannot read keeps the current one, so its closing tag still pairs up.
      Color c = colors.back();
      Color::FromHex(tag.value.c_str(), c);
      colors.push_back(c);
    }
  }
  emit(pending, colors.back());
  return runs;
}

// ---- Button --------------------------------------------------------------------------------

void Button::OnPointerClick(PointerEventData&) {
  if (interactable && GroupsAllowInteraction(object())) onClick.Emit();
}

void Button::OnPointerDown(PointerEventData&) { pressed_ = interactable && GroupsAllowInteraction(object()); }

void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }

// ---- Toggle --------------------------------------------------------------------------------

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* g = group.get();
  if (g && isOn_ && !on && !g->allowSwitchOff) {
    auto members = g->Members();
    bool anotherOn = std::any_of(members.begin(), members.end(), [&](Toggle* t) { return t != this && t->isOn(); });
    if (!anotherOn) return;  // a group without switch-off always keeps one on
  }
  bool changed = isOn_ != on;
  isOn_ = on;
  if (auto* shown = graphic.get()) shown->SetActive(on);
  if (on && g) {
    // Others go off (and say so) before this one reports that it went on.
    if (notify)
      g->NotifyOn(*this);
    else
      for (Toggle* t : g->Members())
        if (t != this && t->isOn()) t->SetIsOnWithoutNotify(false);
  }
  if (changed && notify) onValueChanged.Emit(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (interactable && GroupsAllowInteraction(object())) SetIsOn(!isOn_);
}

void Toggle::OnFirstActive() {
  if (auto* shown = graphic.get()) shown->SetActive(isOn_);
  if (ToggleGroup* g = group.get(); g && isOn_)
    for (Toggle* t : g->Members())
      if (t != this && t->isOn()) t->SetIsOnWithoutNotify(false);
}

void ToggleGroup::NotifyOn(Toggle& on) {
  for (Toggle* t : Members())
    if (t != &on && t->isOn()) t->SetIsOn(false);
}

std::vector<Toggle*> ToggleGroup::Members() const {
  std::vector<Toggle*> members;
  for (Toggle* t : object().scene().root().GetAllInSubtree<Toggle>(true))
    if (t->group.get() == this) members.push_back(t);
  return members;
}

// ---- Slider --------------------------------------------------------------------------------

namespace {
void LayoutSlider(Slider& s) {
  float n = s.normalizedValue();
  if (auto* fill = s.fillRect.get()) LayoutAlongBar(s.object(), *fill, 0, n);
  if (auto* handle = s.handleRect.get()) PlaceHandle(s.object(), *handle, n);
}

void SetSliderFromPointer(Slider& s, Vec2 position) {
  Rect r = s.object().worldRect();
  if (r.w <= 0) return;
  float n = Clamp01((position.x - r.x) / r.w);
  s.SetValue(s.minValue + (s.maxValue - s.minValue) * n);
}
}  // namespace

void Slider::SetValue(float v) {
  if (std::isnan(v)) return;  // keep the last good value rather than poison the bar
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  LayoutSlider(*this);
  if (changed) onValueChanged.Emit(v);
}

float Slider::normalizedValue() const {
  float range = maxValue - minValue;
  if (std::fabs(range) < 1e-6f) return 0;
  return Clamp01((value_ - minValue) / range);
}

void Slider::OnFirstActive() { LayoutSlider(*this); }

void Slider::OnPointerDown(PointerEventData& e) {
  if (interactable && GroupsAllowInteraction(object())) SetSliderFromPointer(*this, e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (interactable && GroupsAllowInteraction(object())) SetSliderFromPointer(*this, e.position);
}

// ---- Scrollbar -----------------------------------------------------------------------------

void Scrollbar::SetValue(float v) {
  if (std::isnan(v)) return;
  v = Clamp01(v);
  bool changed = v != value;
  value = v;
  UpdateVisuals();
  if (changed) onValueChanged.Emit(v);
}

void Scrollbar::UpdateVisuals() {
  size = std::isnan(size) ? 1 : Clamp01(size);
  value = std::isnan(value) ? 0 : Clamp01(value);
  if (auto* handle = handleRect.get()) LayoutAlongBar(object(), *handle, (1 - size) * value, size);
}

// ---- InputField ----------------------------------------------------------------------------

namespace {
void ShowInputText(InputField& f) {
  if (auto* t = f.textComponent.get()) t->SetText(f.text());
  if (auto* p = f.placeholder.get()) p->SetEnabled(f.text().empty());
}
}  // namespace

void InputField::SetText(std::string t) {
  std::string clean;
  AppendCleanUtf8(clean, t, characterLimit);
  if (clean == text_) return;
  text_ = std::move(clean);
  ShowInputText(*this);
  onValueChanged.Emit(text_);
}

void InputField::Type(const std::string& utf8) {
  if (!interactable) return;
  std::string next = text_;
  AppendCleanUtf8(next, utf8, characterLimit);
  if (next == text_) return;
  text_ = std::move(next);
  ShowInputText(*this);
  onValueChanged.Emit(text_);
}

void InputField::Backspace() {
  if (!interactable || text_.empty()) return;
  // Back over the continuation bytes to the lead byte of the last character.
  size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  text_.erase(end);
  ShowInputText(*this);
  onValueChanged.Emit(text_);
}

void InputField::SetFocused(bool f) {
  if (f == focused_) return;
  if (f) {
    for (InputField* other : object().scene().root().GetAllInSubtree<InputField>(true))
      if (other != this && other->focused()) other->SetFocused(false);
    focused_ = true;
  } else {
    focused_ = false;
    onEndEdit.Emit(text_);
  }
}

void InputField::OnPointerClick(PointerEventData&) {
  if (interactable && GroupsAllowInteraction(object())) SetFocused(true);
}

}  // namespace engine
