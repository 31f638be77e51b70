/*
 * Computes a click and a music loop as 16-bit mono samples, loads each into an OpenAL buffer and
 * plays them through one looping source for the music and four sources that take turns for clicks.
 * Opening builds everything in order and hands back an object only if every step worked; the
 * destructor undoes the steps in reverse. Volume changes also start and pause the music, so
 * opening ends by setting the volume.
 */
#include "frontends/desktop/audio_openal.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace desk {
namespace {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;
// The music sits well under the clicks.
constexpr float kMusicGain = 0.3f;

// Clamping first keeps the scaled value within -32767 to 32767, so the cast cannot overflow.
int16_t sample(float v) {
    if (v > 1) v = 1;
    if (v < -1) v = -1;
    return static_cast<int16_t>(std::lround(v * 32767.0f));
}

// A short tap: a decaying 1.4 kHz sine with a softer octave below it.
std::vector<int16_t> make_click() {
    // 30 ms, which is 1323 samples. Multiplying before dividing keeps the integer result exact.
    const int n = kRate * 30 / 1000;
    std::vector<int16_t> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        // The second factor rises from 0 to 1 in 0.25 ms, about 11 samples, so the tap does not
        // start with a jump. By the end the decay has reached e^-5.4, about 0.005.
        float env = std::exp(-t * 180.0f) * std::fmin(1.0f, t * 4000.0f);
        float v = 0.6f * std::sin(2 * kPi * 1400.0f * t) + 0.3f * std::sin(2 * kPi * 700.0f * t);
        out[static_cast<size_t>(i)] = sample(env * v);
    }
    return out;
}

// Four gentle chords of two seconds each, with a slow attack and release so the
// loop has no seams: C, A minor, F, G.
std::vector<int16_t> make_music() {
    const float chords[4][3] = {{261.63f, 329.63f, 392.00f},
                                {220.00f, 261.63f, 329.63f},
                                {174.61f, 220.00f, 261.63f},
                                {196.00f, 246.94f, 293.66f}};
    const float seg = 2.0f;
    const int per = static_cast<int>(seg * kRate);
    std::vector<int16_t> out(static_cast<size_t>(per * 4));
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i < per; ++i) {
            float t = static_cast<float>(i) / kRate;
            // The attack takes the first 0.5 s and the release the last 0.7 s. The level is zero
            // at the start of a chord and almost zero at its end, which hides both the chord
            // changes and the loop point.
            float attack = std::fmin(1.0f, t / 0.5f);
            float release = std::fmin(1.0f, (seg - t) / 0.7f);
            float env = attack * release;
            env = env * env * (3 - 2 * env);  // smooth step
            float v = 0;
            for (int k = 0; k < 3; ++k) {
                float f = chords[c][k];
                // A little second harmonic and a slow shimmer keep it warm.
                v += std::sin(2 * kPi * f * t) + 0.15f * std::sin(4 * kPi * f * t);
            }
            v += 0.5f * std::sin(2 * kPi * chords[c][0] * 0.5f * t);  // bass an octave down
            float shimmer = 1.0f + 0.08f * std::sin(2 * kPi * 0.5f * t);
            // The sum `v` is at most 3 * 1.15 + 0.5 = 3.95, and 0.16 * 1.08 * 3.95 is about 0.68,
            // so the music never reaches the clamp.
            out[static_cast<size_t>(c * per + i)] = sample(0.16f * env * shimmer * v);
        }
    }
    return out;
}

float clamp01(float v) {
    // The negated test also turns NaN into 0.
    if (!(v >= 0)) return 0;
    return v > 1 ? 1 : v;
}

}  // namespace

std::unique_ptr<OpenALAudio> OpenALAudio::open(float music_volume, const char** why) {
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (dev == nullptr) {
        if (why) *why = "ne_no_audio_device";
        return nullptr;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (ctx == nullptr || alcMakeContextCurrent(ctx) == ALC_FALSE) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        if (why) *why = "ne_audio_unusable";
        return nullptr;
    }
    // From here on the destructor cleans up, so a later failure only has to return. Until this
    // point each failure closes what it opened by hand.
    std::unique_ptr<OpenALAudio> a(new OpenALAudio());
    a->device_ = dev;
    a->context_ = ctx;

    auto click = make_click();
    auto music = make_music();
    alGenBuffers(1, &a->click_buf_);
    // The size is in bytes, two per sample. OpenAL copies the data, so the vectors may go when
    // this function ends.
    alBufferData(a->click_buf_, AL_FORMAT_MONO16, click.data(), static_cast<ALsizei>(click.size() * 2), kRate);
    alGenBuffers(1, &a->music_buf_);
    alBufferData(a->music_buf_, AL_FORMAT_MONO16, music.data(), static_cast<ALsizei>(music.size() * 2), kRate);
    alGenSources(4, a->click_src_);
    for (unsigned s : a->click_src_) alSourcei(s, AL_BUFFER, static_cast<ALint>(a->click_buf_));
    alGenSources(1, &a->music_src_);
    alSourcei(a->music_src_, AL_BUFFER, static_cast<ALint>(a->music_buf_));
    alSourcei(a->music_src_, AL_LOOPING, AL_TRUE);
    // OpenAL holds an error until it is asked for, so this one check covers all the calls above.
    if (alGetError() != AL_NO_ERROR) {
        if (why) *why = "ne_audio_refused";
        return nullptr;
    }
    // The stored volume starts at -1, which no clamped value equals, so this first call always
    // sets the gain, even for 0.
    a->set_music_volume(music_volume);
    return a;
}

OpenALAudio::~OpenALAudio() {
    if (context_ == nullptr) return;
    // Sources go before buffers, because a buffer still attached to a source cannot be deleted.
    // The context is released before it is destroyed, and the device closes last.
    alSourceStop(music_src_);
    alDeleteSources(1, &music_src_);
    alDeleteSources(4, click_src_);
    alDeleteBuffers(1, &music_buf_);
    alDeleteBuffers(1, &click_buf_);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenALAudio::set_music_volume(float v) {
    v = clamp01(v);
    if (v == music_volume_) return;
    music_volume_ = v;
    alSourcef(music_src_, AL_GAIN, v * kMusicGain);
    ALint state = 0;
    alGetSourcei(music_src_, AL_SOURCE_STATE, &state);
    // A silent loop is paused, so the mixer has nothing to do.
    if (v <= 0) {
        if (state == AL_PLAYING) alSourcePause(music_src_);
    } else if (state != AL_PLAYING) {
        // A paused source resumes where it stopped; one not yet started begins at the start.
        alSourcePlay(music_src_);
    }
}

void OpenALAudio::play_click(float volume) {
    // Counted before the volume is looked at, so silent clicks count too.
    ++clicks_;
    volume = clamp01(volume);
    if (volume <= 0) return;
    unsigned s = click_src_[next_click_];
    // Up to four clicks can overlap; a fifth cuts off the oldest.
    next_click_ = (next_click_ + 1) % 4;
    alSourceStop(s);
    alSourcef(s, AL_GAIN, volume);
    alSourcePlay(s);
}

}  // namespace desk
