/*
 * Builds small pieces of interface as named children of a given parent and returns the new object
 * or its main component, so that callers can go on adjusting it. The widget builders stack on one
 * another: text and images start from MakeObject, while buttons, sliders, frames and decor start
 * from MakeImage. These take centres in canvas coordinates even for nested children, whereas
 * MakePart and MakePartImage take positions local to the parent.
 */
#include "content/scene/scene_kit.h"

#include "engine/component.h"

namespace content::kit {

// A child meant to sit in the middle of its parent is given the parent's own centre, not {0, 0}.
engine::Object* MakeObject(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size) {
  engine::Object* o = parent.CreateChild(name);
  o->SetSize(size);
  o->SetPosition(center);
  return o;
}

engine::Image* MakeImage(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size,
                         const std::string& spritePath, Color color) {
  engine::Object* o = MakeObject(parent, name, center, size);
  auto* image = o->Add<engine::Image>();
  image->SetSprite(spritePath);
  image->color = color;
  return image;
}

engine::Text* MakeText(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size, const std::string& text,
                       int fontSize, Color color, engine::TextAnchor alignment) {
  engine::Object* o = MakeObject(parent, name, center, size);
  auto* t = o->Add<engine::Text>();
  t->SetText(text);
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  // Light text gets a dark outline to read over the field; dark text sits on parchment.
  bool light = 0.3f * color.r + 0.6f * color.g + 0.1f * color.b > 0.5f;
  // The weights favour green and ignore alpha: {0.8, 0.75, 0.65} gives 0.755 and is outlined,
  // {0.45, 0.35, 0.25} gives 0.37 and keeps Text's default outline. A caller that wants another
  // outline must set it after this call.
  if (light) t->outline = {0.12f, 0.07f, 0.03f, 0.85f};
  return t;
}

engine::Button* MakeButton(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size,
                           const std::string& spritePath, const std::string& label, int fontSize) {
  engine::Image* image = MakeImage(parent, name, center, size, spritePath);
  image->type = engine::Image::Type::Sliced;
  engine::Object& o = image->object();
  auto* button = o.Add<engine::Button>();
  // With an empty label there is no "Text" child at all, so code that looks it up must allow for
  // that.
  if (!label.empty()) {
    engine::Text* text = MakeText(o, "Text", center, size, label, fontSize);
    text->bold = true;
  }
  return button;
}

engine::Button* MakeButton(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size,
                           const std::string& spritePath, Color color, const std::string& label, int fontSize) {
  engine::Button* button = MakeButton(parent, name, center, size, spritePath, label, fontSize);
  // Tints the button's image only; the label keeps the colour MakeText gave it.
  button->object().Get<engine::Image>()->color = color;
  return button;
}

engine::Slider* MakeSlider(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size,
                           const std::string& text) {
  engine::Image* back = MakeImage(parent, name, center, size, sprite::Bar);
  engine::Object& o = back->object();
  engine::Image* fill = MakeImage(o, "Fill", center, size, sprite::WaveFill);
  // Presses on the filled part are not taken by the fill itself.
  fill->catchesPointer = false;
  auto* slider = o.Add<engine::Slider>();
  slider->fillRect = &fill->object();
  // Display only: the value is set from code, not by dragging.
  slider->interactable = false;
  // Added after the fill so that it draws over it. The font size follows the bar's height, cut to
  // a whole number: 24 high gives 19.
  MakeText(o, "Text", center, size, text, static_cast<int>(size.y * 0.8f));
  return slider;
}

engine::Image* MakeDecor(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size,
                         const std::string& spritePath, Color color) {
  engine::Image* image = MakeImage(parent, name, center, size, spritePath, color);
  image->catchesPointer = false;
  return image;
}

engine::Image* MakeFrame(engine::Object& parent, const std::string& name, Vec2 center, Vec2 size,
                         const std::string& spritePath) {
  engine::Image* image = MakeImage(parent, name, center, size, spritePath);
  image->type = engine::Image::Type::Sliced;
  return image;
}

// `local` is an offset from the parent: under an unscaled parent at {360, 700}, {0, -20} lands at
// {360, 680}.
engine::Object* MakePart(engine::Object& parent, const std::string& name, Vec2 local, Vec2 size) {
  engine::Object* o = parent.CreateChild(name);
  o->SetSize(size);
  o->SetLocalPosition(local);
  return o;
}

engine::Image* MakePartImage(engine::Object& parent, const std::string& name, Vec2 local, Vec2 size,
                             const std::string& spritePath, Color color) {
  auto* image = MakePart(parent, name, local, size)->Add<engine::Image>();
  image->SetSprite(spritePath);
  image->color = color;
  // As with MakeDecor, the image lets presses through; a part that should react must switch this
  // back on.
  image->catchesPointer = false;
  return image;
}

}  // namespace content::kit
