#pragma once
// Sound in the browser: Web Audio, the same synthesized click and music loop
// as the desktop. Browsers let a page start sound only from a user gesture, so
// nothing plays before the first input.
#include <cstdint>
#include <memory>

#include "platform/audio.h"

namespace ne::web {

class WebAudio : public AudioBackend {
public:
    void set_music_volume(float v) override;
    void play_click(float volume) override;
    // Called at the start of each input the player made: the first one starts
    // the sound (and the music at the volume the settings gave).
    void gesture();
    uint64_t clicks() const { return clicks_; }

private:
    float music_volume_ = 1.0f;
    uint64_t clicks_ = 0;
};

}  // namespace ne::web
