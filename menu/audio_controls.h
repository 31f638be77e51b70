/*
 * Small objects that copy the volumes of a Start_scene_contoler into sliders and audio sources,
 * and one that sets the canvas's reference size when a key is stored.
 */
#pragma once
// Volume objects of both screens and the layout scaler.
#include "platform/audio.h"
#include "platform/ui.h"

class Start_scene_contoler;
namespace ne {
class Screen;
class Prefs;
}

class OptionSliders {
public:
    ui::Slider* slider = nullptr;
    Start_scene_contoler* start = nullptr;
    void Start();
};

class start_scene_audio {
public:
    ne::AudioSource* music = nullptr;
    ne::AudioSource* buttons = nullptr;
    Start_scene_contoler* start = nullptr;
    // Copies the volumes at each call, so later changes get through; gameplay_audio_control copies
    // them only in Start.
    void Update();
};

class gameplay_audio_control {
public:
    Start_scene_contoler* start = nullptr;
    ne::AudioSource* music = nullptr;
    ne::AudioSource* sound = nullptr;
    void Start();
};

class Res_scaler {
public:
    ne::Screen* canvas = nullptr;
    void Start(const ne::Prefs& prefs);
};
