# Prints the first ```sh block after the README heading given, so the tests
# run the commands a reader copies, and break when the README drifts.
# Usage: readme_block <README.md> <heading line>
readme_block() {
    awk -v heading="$2" '
        $0 == heading { inside = 1; next }
        inside && /^## / { exit }
        inside && /^```sh$/ { block = 1; next }
        block && /^```$/ { exit }
        block { print }
    ' "$1"
}
