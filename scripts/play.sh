#!/usr/bin/env bash
# Sets everything up and starts the game: the desktop window when there is a
# display, otherwise the command console.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)" >&2
if [ -x build/release/frontends/desktop/nestegg ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec build/release/frontends/desktop/nestegg "$@"
fi
if [ -x build/release/frontends/desktop/nestegg ]; then
  echo "No display found; starting the command console instead (type commands such as: call Start_scene_contoler.Easy_Start)." >&2
fi
exec build/release/nestegg-cli "$@"
