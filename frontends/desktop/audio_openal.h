#pragma once
// Sound through OpenAL: a click for the controls and a soft music loop, both
// synthesized at start, so there are no sound files to ship.
#include <cstdint>
#include <memory>

#include "platform/audio.h"

namespace desk {

class OpenALAudio : public ne::AudioBackend {
public:
    // Null when there is no audio device; the key of the reason's text goes to `why`.
    static std::unique_ptr<OpenALAudio> open(float music_volume, const char** why);
    ~OpenALAudio() override;
    OpenALAudio(const OpenALAudio&) = delete;
    OpenALAudio& operator=(const OpenALAudio&) = delete;

    void set_music_volume(float v) override;
    void play_click(float volume) override;
    // Clicks played so far, so a caller can tell whether an operation clicked.
    uint64_t clicks() const { return clicks_; }
    float music_volume() const { return music_volume_; }

private:
    OpenALAudio() = default;
    void* device_ = nullptr;
    void* context_ = nullptr;
    unsigned click_buf_ = 0, music_buf_ = 0;
    unsigned music_src_ = 0;
    unsigned click_src_[4] = {};
    int next_click_ = 0;
    float music_volume_ = -1;
    uint64_t clicks_ = 0;
};

}  // namespace desk
