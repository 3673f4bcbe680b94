// Animator: plays named clips on its own object when game code fires triggers.
//
// The game asks for animation only by name: SetTrigger("Attack"), SetController(name).
// What a trigger looks like is content: a controller (registered by name) maps trigger
// names to clips, and may list idle sprite frames. A clip is a short list of key poses
// (offset from the rest position, scale, rotation, tint) played over its duration; the
// object returns to rest when the clip ends, unless the clip holds its last pose ("Death").
// Every trigger is also kept in a short history, which is what headless tests look at.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

struct AnimationKey {
  float t = 0;  // 0..1 of the clip
  Vec2 offset{};
  Vec2 scale{1, 1};
  float rotation = 0;
  Color tint = Color::White();
};

struct AnimationClip {
  float duration = 0.3f;
  std::vector<AnimationKey> keys;  // sorted by t
  bool holdLastPose = false;
  // Once a final clip is triggered ("Death"), later triggers are only recorded: nothing
  // plays over it, until the controller changes or the animator is switched off.
  bool isFinal = false;
};

struct AnimatorController {
  std::map<std::string, AnimationClip, std::less<>> clips;  // by trigger name
  std::vector<std::string> idleFrames;                      // sprite paths, looped
  float idleFps = 6;
};

class Animator : public Component {
  ENGINE_COMPONENT(Animator)
 public:
  // Controllers are content, registered once at start-up.
  static void RegisterController(std::string name, AnimatorController controller);
  static const AnimatorController* FindController(std::string_view name);

  const std::string& controller() const { return controller_; }
  void SetController(std::string name);
  void SetTrigger(std::string_view name);
  // Triggers fired so far (most recent last, at most kHistory).
  const std::vector<std::string>& triggers() const;
  static constexpr size_t kHistory = 32;
  // The clip now playing ("" at rest) and how far into it.
  const std::string& playing() const { return playing_; }

  void OnCreate() override;
  void OnFrame() override;
  void OnDeactivate() override;
  void DescribeFields(FieldList& out) const override;

 private:
  void Rest();
  void ApplyPose(const AnimationKey& pose);
  // Asked on every frame of every animator: the common case, nothing registered since, stays inline.
  const AnimatorController* Current() { return foundAt_ == registrations_ ? current_ : FindCurrent(); }
  const AnimatorController* FindCurrent();
  // Counts registrations from 1, so that what an animator found before one is looked up again.
  static inline unsigned long long registrations_ = 1;
  std::string controller_;
  std::string playing_;
  // The controller and the clip of playing_, found by name once rather than every frame;
  // found again when the controller changes or any controller is registered.
  const AnimatorController* current_ = nullptr;
  const AnimationClip* clip_ = nullptr;
  unsigned long long foundAt_ = 0;  // the registration count when found; 0: not yet
  float clipTime_ = 0;
  float frameTime_ = 0;
  size_t frame_ = 0;
  bool posed_ = false;
  bool tinted_ = false;
  bool final_ = false;  // a final clip was triggered
  Vec2 restPosition_{};
  Vec2 restScale_{1, 1};
  float restRotation_ = 0;
  Color restTint_ = Color::White();
  // The history is kept as a ring, so that a trigger overwrites the oldest name in place
  // instead of shifting all the others down; the list triggers() hands out is built from
  // it only when asked for (tests and tools ask, the game only fires).
  std::vector<std::string> recent_;  // once full, the oldest is at recent_[next_]
  size_t next_ = 0;
  mutable std::vector<std::string> history_;
  mutable bool historyStale_ = false;
};

}  // namespace engine
