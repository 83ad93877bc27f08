#!/usr/bin/env bash
# Runs each tspr example line of the README from a copy of a build folder,
# as a reader would right after building. The files the README leaves to
# the reader get small stand-ins from the test data.
# Usage: check-readme-tspr.sh <build folder>
set -euo pipefail

build=$(cd "${1:?usage: check-readme-tspr.sh <build folder>}" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
. "$source_dir/tests/install/readme-block.sh"

mapfile -t lines < <(readme_block "$source_dir/README.md" "## tspr: profiles on the command line" | grep -v '^[[:space:]]*$')
((${#lines[@]})) || { echo "FAIL: no sh block in the README's tspr section" >&2; exit 1; }

work=$(mktemp -d /tmp/tessarin-readme-tspr-XXXXXX)
trap 'rm -rf "$work"' EXIT
# The build folder's layout, copied so that the import lines write nowhere real.
cp "$build/tspr" "$work/tspr"
cp -r "$build/profiles" "$work/profiles"
printf 'HardFault: CFSR=0x00020000\nHardFault: CFSR=0x00000001\n' >"$work/fault.log"
cat >"$work/STM32F4.svd" <<'SVD'
<?xml version="1.0" encoding="utf-8"?>
<device schemaVersion="1.3">
  <name>STANDIN</name>
  <width>32</width>
  <size>32</size>
  <peripherals>
    <peripheral>
      <name>USART1</name>
      <baseAddress>0x40011000</baseAddress>
      <registers>
        <register>
          <name>CR1</name>
          <addressOffset>0xC</addressOffset>
          <fields>
            <field><name>UE</name><bitOffset>13</bitOffset><bitWidth>1</bitWidth></field>
            <field><name>TE</name><bitOffset>3</bitOffset><bitWidth>1</bitWidth></field>
            <field><name>RE</name><bitOffset>2</bitOffset><bitWidth>1</bitWidth></field>
          </fields>
        </register>
      </registers>
    </peripheral>
  </peripherals>
</device>
SVD
cat >"$work/uart_regs.h" <<'HEADER'
#define UART_CTRL_TXEN_Pos 0u
#define UART_CTRL_TXEN_Msk (1u << UART_CTRL_TXEN_Pos)
#define UART_CTRL_RXEN_Pos 1u
#define UART_CTRL_RXEN_Msk (1u << UART_CTRL_RXEN_Pos)
#define UART_STATUS_BUSY (1u << 4)
HEADER

failures=0
for line in "${lines[@]}"; do
    status=0
    output=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY bash -o pipefail -c "$line" 2>&1) || status=$?
    # diff, as diff(1), answers 1 for "they differ".
    if [[ "$line" == ./tspr\ diff\ * ]] && ((status == 1)); then status=0; fi
    if ((status != 0)); then
        echo "FAIL: $line" >&2
        printf '%s\n' "$output" >&2
        failures=$((failures + 1))
    elif [[ "$line" =~ tspr\ import\ .*\ -o\ ([^ ]+) ]] &&
        ! find "$work/${BASH_REMATCH[1]}" -name '*.tspr' 2>/dev/null | grep -q .; then
        echo "FAIL: wrote no profile into ${BASH_REMATCH[1]}: $line" >&2
        failures=$((failures + 1))
    fi
done
if ((failures)); then
    echo "$failures of ${#lines[@]} README tspr example(s) failed" >&2
    exit 1
fi
echo "all ${#lines[@]} README tspr examples ran from the build folder"
