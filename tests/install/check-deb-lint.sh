#!/usr/bin/env bash
# Builds the Debian package with scripts/deb, as on a fresh machine, and holds
# it to Debian's own checker: lintian must report no error and no warning.
# The tags passed over are the ones that come with building the package with
# cpack rather than from a Debian source package; each has its reason below.
# Then the package must carry the copyright, the changelog and the
# software-centre entry where Debian and AppStream look for them.
# Usage: check-deb-lint.sh   (builds build-deb in the source folder)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cd "$source_dir"

command -v lintian >/dev/null || { echo "FAIL: lintian not found (scripts/setup --test installs it)" >&2; exit 1; }
deb=$(scripts/deb | tail -n 1)
echo "package: $deb"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/share/doc/tessarin/copyright ./usr/share/doc/tessarin/changelog.gz \
    ./usr/share/metainfo/com.zamphire.tessarin.metainfo.xml ./usr/share/applications/tessarin.desktop \
    ./usr/share/mime/packages/tessarin.xml; do
    grep -qx -- "$path" <<<"$contents" || fail "the package has no $path"
done
# The caches are the target system's, made by its triggers.
for cache in mime.cache mimeinfo.cache icon-theme.cache; do
    grep -q "/$cache\$" <<<"$contents" && fail "the package carries a $cache"
done

# Tags that stay, and why:
# - no-copyright-file is never one now; the ones below are about how the
#   package is built, not what it holds:
# - changelog-distribution-does-not-match-changes-file: there is no .changes
#   file; cpack makes the binary package alone.
suppressed=changelog-distribution-does-not-match-changes-file
report=$(lintian --no-tag-display-limit --fail-on error,warning --suppress-tags "$suppressed" "$deb" 2>&1) ||
    fail "lintian reports:"$'\n'"$report"
echo "lintian:"
printf '%s\n' "${report:-(nothing)}"

if ((failures)); then
    exit 1
fi
echo "the package passes lintian and carries its documents"
