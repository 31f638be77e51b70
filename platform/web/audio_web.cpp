#include "platform/web/audio_web.h"

#include <emscripten.h>

namespace {

// One AudioContext for the page, made on the first gesture. The music loop is
// four chords of two seconds (C, A minor, F, G) with soft edges; the click is a
// 30 ms decaying 1.4 kHz tone over its lower octave. Volumes are a fraction of
// full; the music sits under the clicks.
EM_JS(void, ne_audio_start, (double music_volume), {
    var A = Module["neAudio"];
    if (!A) {
        var Ctx = window.AudioContext || window.webkitAudioContext;
        if (!Ctx) return;
        var ctx;
        try { ctx = new Ctx(); } catch (e) { return; }
        var rate = ctx.sampleRate, PI = Math.PI;
        var n = Math.floor(rate * 0.03);
        var click = ctx.createBuffer(1, n, rate), c = click.getChannelData(0);
        for (var i = 0; i < n; i++) {
            var t = i / rate;
            var env = Math.exp(-t * 180) * Math.min(1, t * 4000);
            c[i] = env * (0.6 * Math.sin(2 * PI * 1400 * t) + 0.3 * Math.sin(2 * PI * 700 * t));
        }
        var chords = [[261.63, 329.63, 392.00], [220.00, 261.63, 329.63], [174.61, 220.00, 261.63], [196.00, 246.94, 293.66]];
        var per = Math.floor(2 * rate);
        var music = ctx.createBuffer(1, per * 4, rate), m = music.getChannelData(0);
        for (var k = 0; k < 4; k++) {
            for (var j = 0; j < per; j++) {
                var t2 = j / rate;
                var e2 = Math.min(1, t2 / 0.5) * Math.min(1, (2 - t2) / 0.7);
                e2 = e2 * e2 * (3 - 2 * e2);
                var v = 0;
                for (var q = 0; q < 3; q++) {
                    var f = chords[k][q];
                    v += Math.sin(2 * PI * f * t2) + 0.15 * Math.sin(4 * PI * f * t2);
                }
                v += 0.5 * Math.sin(2 * PI * chords[k][0] * 0.5 * t2);
                var s = 0.16 * e2 * (1 + 0.08 * Math.sin(2 * PI * 0.5 * t2)) * v;
                m[k * per + j] = s > 1 ? 1 : (s < -1 ? -1 : s);
            }
        }
        var gain = ctx.createGain();
        gain.connect(ctx.destination);
        A = Module["neAudio"] = {ctx: ctx, click: click, music: music, gain: gain, src: null};
    }
    if (A.ctx.state === "suspended") A.ctx.resume();
    A.gain.gain.value = music_volume * 0.3;
    if (music_volume > 0 && !A.src) {
        A.src = A.ctx.createBufferSource();
        A.src.buffer = A.music;
        A.src.loop = true;
        A.src.connect(A.gain);
        A.src.start();
    } else if (music_volume <= 0 && A.src) {
        // A silent loop is stopped, so the audio thread has nothing to do.
        A.src.stop();
        A.src = null;
    }
});

EM_JS(void, ne_audio_click, (double volume), {
    var A = Module["neAudio"];
    if (!A || volume <= 0) return;
    var g = A.ctx.createGain();
    g.gain.value = volume;
    g.connect(A.ctx.destination);
    var s = A.ctx.createBufferSource();
    s.buffer = A.click;
    s.connect(g);
    s.start();
});

EM_JS(int, ne_audio_running, (), { return Module["neAudio"] ? 1 : 0; });

float clamp01(float v) {
    if (!(v >= 0)) return 0;
    return v > 1 ? 1 : v;
}

}  // namespace

namespace ne::web {

void WebAudio::set_music_volume(float v) {
    v = clamp01(v);
    if (v == music_volume_) return;
    music_volume_ = v;
    // Before the first gesture only the volume is kept.
    if (ne_audio_running()) ne_audio_start(music_volume_);
}

void WebAudio::play_click(float volume) {
    ++clicks_;
    ne_audio_click(clamp01(volume));
}

void WebAudio::gesture() { ne_audio_start(music_volume_); }

}  // namespace ne::web
