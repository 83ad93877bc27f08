#!/bin/sh
# Runs a GUI program on the current display, or on a private virtual one.
# On the virtual one, TESSARIN_XVFB_SCREEN gives its size (for example
# 1024x600x24, a netbook's) and TESSARIN_XVFB_FONT the desktop's font (for
# example "Sans 15"), so a run can stand where a small screen or a large
# font leaves the window little room.

# Whatever a test starts, its update check stays on this machine (port 1
# refuses at once), even where a test gives the program no settings file.
export TESSARIN_UPDATE_SERVER="${TESSARIN_UPDATE_SERVER:-127.0.0.1:1}"
if [ -n "$DISPLAY" ] && [ -z "$TESSARIN_FORCE_XVFB" ]; then
    exec "$@"
fi
# A private HOME with animations off: a theme that fades font weights would
# race the checks, and nothing of the user's desktop should leak in.
HOME=$(mktemp -d /tmp/tessarin-home-XXXXXX)
export HOME
mkdir -p "$HOME/.config/gtk-3.0"
printf '[Settings]\ngtk-enable-animations=0\n' > "$HOME/.config/gtk-3.0/settings.ini"
if [ -n "$TESSARIN_XVFB_FONT" ]; then
    printf 'gtk-font-name=%s\n' "$TESSARIN_XVFB_FONT" >> "$HOME/.config/gtk-3.0/settings.ini"
fi
xvfb-run -a -s "-screen 0 ${TESSARIN_XVFB_SCREEN:-1280x1024x24} -nolisten tcp -noreset" "$@"
status=$?
rm -rf "$HOME"
exit $status
