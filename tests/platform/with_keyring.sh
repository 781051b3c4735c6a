#!/bin/sh
# Runs a program with an unlocked GNOME keyring in the current D-Bus session.
set -e
export HOME="$(mktemp -d)"
eval "$(printf 'test-pass\n' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL

# The daemon may claim the secret service's name on the bus only after it has
# printed its environment. A client that asks before then makes the bus start a
# second daemon of its own, whose keyring is locked and has no login collection.
# So wait until the name has an owner (asking that starts nothing) and the
# unlocked login collection answers.
bus_call() {
    dbus-send --session --print-reply "$@" >/dev/null 2>&1
}
ready=no
tries=0
while [ $tries -lt 200 ]; do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
           org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true" &&
       bus_call --dest=org.freedesktop.secrets /org/freedesktop/secrets/collection/login \
           org.freedesktop.DBus.Properties.Get string:org.freedesktop.Secret.Collection string:Locked; then
        ready=yes
        break
    fi
    tries=$((tries + 1))
    sleep 0.1
done
if [ $ready != yes ]; then
    echo "the keyring daemon did not offer its login collection within 20 s" >&2
    rm -rf "$HOME"
    exit 1
fi

status=0
"$@" || status=$?
rm -rf "$HOME"
exit $status
