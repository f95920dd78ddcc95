#!/bin/sh
# The title's name field with a desktop keyboard, headless on the built world against the servers on loopback, by
# one input file: the title's tap, the field's tap, a name typed (its "a" as a key too, which is also the menus' back
# key); the field shows its caret while it has the focus; Return (the key) ends the editing as the keyboard's done
# would and presses Decide (a letter typed after it reaches no field): the name stays on one line, the tutorial
# question comes up and the character is created; Ctrl+Q then quits (status 0, no later frame).
#   NameFieldKeysTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set NAME_FIELD_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
framecheck=$5
content=$6
work=$7
here=$(cd "$(dirname "$0")" && pwd)
scenario="name field"
fail_logs="$work/run.out $work/game.log"
. "$here/../../support/WorldRun.sh"

build_world "$builder" "$content"
home="$work/home"
shots="$work/shots"
mkdir -p "$home" "$shots"
key() { printf '{"frame": %d, "type": "key", "key": "%s", "down": %s}\n' "$1" "$2" "$3"; }
{
    tap 420 284 160 # the title's tap layer
    tap 900 284 150 # the name field
    printf '{"frame": 930, "type": "text", "text": "Rider Q"}\n'
    # A letter as a desktop keyboard types it: its key and its text. "a" is also the menus' back key, which the
    # field's typing must not press.
    key 932 a true
    printf '{"frame": 932, "type": "text", "text": "a"}\n'
    key 933 a false
    capture 936 typing # within the caret's first half second
    key 940 return true
    key 941 return false
    capture 960 returned # Return pressed Decide: the tutorial question
    printf '{"frame": 970, "type": "text", "text": "Z"}\n'
    tap 1100 339 220 # the tutorial? no
    tap 1200 229 220 # skip it? yes: the character is created
    key 2000 "left ctrl" true
    key 2001 q true
    capture 2100 after-quit
} >"$work/input.jsonl"

start_world_servers "$home"
"$player" --headless --home="$home" --bundle="$bundle" --frames 2600 --input="$work/input.jsonl" >"$work/run.out" 2>&1
status=$?
sleep 0.3
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"
grep -q "text typed while no text input has the focus" "$work/run.out" ||
    fail "the letter after Return still reached a field"
cut -d' ' -f1 "$work/game.log" | grep -qx /create_character || fail "the name was not taken: $(tr '\n' ' ' <"$work/game.log")"
[ -f "$shots/after-quit.png" ] && fail "Ctrl+Q did not end the run"
for shot in typing returned; do
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${NAME_FIELD_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$here/reference/name-field-$shot.png"
    "$framecheck" "$shots/$shot.png" "$here/reference/name-field-$shot.png" || fail "the frame $shot"
done
# Return asked the tutorial question before any tap: the name was decided by the key.
[ "$(grep -c '^MessageBox: "" "Play the tutorial?"' "$work/run.out")" = 1 ] || fail "Return did not press Decide"
stop_servers
echo "name field: caret while typing, Return ends the editing and decides, the name is taken, Ctrl+Q quits"
