// Placeholder until the volume objects are built.
#include "menu/audio_controls.h"
void OptionSliders::Start() {}
void start_scene_audio::Update() {}
void gameplay_audio_control::Start() {}
void Res_scaler::Start(const ne::Prefs&) {}
