#!/usr/bin/env bash
# An install into a live prefix rebuilds the desktop's caches under it (the
# type database, the desktop entries' type cache, the icon cache), so a .tspr
# file is a Tessarin profile at once, and says so; a staged install
# (DESTDIR, as a package is made) writes no cache and leaves it to the
# package system. Each cache is checked only where its tool is installed.
# Usage: check-install-hooks.sh <build folder>
set -euo pipefail

build=${1:?usage: check-install-hooks.sh <build folder>}
scratch=$(mktemp -d /tmp/tessarin-install-hooks-XXXXXX)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
have() { command -v "$1" >/dev/null; }
type=application/x-tessarin-profile

live=$scratch/live
log=$(cmake --install "$build" --prefix "$live" 2>&1) || { echo "$log" >&2; fail "live install failed"; }
if have update-mime-database; then
    grep -q "update-mime-database $live/share/mime" <<<"$log" || fail "live install does not say it updates the type database"
    grep -qs "^[0-9]*:$type:\*\.tspr$" "$live/share/mime/globs2" || fail "live install left no *.tspr in the type database"
    [[ -f "$live/share/mime/mime.cache" ]] || fail "live install left no mime.cache"
    if have gio; then
        printf '[Bit0]\nLabel=A\n' >"$scratch/demo.tspr"
        found=$(XDG_DATA_HOME="$scratch/nohome" XDG_DATA_DIRS="$live/share" \
            gio info -a standard::content-type "$scratch/demo.tspr" 2>/dev/null | sed -n 's/.*standard::content-type: //p')
        [[ "$found" == "$type" ]] || fail "gio info names a .tspr file \"$found\", not $type"
    fi
fi
if have update-desktop-database; then
    grep -q "update-desktop-database $live/share/applications" <<<"$log" || fail "live install does not say it updates the desktop entries' cache"
    grep -qs "^$type=tessarin.desktop;" "$live/share/applications/mimeinfo.cache" ||
        fail "live install left no mimeinfo.cache naming tessarin.desktop for $type"
fi
if have gtk-update-icon-cache; then
    grep -q "gtk-update-icon-cache $live/share/icons/hicolor" <<<"$log" || fail "live install does not say it updates the icon cache"
    [[ -f "$live/share/icons/hicolor/icon-theme.cache" ]] || fail "live install left no icon-theme.cache"
fi

staged=$scratch/staged
log=$(DESTDIR=$staged cmake --install "$build" --prefix /usr 2>&1) || { echo "$log" >&2; fail "staged install failed"; }
grep -q "left to the package system" <<<"$log" || fail "staged install does not say the caches are the package system's"
[[ -f "$staged/usr/share/mime/packages/tessarin.xml" ]] || fail "staged install has no type definition"
for cache in share/mime/mime.cache share/mime/globs2 share/applications/mimeinfo.cache share/icons/hicolor/icon-theme.cache; do
    [[ ! -e "$staged/usr/$cache" ]] || fail "staged install wrote $cache"
done
grep -q "Updating the desktop's cache" <<<"$log" && fail "staged install ran a cache tool"

if ((failures)); then
    exit 1
fi
echo "live install rebuilt the caches, staged install left them to the package system"
