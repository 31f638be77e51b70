#!/usr/bin/env bash
# Sound: every pressed control clicks once (the title screen's controls click
# through the game, the others through the renderer), and the music follows
# the volume slider.
source "$(dirname "$0")/common.sh"
run_case sound <<'LINES'
call Start_scene_lang.English => ok
sound => /clicks [0-9]+ music_volume 1.000/
click options_btn => ok
sound => /clicks 1 music_volume 1.000/
slide OptionSliders.Music_slider 0.25 => ok
frame => ok
sound => /clicks 1 music_volume 0.250/
screenshot @options
# Escape presses the panel's close control, which clicks like any press.
key Escape => ok
sound => /clicks 2 .*/
call Start_scene_contoler.Easy_Start => ok
key Escape => ok
sound => /clicks 3 .*/
click bank_btn => ok
sound => /clicks 4 .*/
get Start_scene_contoler.music_volume => 0.25
LINES

# No audio device: the game plays on in silence and says so once.
ALSOFT_DRIVERS=no-such-driver run_case silent <<'LINES'
sound => silent
call Start_scene_lang.English => ok
click options_btn => ok
visible Start_scene_contoler.options_panel => true
LINES
silent_err="$tmp_root/silent/err"
if [ "$(grep -c . "$silent_err")" != 1 ] || ! grep -q "without sound" "$silent_err"; then
    echo "FAIL silent: expected one line about the missing sound on stderr, got:"
    sed 's/^/  /' "$silent_err"
    failures=$((failures + 1))
fi
finish
