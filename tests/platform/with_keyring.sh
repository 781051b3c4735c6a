#!/bin/sh
# Runs a program with an unlocked GNOME keyring in the current D-Bus session.
set -e
export HOME="$(mktemp -d)"
eval "$(printf 'test-pass\n' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
"$@"
status=$?
rm -rf "$HOME"
exit $status
