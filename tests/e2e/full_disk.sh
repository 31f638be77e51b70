#!/usr/bin/env bash
# A data folder on a full 64 KB file system, for both the file save and the web
# record in the preference store: the month shows the not-saved notice and the
# previous save stays as it was. Needs a private mount namespace; skipped
# where the machine allows none.
set -euo pipefail
CLI="$1"
if [ "${NESTEGG_IN_NS:-}" != 1 ]; then
    ns=(unshare --mount)
    [ "$(id -u)" -eq 0 ] || ns+=(--map-root-user)
    if ! "${ns[@]}" true 2>/dev/null; then
        echo "full_disk: skipped (no private mount namespace here)"
        exit 0
    fi
    exec "${ns[@]}" env NESTEGG_IN_NS=1 bash "$0" "$@"
fi

dir=$(mktemp -d)
trap 'umount "$dir/mnt" 2>/dev/null || true; rm -rf "$dir"' EXIT
fail() { echo "full_disk: $*"; exit 1; }

for platform in android web; do
    mkdir -p "$dir/mnt"
    if ! mount -t tmpfs -o size=64k tmpfs "$dir/mnt" 2>/dev/null; then
        echo "full_disk: skipped (tmpfs cannot be mounted here)"
        exit 0
    fi
    data="$dir/mnt/data"
    store="$data/Save.txt"
    [ "$platform" = web ] && store="$data/prefs.json"
    session() { "$CLI" --seed 2 --platform "$platform" --data-dir "$data" 2>/dev/null; }

    printf 'call Start_scene_contoler.Easy_Start\nframe 2\ncall Logic.NextMove\nframe\n' | session >/dev/null
    [ -s "$store" ] || fail "$platform: nothing saved on an empty disk"
    cp "$store" "$dir/before"

    dd if=/dev/zero of="$dir/mnt/fill" bs=4k 2>/dev/null || true
    out=$(printf 'call Start_scene_contoler.Continue\nframe 2\ncall Logic.NextMove\nframe\nshown Save_game.save_failed\ntext Save_game.save_failed_txt\n' | session)
    mapfile -t a <<<"$out"
    [ "${a[4]}" = "true" ] || fail "$platform: no notice on a full disk: ${a[*]}"
    case "${a[5]}" in *"could not be saved"*) ;; *) fail "$platform: notice says: ${a[5]}" ;; esac
    cmp -s "$store" "$dir/before" || fail "$platform: the old save changed on a full disk"
    ls "$data" | grep -q 'tmp-' && fail "$platform: temporary files left on a full disk"

    # Room again: the next month saves.
    rm -f "$dir/mnt/fill"
    printf 'call Start_scene_contoler.Continue\nframe 2\ncall Logic.NextMove\nframe\n' | session >/dev/null
    cmp -s "$store" "$dir/before" && fail "$platform: nothing saved once there was room again"
    umount "$dir/mnt"
done
echo "full_disk: ok"
