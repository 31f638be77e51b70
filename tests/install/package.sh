#!/usr/bin/env bash
# The .deb: made by cpack, it depends on the Debian package of every shared
# library its programs link, keeps the games' programs in /usr/games with a menu
# entry that starts them there, holds only root-owned files under /usr, and
# lintian finds no errors in it.
# Usage: package.sh BUILD_DIR VERSION desktop|console
set -u
build=${1:?usage: package.sh BUILD_DIR VERSION desktop|console}
version=${2:?missing version}
kind=${3:?missing desktop|console}
cpack=${CPACK:-cpack}
app_id=io.github.nestegg.NestEgg
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fails=0
fail() { echo "FAIL $*"; fails=$((fails + 1)); }
ok() { echo "ok   $*"; }

if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log"
    echo "FAIL cpack -G DEB"
    exit 1
fi
debs=("$tmp"/out/nestegg_"$version"_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { ls "$tmp/out"; echo "FAIL no single nestegg_${version}_*.deb"; exit 1; }
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = nestegg ] && [ "$(field Version)" = "$version" ] && [ "$(field Section)" = games ] ||
    fail "control: Package '$(field Package)', Version '$(field Version)', Section '$(field Section)'"
depends=$(field Depends)
# The package names in Depends, one a line (versions and alternatives dropped).
dep_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')

programs=(nestegg-cli)
[ "$kind" = desktop ] && programs+=(nestegg)
dpkg-deb -x "$deb" "$tmp/root"

# Every library a program needs must come from a package the .deb depends on.
owner() {  # the Debian package holding a library file, with or without the /usr prefix
    local path=$1 p hit
    for p in "$path" "${path#/usr}" "/usr$path"; do
        hit=$(dpkg-query -S "$p" 2>/dev/null | head -n 1 | cut -d: -f1)
        [ -n "$hit" ] && { echo "$hit"; return 0; }
    done
    return 1
}
dep_ok=1
for p in "${programs[@]}"; do
    bin=$tmp/root/usr/games/$p
    [ -x "$bin" ] || { fail "no /usr/games/$p in the package"; dep_ok=0; continue; }
    for soname in $(readelf -d "$bin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        path=$(ldd "$bin" | awk -v s="$soname" '$1 == s { print $3 }')
        [ -n "$path" ] || { fail "$p: $soname not found on this machine"; dep_ok=0; continue; }
        pkg=$(owner "$path") || { fail "$p: no Debian package holds $path"; dep_ok=0; continue; }
        if ! grep -Fxq "$pkg" <<<"$dep_names"; then
            fail "$p links $soname from $pkg, which Depends lacks: $depends"
            dep_ok=0
        fi
    done
done
if [ "$kind" = desktop ] && ! grep -Fxq fonts-dejavu-core <<<"$dep_names"; then
    fail "Depends lacks the font the window draws with: $depends"
    dep_ok=0
fi
[ $dep_ok -eq 1 ] && ok "Depends: $depends"

# Contents: root-owned, under /usr, the programs work once unpacked.
bad=$(dpkg-deb -c "$deb" | awk '$2 != "root/root" || $6 !~ /^\.\/usr\// { print $2, $6 }')
[ -z "$bad" ] || fail "files not root-owned or outside /usr: $bad"
[ -e "$tmp/root/usr/bin" ] && fail "the package has /usr/bin; the games' programs belong in /usr/games"
for p in "${programs[@]}"; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$tmp/root/usr/games/$p" --version 2>&1)
    [ "$out" = "$p $version" ] || fail "unpacked $p --version: '$out'"
done
if [ "$kind" = desktop ]; then
    entry=$tmp/root/usr/share/applications/$app_id.desktop
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    [ "$exec_line" = /usr/games/nestegg ] || fail "the menu entry starts '$exec_line', not /usr/games/nestegg"
    out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate on the packaged entry: $out"
fi
ok "contents: $(dpkg-deb -c "$deb" | grep -vc '/$') files"
# The licence travels with the package, as the install tests check it in full.
copyright=$tmp/root/usr/share/doc/nestegg/copyright
if grep -q '^License: MIT$' "$copyright" && grep -q 'Permission is hereby granted' "$copyright"; then
    ok "copyright: MIT"
else
    fail "the packaged copyright file does not carry the MIT licence"
fi

# lintian: no errors (warnings and notes are shown, not failed).
lintian --fail-on error "$deb" >"$tmp/lintian.out" 2>"$tmp/lintian.err"
rc=$?
grep -v '^running with root privileges' "$tmp/lintian.err" | sed 's/^/  /'
sed 's/^/  /' "$tmp/lintian.out"
if [ $rc -eq 0 ] && ! grep -q '^E: ' "$tmp/lintian.out"; then ok "lintian: no errors"; else fail "lintian (status $rc)"; fi

[ $fails -eq 0 ] || { echo "$fails failures"; exit 1; }
