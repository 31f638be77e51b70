#!/usr/bin/env bash
# Licences on the title screen: what the program carries, each part with its
# licence, in the player's language; it opens at its top (also when opened
# again), fits the window, and Escape closes it.
source "$(dirname "$0")/common.sh"
run_case licences_english <<'LINES'
call Start_scene_lang.English => ok
click licences_btn => ok
visible licences_panel => true
text licences_version => Version 1.0
text licences_intro => /.*under the MIT licence\. On this computer.*/
text licences_part_0 => /Dear ImGui \(built into nestegg\): ©.2014-2021 Omar Cornut\. MIT\. Its imstb_rectpack.*/
drawn licences_version => true
layout => ok
screenshot @open
key Escape => ok
visible licences_panel => false
LINES

# In French in a smaller window, opened twice.
run_case licences_french <<'LINES'
resize 960 480 => ok
call Start_scene_lang.French => ok
click licences_btn => ok
text licences_intro => /.*Sur cet ordinateur.*/
text licences_part_1 => /GLFW \(lié par nestegg \(libglfw3\)\).*/
drawn licences_version => true
focus licences_close => ok
drawn licences_close => true
key Escape => ok
click licences_btn => ok
drawn licences_version => true
screenshot @reopened
key Escape => ok
visible licences_panel => false
LINES
finish
