/*
 * Turns fired triggers into motion on the animator's own object. SetTrigger records the name,
 * captures the object's rest pose and picks a clip; OnFrame then advances the clip and writes rest
 * plus key pose, until Rest puts the object back. Controllers live in one shared table, and each
 * animator caches pointers into it, so code must go through Current() before using clip_.
 */
#include "engine/animator.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {
// Lookups may use a string_view without building a string, and map nodes stay put, so cached
// controller pointers survive later registrations.
std::map<std::string, AnimatorController, std::less<>>& Controllers() {
  static std::map<std::string, AnimatorController, std::less<>> all;
  return all;
}

// Rotation is blended as a plain number: from 350 to 10 it turns back through 180, not forward
// across 360. The result's own t stays 0.
AnimationKey Blend(const AnimationKey& a, const AnimationKey& b, float t) {
  AnimationKey k;
  k.offset = Lerp(a.offset, b.offset, t);
  k.scale = Lerp(a.scale, b.scale, t);
  k.rotation = a.rotation + (b.rotation - a.rotation) * t;
  k.tint = {a.tint.r + (b.tint.r - a.tint.r) * t, a.tint.g + (b.tint.g - a.tint.g) * t,
            a.tint.b + (b.tint.b - a.tint.b) * t, a.tint.a + (b.tint.a - a.tint.a) * t};
  return k;
}

// Holds the first key before its time and the last key after its time. With keys at 0, 0.5 and 1,
// t = 0.75 gives the pose halfway between the second and third.
AnimationKey PoseAt(const AnimationClip& clip, float t) {
  if (clip.keys.empty()) return {};
  if (t <= clip.keys.front().t) return clip.keys.front();
  for (size_t i = 1; i < clip.keys.size(); ++i) {
    const auto& a = clip.keys[i - 1];
    const auto& b = clip.keys[i];
    if (t <= b.t) return Blend(a, b, b.t > a.t ? (t - a.t) / (b.t - a.t) : 1);
  }
  return clip.keys.back();
}
}  // namespace

void Animator::RegisterController(std::string name, AnimatorController controller) {
  Controllers()[std::move(name)] = std::move(controller);
  // Replacing a controller destroys its old clips, so the new count makes each animator look its
  // pointers up again before using them.
  ++registrations_;
}

const AnimatorController* Animator::FindController(std::string_view name) {
  auto it = Controllers().find(name);
  return it == Controllers().end() ? nullptr : &it->second;
}

const AnimatorController* Animator::FindCurrent() {
  current_ = FindController(controller_);
  // Stays null when the controller no longer has the playing clip; OnFrame then returns the object
  // to rest.
  clip_ = nullptr;
  if (current_ && !playing_.empty())
    if (auto it = current_->clips.find(playing_); it != current_->clips.end()) clip_ = &it->second;
  // A failed lookup is remembered too, so an unknown name is not searched for again until
  // something registers.
  foundAt_ = registrations_;
  return current_;
}

void Animator::SetController(std::string name) {
  if (name == controller_) return;
  // Must come before the switch: it undoes the old clip's pose and lifts the block of a final
  // clip.
  Rest();
  controller_ = std::move(name);
  foundAt_ = 0;
  frame_ = 0;
  frameTime_ = 0;
  if (auto* c = Current(); c && !c->idleFrames.empty())
    if (auto* img = object().Get<Image>()) img->SetSprite(c->idleFrames.front());
}

void Animator::SetTrigger(std::string_view name) {
  if (recent_.size() < kHistory) {
    recent_.emplace_back(name);
  } else {
    recent_[next_].assign(name);
    next_ = (next_ + 1) % kHistory;
  }
  historyStale_ = true;
  if (final_) return;
  const AnimatorController* c = Current();
  if (!c) return;
  auto it = c->clips.find(name);
  if (it == c->clips.end()) return;
  // Captured only from an unposed object. A trigger that interrupts a clip, or follows a held
  // pose, would otherwise take the displaced position as rest and drift further each time.
  if (!posed_) {
    restPosition_ = object().localPosition();
    restScale_ = object().scale();
    restRotation_ = object().rotation();
    if (auto* img = object().Get<Image>()) restTint_ = img->color;
  }
  playing_ = std::string(name);
  clip_ = &it->second;
  clipTime_ = 0;
  posed_ = true;
  final_ = it->second.isFinal;
}

