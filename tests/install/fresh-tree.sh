# Copies what a fresh clone of the source folder holds (the files git tracks,
# and new ones not yet committed nor ignored, as they are in the folder) into
# a folder of its own, so that a test runs the README's commands as written
# without the build folders and scratch files of this checkout. The times of
# the files are kept, so a build kept in the copy from an earlier run only
# rebuilds what changed.
# Usage: fresh_tree <source folder> <copy>
fresh_tree() {
    local source=$1 copy=$2
    mkdir -p "$copy"
    if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
        (cd "$source" && git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' f; do [[ -e "$f" || -L "$f" ]] && printf '%s\0' "$f"; done |
            tar --null -T - -cf -) | tar -xf - -C "$copy"
    else
        # A source archive, not a checkout: everything but build folders.
        (cd "$source" && tar --exclude='./build*' -cf - .) | tar -xf - -C "$copy"
    fi
}
