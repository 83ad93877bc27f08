#!/usr/bin/env bash
# Runs the README's install-from-source commands as written, in a fresh copy
# of the source folder under the scratch folder given (kept between runs with
# its build-release folder, so a second run only rebuilds what changed), with
# two changes a test needs: no sudo, and DESTDIR, which stages the install in
# a temporary folder. Then the installed programs must be there and start.
# Usage: check-readme-install.sh <scratch folder>
set -euo pipefail

scratch=${1:?usage: check-readme-install.sh <scratch folder>}
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
. "$source_dir/tests/install/readme-block.sh"
. "$source_dir/tests/install/fresh-tree.sh"

commands=$(readme_block "$source_dir/README.md" "## Installing")
grep -q "cmake --install" <<<"$commands" || { echo "FAIL: no install commands in the README's Installing section" >&2; exit 1; }
commands=$(sed -e 's/^sudo //' <<<"$commands")
tree=$scratch/tree
fresh_tree "$source_dir" "$tree"

destdir=$(mktemp -d /tmp/tessarin-readme-install-XXXXXX)
trap 'rm -rf "$destdir"' EXIT
echo "running, from a fresh copy in $tree:"
printf '%s\n' "$commands"
(cd "$tree" && DESTDIR=$destdir bash -euo pipefail -c "$commands") >"$scratch/commands.log" 2>&1 || {
    tail -n 40 "$scratch/commands.log" >&2
    echo "FAIL: the README's install commands stopped" >&2
    exit 1
}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
prefix=$destdir/usr/local
for program in tessarin tspr; do
    [[ -x "$prefix/bin/$program" ]] || fail "the README's install put no bin/$program under /usr/local"
done
if [[ -x "$prefix/bin/tessarin" ]]; then
    env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tessarin" --version >/dev/null ||
        fail "installed tessarin --version did not exit with 0"
fi
if [[ -x "$prefix/bin/tspr" ]]; then
    "$prefix/bin/tspr" check --help >/dev/null || fail "installed tspr check --help did not exit with 0"
fi
if ((failures)); then
    exit 1
fi
echo "the README's install commands built and installed tessarin and tspr"
