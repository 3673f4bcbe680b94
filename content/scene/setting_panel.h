// Sound and settings content: the sound player's object in the main scene and the settings
// dialog template "AllPanel/SettingPanel" (the function menu's settings entry opens it).
#pragma once

namespace engine {
class Resources;
class Scene;
}  // namespace engine

namespace content {

// The object "AudioManger" (top level): the sound player with its effect source, the
// effect clips 0..14 and two music sources "MusicSource" and "MusicSource_2".
void BuildAudioManger(engine::Scene& scene);

// "AllPanel/SettingPanel": a full-screen shade that swallows presses, a panel titled
// "Settings", the music row with the exclusive toggles "musicTrueBtn" (On) and
// "musicFlaseBtn" (Off), the text "TxtStorage" on whether the browser keeps the saves, the
// save-code row (the buttons "BtnCopyCode" and "BtnLoadCode", the field "InputSaveCode", and
// under "SaveCodeFiles" the page's "BtnSaveCodeFile" and "BtnOpenCodeFile"), and the dialog's
// child "CloseBtn".
void RegisterSettingPanelTemplate(engine::Resources& resources);

}  // namespace content
