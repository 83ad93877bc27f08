#!/usr/bin/env bash
# Installs a built tree under a throw-away prefix and checks that it holds
# what a Linux desktop and a packager expect, and nothing else.
# Usage: check-install.sh <build folder>
set -euo pipefail

build=${1:?usage: check-install.sh <build folder>}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# Staged, as a package is made: a live prefix would also get the desktop's
# caches, which tests/install/check-install-hooks.sh checks.
stage=$(mktemp -d /tmp/tessarin-install-XXXXXX)
prefix=$stage/usr
trap 'rm -rf "$stage"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null

man_page=share/man/man1/tessarin.1.gz
[[ -f "$prefix/$man_page" ]] || man_page=share/man/man1/tessarin.1
tspr_page=share/man/man1/tspr.1.gz
[[ -f "$prefix/$tspr_page" ]] || tspr_page=share/man/man1/tspr.1
format_page=share/man/man5/tspr-profile.5.gz
[[ -f "$prefix/$format_page" ]] || format_page=share/man/man5/tspr-profile.5
expected=(
    bin/tessarin
    bin/tspr
    share/applications/tessarin.desktop
    share/mime/packages/tessarin.xml
    share/icons/hicolor/16x16/apps/tessarin.png
    share/icons/hicolor/32x32/apps/tessarin.png
    share/icons/hicolor/48x48/apps/tessarin.png
    share/icons/hicolor/scalable/apps/tessarin.svg
    "$man_page"
    "$tspr_page"
    "$format_page"
    share/metainfo/com.zamphire.tessarin.metainfo.xml
    share/doc/tessarin/copyright
    share/doc/tessarin/changelog.gz
    "share/tessarin/Tessarin library"
)
for f in "${expected[@]}"; do
    [[ -f "$prefix/$f" || -L "$prefix/$f" ]] || fail "missing $f"
done
# The name the Load Profile dialog's sidebar shows the library under.
[[ "$(readlink "$prefix/share/tessarin/Tessarin library" || true)" == profiles ]] ||
    fail "share/tessarin/Tessarin library is no link to profiles"

