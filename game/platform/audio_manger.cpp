#include "game/platform/audio_manger.h"

#include <string>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/core/game_state.h"
#include "game/core/settings_keys.h"

namespace game {

// ---- Music sources ----------------------------------------------------------------------------

void RefreshMusic(engine::Scene& scene) {
  engine::Audio* audio = scene.services().audio;
  if (!audio) return;
  bool any = false;
  for (MusicSource* source : scene.root().GetAllInSubtree<MusicSource>(true)) any = any || source->playing();
  if (audio->musicPlaying() != any) audio->SetMusicPlaying(any);
}

// The flag, not activeAndEnabled(): a source being destroyed is still active and enabled
// while its OnDeactivate runs, and must already count as silent.
void MusicSource::OnActivate() {
  playing_ = true;
  RefreshMusic(scene());
}

void MusicSource::OnDeactivate() {
  playing_ = false;
  RefreshMusic(scene());
}

void MusicSource::DescribeFields(engine::FieldList& out) const { out.Add("MusicSource.enabled", enabled()); }

// ---- Effect source ----------------------------------------------------------------------------

void EffectSource::PlayOneShot(int clipToPlay) {
  if (clipToPlay < 0) return;
  if (engine::Audio* audio = scene().services().audio) audio->PlayEffect(clipToPlay);
}

// ---- AudioManger --------------------------------------------------------------------------------

AudioManger* AudioManger::instance(engine::Scene& scene) {
  return StateOf(scene).shared.Find<AudioManger>(scene, FirstActive<AudioManger>);
}

void AudioManger::OnCreate() {
  SetMusicSources(keys::Get(scene().prefs(), keys::MusicOn) == 1);
  _audioSource.Reset(object().Get<EffectSource>());
  _audioClip = _audioSource ? _audioSource->clip : -1;
}

void AudioManger::DescribeFields(engine::FieldList& out) const {
  out.Add("AudioManger._audioClip", _audioClip);
  out.Add("AudioManger.allSourse", static_cast<int>(allSourse.size()));
}

void AudioManger::AudioPlay(int a) {
  if (a < 0 || a >= static_cast<int>(allSourse.size())) {
    // Asked for every hit, so one line per missing index is enough to find the fault.
    errors_.Report(scene().log(), "AudioManger: no sound clip at index " + std::to_string(a) + " (" +
                                      std::to_string(allSourse.size()) + " clips)");
    return;
  }
  _audioClip = allSourse[static_cast<size_t>(a)];
  if (_audioSource) _audioSource->PlayOneShot(_audioClip);
}

void AudioManger::TrueMusicOnclick() {
  SetMusicSources(false);
  keys::Set(scene().prefs(), keys::MusicOn, 0);
}

void AudioManger::FalseMusicOnclick() {
  SetMusicSources(true);
  keys::Set(scene().prefs(), keys::MusicOn, 1);
}

void AudioManger::SetMusicSources(bool on) {
  if (MusicSource* s = AudioSource.get()) s->SetEnabled(on);
  if (MusicSource* s = AudioSource_2.get()) s->SetEnabled(on);
  // Sources not woken yet (the manager may be created first) report nothing themselves.
  RefreshMusic(scene());
}

}  // namespace game
