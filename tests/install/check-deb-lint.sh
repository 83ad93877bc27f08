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

# Only errors and warnings fail. What lintian still says stays as
# information: the .comment section (the compiler's and the C runtime's
# ident, which cpack's strip keeps), the library's README.md beside its
# profiles (the folder is browsed in the Load Profile dialog), and
# "spelling errors" that are fragments of longer strings.
report=$(lintian --tag-display-limit 0 --fail-on error,warning "$deb" 2>&1) ||
    fail "lintian reports:"$'\n'"$report"
echo "lintian:"
printf '%s\n' "${report:-(nothing)}"

if ((failures)); then
    exit 1
fi
echo "the package passes lintian and carries its documents"
