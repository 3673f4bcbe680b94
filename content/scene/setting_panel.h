// Sound and settings content: the sound player's object in the main scene, the settings
// dialog template "AllPanel/SettingPanel" and the small gear button that opens it.
#pragma once
#include "engine/math.h"

namespace engine {
class Button;
class Object;
class Resources;
class Scene;
}  // namespace engine

namespace content {

// The object "AudioManger" (top level): the sound player with its effect source, the
// effect clips 0..14 and two music sources "MusicSource" and "MusicSource_2".
void BuildAudioManger(engine::Scene& scene);

// "AllPanel/SettingPanel": a full-screen shade that swallows presses, a panel titled
// "Settings", the music row with the exclusive toggles "musicTrueBtn" (On) and
// "musicFlaseBtn" (Off), and the dialog's child "CloseBtn".
void RegisterSettingPanelTemplate(engine::Resources& resources);

// A gear button "BtnSetting" centred at `center` (canvas units) that spawns the settings
// dialog under "Canvas".
engine::Button* MakeSettingsButton(engine::Object& parent, engine::Vec2 center, engine::Vec2 size);

}  // namespace content
