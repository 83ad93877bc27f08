#!/usr/bin/env bash
# Runs the README's start command as written, in a fresh copy of the source
# folder, with one addition a test needs: --version, so that the program
# prints its version instead of opening a window. Then `build/tspr` must be
# there, as the README's tspr section says, and its examples must run from
# that build folder.
# Usage: check-readme-run.sh <scratch folder>
set -euo pipefail

scratch=${1:?usage: check-readme-run.sh <scratch folder>}
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
. "$source_dir/tests/install/readme-block.sh"
. "$source_dir/tests/install/fresh-tree.sh"

command=$(readme_block "$source_dir/README.md" "## Build and start, or test" |
    sed -n 's/^\(scripts\/run\)\([[:space:]]*#.*\)\{0,1\}$/\1/p')
[[ "$command" == scripts/run ]] || { echo "FAIL: no scripts/run line in the README's start section" >&2; exit 1; }
grep -q '`build/tspr` after `scripts/run`' "$source_dir/README.md" ||
    { echo "FAIL: the README no longer promises build/tspr after scripts/run; update this test" >&2; exit 1; }

tree=$scratch/tree
fresh_tree "$source_dir" "$tree"
echo "running, from a fresh copy in $tree: $command --version"
# The README's words name the build folder; a folder chosen by the caller's
# environment would not be the one it names.
if ! (cd "$tree" && env -u TESSARIN_BUILD_DIR -u DISPLAY -u WAYLAND_DISPLAY \
    bash -euo pipefail -c "$command --version") >"$scratch/run.log" 2>&1; then
    tail -n 40 "$scratch/run.log" >&2
    echo "FAIL: the README's start command stopped" >&2
    exit 1
fi
# The build's progress comes first; the program's answer is the last line.
version=$(tail -n 1 "$scratch/run.log")
[[ "$version" == "Tessarin "* ]] || { echo "FAIL: scripts/run --version ended with \"$version\"" >&2; exit 1; }

[[ -x "$tree/build/tspr" ]] || { echo "FAIL: no build/tspr after scripts/run" >&2; exit 1; }
"$source_dir/tests/install/check-readme-tspr.sh" "$tree/build"
echo "scripts/run built tessarin and build/tspr, and the README's tspr examples ran from it"
