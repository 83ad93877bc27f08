#!/usr/bin/env bash
# Installs a built tree under a throw-away prefix and checks that it holds
# what a Linux desktop and a packager expect, and nothing else.
# Usage: check-install.sh <build folder>
set -euo pipefail

build=${1:?usage: check-install.sh <build folder>}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$(mktemp -d /tmp/tessarin-install-XXXXXX)
trap 'rm -rf "$prefix"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null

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
)
for f in "${expected[@]}"; do
    [[ -f "$prefix/$f" ]] || fail "missing $f"
done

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

if [[ -f "$prefix/$man_page" ]]; then
    page=$(mktemp)
    trap 'rm -rf "$prefix" "$page"' EXIT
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
