#!/bin/sh
# The debug settings scene, headless on the built world against the asset server and the test game server on
# loopback, driven only by the taps of one input file. With the boot's debug entry switched on (the stored switch
# "debug_entry") the boot scene shows its debug menu; "DebugSetting" loads the settings scene: the chase debug page's
# "PLAYER INVINCIBLE" and "SHORT CHASE", the top menu's server grid ("STG") and the game-server grid's "LOC" (refused
# by the store: the grid keeps showing "PRO"), the other settings page's "FPS INDICATE", the item page's kor grant
# pressed twice, the quality levels' and the render settings' dump pages (each closed by the next press), then
# "EXIT" back to the boot scene's debug menu, whose "QRT_Title" opens the server window (a GUI window titled "SELECT
# SERVER") that a touch outside it closes for the top menu again, and through "Startup" to the older home, whose status
# panel shows the 20,000 kor (the network is off: no request on this road). The player's stored preferences after the
# run hold exactly the switches tapped; frames of the pages against reference pictures.
#   DebugSettingTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set DEBUG_SETTING_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at
#   them).
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
framecheck=$5
content=$6
work=$7
here=$(cd "$(dirname "$0")" && pwd)
scenario="content"
fail_logs="$work/run.out $work/game.log"
. "$here/../../support/WorldRun.sh"

build_world "$builder" "$content"
home="$work/home"
shots="$work/shots"
mkdir -p "$home" "$shots"

# Points of the landscape screen (the GUI draws in the centred 853 x 640 design space, 141.5 pixels in).
{
    tap 90 191 32                   # the debug menu's "DebugSetting"
    capture 200 top
    tap 230 346 295                 # "ChaseDebug"
    tap 330 175 38                  # "PLAYER INVINCIBLE"
    tap 380 287 92                  # "SHORT CHASE"
    capture 440 chase
    tap 460 94 21                   # "TopMenu"
    tap 520 333 171                 # the server grid's "STG"
    tap 570 308 204                 # the game-server grid's "LOC"
    capture 640 servers
    tap 660 346 253                 # "Other"
    tap 720 175 12                  # "FPS INDICATE"
    capture 780 other
    tap 800 94 21                   # "TopMenu"
    tap 860 254 187                 # "Item" (its page on the left layout)
    capture 920 item
    tap 940 284 32                  # "所持金+10000", twice
    tap 980 284 32
    tap 1020 64 16                  # "戻る"
    tap 1040 172 103                # "Quality Settings"
    capture 1070 quality
    tap 1090 100 250                # any press closes a snapshot page (an empty spot of the menu)
    tap 1120 172 187                # "Render Settings"
    capture 1150 render
    tap 1170 100 250
    tap 1200 100 52                 # "EXIT"
    capture 1300 entry
    tap 1310 111 32                 # the debug menu's "QRT_Title": the server window
    capture 1330 server-window
    tap 1335 30 300                 # a touch outside the window: the top menu again
    capture 1345 entry-again
    tap 1350 271 32                 # the debug menu's "Startup"
    tap 1950 284 160                # the start-up title
    capture 2250 home
} >"$work/input.jsonl"

start_world_servers "$home"
sed 's/"ket6": 0/"ket6": 1, "debug_entry": 1/' "$home/servers.json" >"$home/servers.tmp" &&
    mv "$home/servers.tmp" "$home/servers.json"

scenario="debug settings"
"$player" --headless --home="$home" --bundle="$bundle" --frames 2300 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | uniq | tr '\n' ' ')
[ "$scenes" = "DebugSetting 00Entry Startup StartupTitle HomeTop " ] || fail "the scenes: $scenes"
[ "$(grep -c '^mbEntryMain: debug entry$' "$work/run.out")" = 2 ] || fail "the debug entry was not shown twice"
for text in "no prefab" "ASSERT:no" "Exception" "missing text key"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done

# The stored switches: the four tapped (the server as its index, STG 9) besides the ones the run started with.
prefs="$home/Library/Preferences/com.tavro.player.json"
stored=$(grep -o '"key[0-9]*": {"type": "[a-z]*", "value": "[^"]*"}' "$prefs" |
    sed 's/"\(key[0-9]*\)": {"type": "[a-z]*", "value": "\([^"]*\)"}/\1=\2/' | sort | tr '\n' ' ')
[ "$stored" = "key13=0 key14=0 key16=9 key26=1 key3=1 key7=1 key9=0 " ] || fail "the stored switches: $stored"

# The network is off: no request.
[ -s "$work/game.log" ] && fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"

# The item page's kor (twice 10,000) reaches the older home's status panel through the local model.
for shot in top chase servers other item quality render home server-window; do
    reference="$here/reference/debug-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${DEBUG_SETTING_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done
"$framecheck" "$shots/entry.png" "$here/reference/old-entry.png" || fail "the frame entry"
"$framecheck" "$shots/entry-again.png" "$here/reference/old-entry.png" || fail "the frame entry-again"

echo "debug settings: the tapped switches stored, the refused game server not shown, EXIT back to the debug entry"
