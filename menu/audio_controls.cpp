#include "menu/audio_controls.h"

#include "menu/start_scene_contoler.h"
#include "platform/prefs.h"
#include "platform/screen.h"

void OptionSliders::Start() {
    if (!slider || !start) return;
    // The slider's own object name says which volume it shows.
    float v = 1.0f;
    if (slider->name() == "Sound_slider") v = start->sound_volume;
    else if (slider->name() == "Music_slider") v = start->music_volume;
    slider->set_value(v);
}

void start_scene_audio::Update() {
    if (!start) return;
    if (music) music->set_volume(start->music_volume);
    if (buttons) buttons->set_volume(start->sound_volume);
}

void gameplay_audio_control::Start() {
    if (!start) return;
    if (music) music->set_volume(start->music_volume);
    if (sound) sound->set_volume(start->sound_volume);
}

void Res_scaler::Start(const ne::Prefs& prefs) {
    // Only the key's presence counts; without it the layout's own size stays.
    if (canvas && prefs.HasKey("planshet")) {
        canvas->ref_width = 800;
        canvas->ref_height = 600;
    }
}
