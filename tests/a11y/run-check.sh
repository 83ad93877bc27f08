#!/bin/sh
# Runs the accessibility check on a display and a private session bus, where
# the accessibility bus and its registry start on demand.
# Usage: run-check.sh TESSARIN_BINARY
here=$(cd "$(dirname "$0")" && pwd)
# NO_AT_BRIDGE would keep GTK off the bus.
unset NO_AT_BRIDGE
# Debian's interpreter: it is the one that has the GObject bindings.
exec "$here/../with-display.sh" dbus-run-session -- /usr/bin/python3 "$here/check_accessibility.py" "$@"