# Anything beyond the list and the profiles is a stray install rule.
while IFS= read -r f; do
    case " ${expected[*]} " in *" $f "*) continue ;; esac
    [[ "$f" == share/tessarin/profiles/* ]] || fail "unexpected file $f"
done < <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)

[[ -x "$prefix/bin/tessarin" ]] || fail "bin/tessarin is not executable"
# The installed program must start on its own, without the build tree.
if ! usage=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tessarin" --help 2>&1); then
    fail "installed tessarin --help did not exit with 0"
fi
grep -q -- "--configpath" <<<"$usage" || fail "installed tessarin --help printed no usage"
# The command-line tool as well, and it must read the installed library.
if ! usage=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tspr" check --help 2>&1); then
    fail "installed tspr check --help did not exit with 0"
fi
grep -q -- "tspr check" <<<"$usage" || fail "installed tspr check --help printed no usage"
mapfile -t shipped < <(find "$prefix/share/tessarin/profiles/library" -name '*.tspr' | sort)
if ((${#shipped[@]})); then
    env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tspr" check "${shipped[@]}" >&2 ||
        fail "installed tspr check finds fault with the installed library"
fi

# A theme looks icons up by size: a picture under the wrong size folder is
# scaled badly or skipped.
for size in 16 32 48; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/tessarin.png"
    [[ -f "$png" ]] || continue
    read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
    width=$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))
    height=$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))
    [[ "$width x $height" == "$size x $size" ]] ||
        fail "${size}x${size} icon is ${width}x${height}"
done

desktop="$prefix/share/applications/tessarin.desktop"
if [[ -f "$desktop" ]]; then
    if command -v desktop-file-validate >/dev/null; then
        # Hints (such as two main categories, which list the program twice
        # in some menus) do not change the status; any output fails here.
        if ! report=$(desktop-file-validate "$desktop" 2>&1) || [[ -n "$report" ]]; then
            fail "desktop entry does not validate cleanly: $report"
        fi
    else
        echo "note: desktop-file-validate not found, desktop entry not validated"
    fi
    # The menu entry must start the installed program and find the icon.
    # %f: a file manager hands it the profile that was opened.
    grep -qx "Exec=tessarin %f" "$desktop" || fail "desktop entry does not run tessarin on a file"
    grep -qx "Icon=tessarin" "$desktop" || fail "desktop entry names another icon"
fi

# The profile type must be one shared-mime-info accepts, map *.tspr, and be
# the one the desktop entry claims. Built in a copy: the database is the
# system's to make, not ours to install.
mime_xml="$prefix/share/mime/packages/tessarin.xml"
if [[ -f "$mime_xml" ]]; then
    mime_type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime_xml")
    grep -qx "MimeType=$mime_type;" "$desktop" || fail "desktop entry does not claim $mime_type"
    if command -v update-mime-database >/dev/null; then
        mime_copy=$(mktemp -d)
        mkdir -p "$mime_copy/mime/packages"
        cp "$mime_xml" "$mime_copy/mime/packages/"
        if report=$(XDG_DATA_HOME="$mime_copy" XDG_DATA_DIRS="$mime_copy" update-mime-database "$mime_copy/mime" 2>&1) && [[ -z "$report" ]]; then
            grep -q "^[0-9]*:$mime_type:\*\.tspr$" "$mime_copy/mime/globs2" ||
                fail "type database maps no *.tspr to $mime_type"
        else
            fail "update-mime-database refuses tessarin.xml: $report"
        fi
        rm -rf "$mime_copy"
    else
        echo "note: update-mime-database not found, profile type not checked"
    fi
fi

# The software centre's entry: valid as AppStream wants it (offline: the
# screenshots are not fetched), and telling the truth about this build: the
# menu entry it launches, the type it opens, the README's pictures at their
# sizes, and this version.
metainfo="$prefix/share/metainfo/com.zamphire.tessarin.metainfo.xml"
if [[ -f "$metainfo" ]]; then
    if command -v appstreamcli >/dev/null; then
        report=$(cd "$stage" && appstreamcli validate --strict --no-net --no-color "$metainfo" 2>&1) ||
            fail "metainfo does not validate: $report"
    else
        fail "appstreamcli not found (scripts/setup --test installs appstream): metainfo not validated"
    fi
    grep -q "<id>com.zamphire.tessarin</id>" "$metainfo" || fail "metainfo id is not its file's name"
    launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
    [[ -n "$launchable" && -f "$prefix/share/applications/$launchable" ]] ||
        fail "metainfo launches \"$launchable\", which is not installed"
    provided=$(sed -n 's|.*<mediatype>\(.*\)</mediatype>.*|\1|p' "$metainfo")
    installed_type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$prefix/share/mime/packages/tessarin.xml")
    [[ "$provided" == "$installed_type" ]] || fail "metainfo provides \"$provided\", the type is $installed_type"
    readme_pictures=$(grep -o '(docs/[^)]*\.png)' "$source_dir/README.md" | tr -d '()' | sort -u)
    while IFS= read -r picture; do
        [[ -f "$source_dir/$picture" ]] || { fail "README shows $picture, which is missing"; continue; }
        name=$(basename "$picture")
        read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$source_dir/$picture")
        size="width=\"$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))\" height=\"$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))\""
        grep -q "<image type=\"source\" $size>https://[^<]*/$name</image>" "$metainfo" ||
            fail "metainfo has no screenshot $name at $size"
    done <<<"$readme_pictures"
    version=$(sed -n 's/^#define PRODUCT_VERSION "\(.*\)"$/\1/p' "$build/generated/Tessarin_private.h")
    grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"/>" "$metainfo" ||
        fail "metainfo names no release $version with a date"
fi

# Debian's documents: the licence in the machine-readable format, the same
# text as LICENSE, and a changelog whose newest entry is this version.
copyright="$prefix/share/doc/tessarin/copyright"
if [[ -f "$copyright" ]]; then
    head -n 1 "$copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
        fail "copyright is not in the machine-readable format"
    for field in "Upstream-Name: Tessarin" "Files: \*" "License: Expat"; do
        grep -qx "$field" "$copyright" || fail "copyright has no \"$field\""
    done
    licence=$(sed -n '/^License: Expat$/,$p' "$copyright" | sed -n '/^ /,$p' | sed 's/^ //; s/^\.$//')
    [[ "$licence" == "$(sed -n '5,$p' "$source_dir/LICENSE")" ]] || fail "copyright's licence text is not LICENSE's"
fi
changelog="$prefix/share/doc/tessarin/changelog.gz"
if [[ -f "$changelog" ]]; then
    version=$(sed -n 's/^#define PRODUCT_VERSION "\(.*\)"$/\1/p' "$build/generated/Tessarin_private.h")
    gzip -dc "$changelog" | head -n 1 | grep -q "^tessarin ($version) " ||
        fail "changelog's newest entry is not $version (add one at the top of data/changelog)"
fi

if [[ -f "$prefix/$man_page" ]]; then
    page=$(mktemp)
    trap 'rm -rf "$stage" "$page"' EXIT
    if [[ "$man_page" == *.gz ]]; then
        gzip -dc "$prefix/$man_page" >"$page" || fail "manual page is not valid gzip"
    else
        cp "$prefix/$man_page" "$page"
    fi
    if command -v groff >/dev/null; then
        # groff reports problems on stderr but still exits with 0.
        warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)
        [[ -z "$warnings" ]] || fail "manual page renders with warnings: $warnings"
    else
        echo "note: groff not found, manual page not rendered"
    fi
    grep -q "@[A-Z_]*@" "$page" && fail "manual page has unfilled placeholders"
    if [[ -f "$prefix/$tspr_page" ]]; then
        tspr_text=$(if [[ "$tspr_page" == *.gz ]]; then gzip -dc "$prefix/$tspr_page"; else cat "$prefix/$tspr_page"; fi)
        if command -v groff >/dev/null; then
            warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z <<<"$tspr_text" 2>&1)
            [[ -z "$warnings" ]] || fail "tspr manual page renders with warnings: $warnings"
        fi
        grep -q "@[A-Z_]*@" <<<"$tspr_text" && fail "tspr manual page has unfilled placeholders"
        for word in decode encode import check json svd header force; do
            grep -q -- "$word" <<<"$tspr_text" || fail "tspr manual page does not mention $word"
        done
    fi
    if [[ -f "$prefix/$format_page" ]]; then
        format_text=$(if [[ "$format_page" == *.gz ]]; then gzip -dc "$prefix/$format_page"; else cat "$prefix/$format_page"; fi)
        if command -v groff >/dev/null; then
            warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z <<<"$format_text" 2>&1)
            [[ -z "$warnings" ]] || fail "profile format page renders with warnings: $warnings"
        fi
        grep -q "@[A-Z_]*@" <<<"$format_text" && fail "profile format page has unfilled placeholders"
        # Every key the reader knows must be documented.
        for word in Label Enabled Register Field Name Description Address Width Reset ResetMask Access Lsb \
            ModifiedWriteValues ReadAction Enum EnumRead EnumWrite; do
            grep -q -- "$word" <<<"$format_text" || fail "profile format page does not mention $word"
        done
    fi
    # Every option and settings key the program knows must be documented.
    keys=$(sed -n 's/^constexpr const char\* k[A-Za-z]* = "\([A-Za-z]*\)";.*/\1/p' \
        "$source_dir/src/core/settings/SettingsKeys.h")
    for word in $keys file1 file9 Tessarin.ini help profilepath configpath; do
        grep -q -- "$word" "$page" || fail "manual page does not mention $word"
    done
fi

if [[ -d "$prefix/share/tessarin/profiles" ]]; then
    diff -r "$source_dir/profiles" "$prefix/share/tessarin/profiles" >&2 ||
        fail "installed profiles differ from profiles/"
else
    fail "missing share/tessarin/profiles"
fi

if ((failures)); then
    echo "$failures install check(s) failed" >&2
    exit 1
fi
echo "install tree under a temporary prefix: all checks passed"
