// UI widgets. Every visible thing in the game is one of these on an object under the
// canvas; the renderer draws them in scene order (later draws on top; draw layers move an
// object's subtree later, engine/ui/draw_layers.h) and the event system hit-tests them in
// reverse of that order.
//
// Sizes and positions come from the object (its rectangle); widgets add look and input.
#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui/events.h"

namespace engine {

// ---- Graphics ------------------------------------------------------------------------

// Anything drawn. `catchesPointer` graphics catch the pointer.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool catchesPointer = true;
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  // Bumped whenever what is drawn changes in a way caches care about.
  unsigned revision() const { return revision_; }

 protected:
  void Touch() { ++revision_; }

 private:
  unsigned revision_ = 0;
};

class Image : public Graphic {
  ENGINE_COMPONENT(Image)
 public:
  enum class Type { Simple, Sliced, Filled };
  // Resource path of the sprite ("Sprite/Gold"); empty draws a plain coloured rectangle.
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string path) {
    if (path != sprite_) {
      sprite_ = std::move(path);
      Touch();
    }
  }
  Type type = Type::Simple;
  // Sliced: border of the nine-slice frame in sprite pixels (left, bottom, right, top).
  float sliceBorder = 24;
  // Filled: portion shown, 0..1, horizontal from the left.
  float fillAmount = 1;
  bool preserveAspect = false;

 private:
  std::string sprite_;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Text with optional <color=#RRGGBB>...</color> runs (richText).
class Text : public Graphic {
  ENGINE_COMPONENT(Text)
 public:
  Text() { catchesPointer = false; }
  const std::string& text() const { return text_; }
  void SetText(std::string t) {
    if (t != text_) {
      text_ = std::move(t);
      Touch();
    }
  }
  int fontSize = 28;
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;  // wrap at the rectangle's width
  bool richText = true;
  // Outline colour drawn behind the glyphs for legibility over busy backgrounds (a = 0: none).
  Color outline{0, 0, 0, 0};
  // A font of sprites instead of the system font: each character c is drawn as the sprite
  // spriteFont + GlyphName(c) ("Sprite/font/7", "Sprite/font/minus"), fontSize tall and as
  // wide as its proportions, in one line placed by `alignment`, tinted by the colour.
  // Rich-text tags, wrapping and the outline do not apply; characters without a glyph name
  // or sprite are left out. The text itself is unchanged.
  std::string spriteFont;
  // Slid sideways, when it would reach past an edge of the canvas, until all of it shows
  // (floating numbers over monsters near the edge).
  bool keepOnCanvas = false;
  // "0".."9" and "A".."Z" for digits and letters (lower case as upper), "minus", "plus",
  // "dot", "comma", "colon", "percent" and "at" for - + . , : % @; "" for anything else.
  static std::string GlyphName(char c);

  // The text without rich-text tags, split into coloured runs. Any well-formed tag
  // ("<b>", "</i>", "<size=30>") is left out; only colour tags change the colour, nest,
  // and run to the end of the text when unclosed. Colours are as written (alpha from
  // #RRGGBBAA, else 1); untagged text has the widget's colour. The widget's alpha is for
  // the drawer to apply to the whole text. Empty runs are dropped and neighbours of one
  // colour merged. With richText off the whole text is one run.
  struct Run {
    std::string text;
    Color color;
  };
  std::vector<Run> Runs() const;

 private:
  std::string text_;
};

// ---- Groups --------------------------------------------------------------------------

// Alpha and pointer blocking for an object and everything under it.
class CanvasGroup : public Component {
  ENGINE_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool blocksPointer = true;
  bool interactable = true;
};

// ---- Controls ------------------------------------------------------------------------

