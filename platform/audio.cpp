/*
 * Passes music volume and sound clicks on to an optional backend.
 */
#include "platform/audio.h"

#include <cmath>

namespace ne {

void AudioSource::set_volume(float v) {
    // NaN would pass both range checks below.
    if (std::isnan(v)) v = 1.0f;
    if (v < 0) v = 0;
    if (v > 1) v = 1;
    volume_ = v;
    if (backend_ && role_ == Role::Music) backend_->set_music_volume(v);
}

void AudioSource::Play() {
    if (backend_ && role_ == Role::Sound) backend_->play_click(volume_);
}

}  // namespace ne
