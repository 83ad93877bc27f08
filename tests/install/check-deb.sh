#!/usr/bin/env bash
# Round trip of the Debian package on this machine: install it with apt-get,
# start the installed program, check its files, purge it and check that
# nothing of it is left. Changes the system, so it needs root (or sudo) and
# is not part of ctest. Refuses to run when tessarin is installed already.
# Usage: check-deb.sh [package.deb]   (default: build one with scripts/deb)
set -euo pipefail
cd "$(dirname "$0")/../.."

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)

installed() {
    dpkg-query -W -f='${Status}' tessarin 2>/dev/null | grep -q "install ok installed"
}
if installed; then
    echo "tessarin is installed already; remove it first" >&2
    exit 1
fi

# The desktop's own tools, which a user asks what a file is and what opens
# it, and whose triggers the package relies on.
tools=()
command -v desktop-file-validate >/dev/null || tools+=(desktop-file-utils)
command -v xdg-mime >/dev/null || tools+=(xdg-utils)
command -v gio >/dev/null || tools+=(libglib2.0-bin)
command -v update-mime-database >/dev/null || tools+=(shared-mime-info)
command -v appstreamcli >/dev/null || tools+=(appstream)
if ((${#tools[@]})); then
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${tools[@]}"
fi

if (($#)); then
    deb=$(realpath "$1")
else
    deb=$(scripts/deb | tail -n 1)
fi
echo "package: $deb"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Paths the package ships, and which of them the system had before (shared
# folders such as /usr/bin): only the others must be gone after the purge.
mapfile -t shipped < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\.||; s|/$||' | grep -v '^$')
new_paths=()
for p in "${shipped[@]}"; do
    [[ -e "$p" ]] || new_paths+=("$p")
done

purge() {
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get remove --purge -y -qq tessarin >/dev/null
}
trap 'installed && purge' EXIT

DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "$deb" >/dev/null
installed || { echo "FAIL: apt-get did not install tessarin" >&2; exit 1; }

[[ "$(command -v tessarin)" == /usr/bin/tessarin ]] || fail "tessarin is not /usr/bin/tessarin on PATH"
if usage=$(env -u DISPLAY -u WAYLAND_DISPLAY tessarin --help 2>&1); then
    grep -q -- "--configpath" <<<"$usage" || fail "tessarin --help printed no usage"
else
    fail "tessarin --help did not exit with 0"
fi

mapfile -t listed < <(dpkg -L tessarin)
for p in "${shipped[@]}"; do
    case " ${listed[*]} " in *" $p "*) ;; *) fail "dpkg -L does not list $p" ;; esac
    [[ -e "$p" ]] || fail "$p is not installed"
done
for p in /usr/bin/tessarin /usr/share/applications/tessarin.desktop \
    /usr/share/icons/hicolor/{16x16,32x32,48x48}/apps/tessarin.png \
    /usr/share/icons/hicolor/scalable/apps/tessarin.svg \
    /usr/share/man/man1/tessarin.1.gz /usr/share/tessarin/profiles/library/README.md; do
    [[ -f "$p" ]] || fail "$p is missing"
done

desktop-file-validate /usr/share/applications/tessarin.desktop || fail "desktop entry does not validate"
for p in /usr/share/doc/tessarin/copyright /usr/share/doc/tessarin/changelog.gz \
    /usr/share/metainfo/com.zamphire.tessarin.metainfo.xml; do
    [[ -f "$p" ]] || fail "$p is missing"
done
[[ -L "/usr/share/tessarin/Tessarin library" ]] || fail "the library's link for the Load dialog is missing"
appstreamcli validate --strict --no-net /usr/share/metainfo/com.zamphire.tessarin.metainfo.xml >/dev/null ||
    fail "the installed software-centre entry does not validate"
# What the package system's triggers made of the profile type: a .tspr file
# is a Tessarin profile, and Tessarin opens it.
scratch=$(mktemp -d)
printf '[Bit0]\nLabel=A\n' >"$scratch/demo.tspr"
type=$(gio info -a standard::content-type "$scratch/demo.tspr" | sed -n 's/.*standard::content-type: //p')
[[ "$type" == application/x-tessarin-profile ]] || fail "gio info says a .tspr file is \"$type\""
handler=$(xdg-mime query default application/x-tessarin-profile)
[[ "$handler" == tessarin.desktop ]] || fail "xdg-mime opens profiles with \"$handler\", not tessarin.desktop"
rm -rf "$scratch"
if command -v man >/dev/null; then
    [[ "$(man -w tessarin 2>/dev/null)" == /usr/share/man/man1/tessarin.1.gz ]] ||
        fail "man does not find the tessarin page"
fi

purge
installed && fail "tessarin is still installed after the purge"
for p in "${new_paths[@]}"; do
    [[ -e "$p" ]] && fail "$p is left after the purge"
done

if ((failures)); then
    echo "$failures package check(s) failed" >&2
    exit 1
fi
echo "package round trip: installed, started, listed, validated and purged cleanly"