// A callback list: AddListener, RemoveAllListeners, Emit (calls each in order).
template <class... Args>
class Signal {
 public:
  void AddListener(std::function<void(Args...)> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void Emit(Args... args) {
    auto copy = listeners_;  // a listener may change the list
    for (auto& fn : copy) fn(args...);
  }
  size_t count() const { return listeners_.size(); }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

// Clicked when pressed and released over it. Presses darken its target graphic.
class Button : public Component, public PointerClickHandler, public PointerDownHandler, public PointerUpHandler {
  ENGINE_COMPONENT(Button)
 public:
  bool interactable = true;
  Signal<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDeactivate() override { pressed_ = false; }  // an up that never comes must not leave it dark
  bool pressed() const { return pressed_; }

 private:
  bool pressed_ = false;
};

class ToggleGroup;

class Toggle : public Component, public PointerClickHandler {
  ENGINE_COMPONENT(Toggle)
 public:
  bool interactable = true;
  // Shown when on (usually a child checkmark image).
  Ref<Object> graphic;
  Ref<ToggleGroup> group;
  Signal<bool> onValueChanged;
  bool isOn() const { return isOn_; }
  // Sets the value; listeners run when it changes. In a group, switching one on
  // switches the others off; the last one on cannot be switched off by a click.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(PointerEventData& e) override;
  void OnFirstActive() override;

 private:
  void Set(bool on, bool notify);
  bool isOn_ = false;
};

class ToggleGroup : public Component {
  ENGINE_COMPONENT(ToggleGroup)
 public:
  bool allowSwitchOff = false;
  // Switches every other member off, each notifying its listeners.
  void NotifyOn(Toggle& on);
  // Every toggle in the scene whose group is this one (inactive too), in scene order.
  std::vector<Toggle*> Members() const;
};

// A bar from minValue to maxValue. `fillRect` is the child whose width shows the value,
// `handleRect` an optional knob; dragging over the slider sets the value.
class Slider : public Component, public PointerDownHandler, public DragHandler {
  ENGINE_COMPONENT(Slider)
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  Ref<Object> fillRect;
  Ref<Object> handleRect;
  Signal<float> onValueChanged;
  float value() const { return value_; }
  void SetValue(float v);
  float normalizedValue() const;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnFirstActive() override;  // the fill shows the value from the first frame

 private:
  float value_ = 0;
};

// A scroll bar: `size` is the visible share (0..1), `value` the position (0..1).
// The handle spans `size` of the bar's width, placed by `value` from the left; the layout
// follows the fields every frame (they are often written directly).
class Scrollbar : public Component {
  ENGINE_COMPONENT(Scrollbar)
 public:
  float size = 1;
  float value = 0;
  Ref<Object> handleRect;
  Signal<float> onValueChanged;
  // Clamped to 0..1; listeners run when it changes.
  void SetValue(float v);
  // Clamps size and value and lays out the handle now.
  void UpdateVisuals();
  void OnFrame() override { UpdateVisuals(); }
};

// Single-line text entry. Tapping it focuses it; typed text goes to `textComponent`, and
// `placeholder` is enabled exactly while the text is empty. Text is kept valid UTF-8
// without control characters; `characterLimit` counts characters, not bytes. Losing focus
// (SetFocused(false), or a press anywhere else) runs onEndEdit.
class InputField : public Component, public PointerClickHandler {
  ENGINE_COMPONENT(InputField)
 public:
  bool interactable = true;
  int characterLimit = 0;  // 0: no limit
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  Signal<const std::string&> onValueChanged;
  Signal<const std::string&> onEndEdit;
  const std::string& text() const { return text_; }
  void SetText(std::string t);
  bool focused() const { return focused_; }
  // Focusing one field unfocuses every other.
  void SetFocused(bool f);
  // Whether some field, in any scene, is focused: a press looks for fields to unfocus only then.
  static bool AnyFocused() { return Focus::holders > 0; }
  // Typing: appends UTF-8 text / removes the last character.
  void Type(const std::string& utf8);
  void Backspace();
  void OnPointerClick(PointerEventData& e) override;

 private:
  // The focus flag, counting the fields that hold it (a copy of a focused field holds it too).
  class Focus {
   public:
    Focus() = default;
    Focus(const Focus& other) { *this = other.on_; }
    Focus& operator=(const Focus&) = delete;
    ~Focus() { *this = false; }
    Focus& operator=(bool on) {
      if (on != on_) holders += on ? 1 : -1;
      on_ = on;
      return *this;
    }
    operator bool() const { return on_; }
    static inline std::atomic<int> holders = 0;

   private:
    bool on_ = false;
  };
  std::string text_;
  Focus focused_;
};

}  // namespace engine
