#pragma once
// Audio sources with a volume. The backend plays them; the silent one is used
// by the console and the tests.
#include <memory>

// The preference keys of the two volumes (0..1): the title's settings write
// them, and a frontend that makes its own sounds reads them.
inline constexpr const char* kMusicVolumeKey = "MusicVolume";
inline constexpr const char* kSoundVolumeKey = "SoundVolume";

namespace ne {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void set_music_volume(float v) { (void)v; }
    virtual void play_click(float volume) { (void)volume; }
};

class AudioSource {
public:
    enum class Role { Music, Sound };
    AudioSource(AudioBackend* backend, Role role) : backend_(backend), role_(role) {}
    float volume() const { return volume_; }
    void set_volume(float v);
    void Play();  // a sound source plays its click; music runs by itself

private:
    AudioBackend* backend_;
    Role role_;
    float volume_ = 1.0f;
};

}  // namespace ne
