// AudioManger: the game's sound player. It plays the sound effects by index and switches
// the background music on and off; the player's choice lives in the stored key "MusicOn".
//
// The scene gives it two music sources (MusicSource components, enabled = playing) and the
// list of effect clips `allSourse`; its own object carries the EffectSource that plays the
// effects, which the music switch never touches.
//
//   if (AudioManger* audio = AudioManger::instance(scene())) audio->AudioPlay(5);   // a monster hit
//
// The two click handlers are named the other way round from what they do, and stay so:
// TrueMusicOnclick switches the music OFF, FalseMusicOnclick switches it ON.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/report_once.h"

namespace game {

// A background music source. While any music source in the scene is active and enabled the
// platform's music plays; when the last one stops, the music stops.
class MusicSource : public engine::Component {
  ENGINE_COMPONENT(MusicSource)
 public:
  void OnActivate() override;
  void OnDeactivate() override;
  void DescribeFields(engine::FieldList& out) const override;
  // True between OnActivate and OnDeactivate.
  bool playing() const { return playing_; }

 private:
  bool playing_ = false;
};

// A source of one-shot sound effects. A clip is the platform's effect number; -1 is none.
class EffectSource : public engine::Component {
  ENGINE_COMPONENT(EffectSource)
 public:
  int clip = -1;
  // Plays `clipToPlay` once, over whatever plays already. A negative clip plays nothing.
  void PlayOneShot(int clipToPlay);
};

class AudioManger : public engine::Component {
  ENGINE_COMPONENT(AudioManger)
 public:
  // The scene's sound player: the one found last while it lives, else the first active
  // AudioManger of `scene`, else null (so it reads empty once the manager is destroyed).
  static AudioManger* instance(engine::Scene& scene);

  // ---- Set by the scene -------------------------------------------------------------
  engine::Ref<MusicSource> AudioSource, AudioSource_2;
  std::vector<int> allSourse;  // the effect clips, by sound index (0..14 in the game)

  // ---- Set at creation ----------------------------------------------------------------
  engine::Ref<EffectSource> _audioSource;  // on this object; plays the effects
  int _audioClip = -1;                     // the clip last played

  // Creation: "MusicOn" absent or 1 enables both music sources, anything else disables them;
  // then takes the effect source of its own object and that source's clip.
  void OnCreate() override;
  void DescribeFields(engine::FieldList& out) const override;

  // Plays effect `a` once, overlapping what plays. An index with no clip plays nothing and
  // is logged as an error the first time it is asked for.
  void AudioPlay(int a);
  // Music off: both music sources disabled, "MusicOn" := 0.
  void TrueMusicOnclick();
  // Music on: both music sources enabled, "MusicOn" := 1.
  void FalseMusicOnclick();

 private:
  void SetMusicSources(bool on);
  engine::ReportOnce errors_;
};

// Sets the platform's music from the music sources of `scene`: on while any of them plays.
void RefreshMusic(engine::Scene& scene);

}  // namespace game