const std::vector<std::string>& Animator::triggers() const {
  if (historyStale_) {
    // After 33 triggers next_ is 1, so the list runs from recent_[1] to the end and finishes with
    // recent_[0]. Until the ring is full next_ is 0 and the second part is empty.
    history_.assign(recent_.begin() + static_cast<std::ptrdiff_t>(next_), recent_.end());
    history_.insert(history_.end(), recent_.begin(), recent_.begin() + static_cast<std::ptrdiff_t>(next_));
    historyStale_ = false;
  }
  return history_;
}

void Animator::OnCreate() {
  if (auto* c = Current(); c && !c->idleFrames.empty())
    if (auto* img = object().Get<Image>()) img->SetSprite(c->idleFrames.front());
}

void Animator::OnFrame() {
  const AnimatorController* c = Current();
  if (!c) return;
  float dt = time().delta;
  if (c->idleFrames.size() > 1 && c->idleFps > 0) {
    frameTime_ += dt;
    float step = 1.0f / c->idleFps;
    if (frameTime_ >= step) {
      // Keeps the remainder so the average rate holds; a long frame still advances one sprite, and
      // the rest is caught up on later frames.
      frameTime_ -= step;
      frame_ = (frame_ + 1) % c->idleFrames.size();
      if (auto* img = object().Get<Image>()) img->SetSprite(c->idleFrames[frame_]);
    }
  }
  if (playing_.empty()) return;
  if (!clip_) {
    Rest();
    return;
  }
  const AnimationClip& clip = *clip_;
  clipTime_ += dt;
  // A clip without a positive duration jumps straight to its last key.
  float t = clip.duration > 0 ? std::min(1.0f, clipTime_ / clip.duration) : 1.0f;
  ApplyPose(PoseAt(clip, t));
  if (t < 1.0f) return;
  if (clip.holdLastPose) {
    playing_.clear();  // stays posed, and leaves later tweens alone
    clip_ = nullptr;
  } else {
    Rest();
  }
}

void Animator::OnDeactivate() { Rest(); }

void Animator::ApplyPose(const AnimationKey& pose) {
  object().SetLocalPosition(restPosition_ + pose.offset);
  object().SetScale(restScale_ * pose.scale);
  object().SetRotation(restRotation_ + pose.rotation);
  // Only clips that tint touch the colour, so fades of the same image keep working.
  if (pose.tint == Color::White() && !tinted_) return;
  // Once set, later white poses are applied too, so the image fades back to its rest colour.
  tinted_ = true;
  if (auto* img = object().Get<Image>())
    img->color = {restTint_.r * pose.tint.r, restTint_.g * pose.tint.g, restTint_.b * pose.tint.b,
                  restTint_.a * pose.tint.a};
}

void Animator::Rest() {
  if (posed_) {
    object().SetLocalPosition(restPosition_);
    object().SetScale(restScale_);
    object().SetRotation(restRotation_);
    if (tinted_)
      if (auto* img = object().Get<Image>()) img->color = restTint_;
  }
  tinted_ = false;
  posed_ = false;
  final_ = false;
  playing_.clear();
  clip_ = nullptr;
  clipTime_ = 0;
}

void Animator::DescribeFields(FieldList& out) const {
  out.Add("Animator.controller", controller_);
  out.Add("Animator.playing", playing_);
  // With three names stored this is slot 2; when full with next_ = 5 it is slot 4. When empty the
  // subtraction wraps, but the index goes unused.
  const size_t last = (next_ + recent_.size() - 1) % kHistory;  // the slot before the oldest
  out.Add("Animator.lastTrigger", recent_.empty() ? std::string() : recent_[last]);
}

}  // namespace engine
