#!/usr/bin/env bash
# Each folder holds what its name says (docs/architecture.md): the operating
# system is reached only through platform/; the game's folders include nothing
# above them (headless/, frontends/, tools/); no renderer or entry point
# includes tools/; and the page's module knows no game object: it includes
# only platform/ and its one entry, headless/page_session.h.
set -uo pipefail
cd "$(dirname "$0")/../.."
game="core news bank business person save lang charts menu screens play"
fail=0
found() {  # what it is, then the lines that show it
    if [ -n "$2" ]; then
        echo "rooms: $1:" >&2
        echo "$2" >&2
        fail=1
    fi
}
src() { find "$@" \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 grep -nH "${GREP_ARGS[@]}"; }

GREP_ARGS=(-E '#include <(unistd|fcntl|dirent|sys/[a-z_]+)\.h>|#include <(chrono|ctime|filesystem|fstream)>|std::(rename|remove|filesystem|chrono|time|getenv|system)\b|random_device|\b(fopen|opendir|getenv|gmtime_r|localtime)\(')
# shellcheck disable=SC2086
found "the operating system outside platform/" "$(src $game headless)"
GREP_ARGS=(-E '#include "(headless|frontends|tools)/')
# shellcheck disable=SC2086
found "a game folder includes one above it" "$(src $game)"
GREP_ARGS=(-E '#include "(frontends|tools)/')
found "headless/ includes a renderer or the lab's program" "$(src headless)"
GREP_ARGS=(-E '#include "tools/')
found "a renderer or entry point includes tools/" "$(src frontends)"
found "the page's module includes a game header" \
    "$(grep -nH '#include "' frontends/web/module/module.cpp | grep -vE '#include "(platform|headless/page_session\.h)')"
[ $fail -eq 0 ] && echo "rooms: every folder holds what its name says"
exit $fail
