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

# Prints the reply of a call on the session bus; a call not answered in 2 s prints nothing.
bus_call() {
    dbus-send --session --print-reply --reply-timeout=2000 "$@" 2>/dev/null
}
ready=no
give_up_at=$(($(date +%s) + 20))
while [ "$(date +%s)" -lt $give_up_at ]; do
    if bus_call --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
           string:org.freedesktop.secrets | grep -q "boolean true" &&
       bus_call --dest=org.freedesktop.secrets /org/freedesktop/secrets/collection/login \
           org.freedesktop.DBus.Properties.Get string:org.freedesktop.Secret.Collection string:Locked |
           grep -q "boolean false"; then
        ready=yes
        break
    fi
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
