#!/bin/sh
# Runs the player program the way a user does: headless with generated data, without data, with broken data.
#   PlayerProgramTest.sh <player> <datagen> <work folder>
set -u
player=$1
datagen=$2
work=$3
rm -rf "$work" && mkdir -p "$work/good" "$work/empty/Data" "$work/corrupt/Data" "$work/home"
fail() { echo "FAIL: $*"; cat "$work/out" 2>/dev/null; exit 1; }

"$datagen" "$work/good/Data" >/dev/null || fail "datagen"

# The usage names every option a user needs, and starts nothing.
"$player" --help --verbose >"$work/out" 2>&1 || fail "--help ended with status $?"
for option in --bundle --headless --frames --capture --device --input --verbose; do
    grep -q -- "$option" "$work/out" || fail "--help does not name $option"
done
# It names the one clock the frame counts share.
grep -q "all count one clock" "$work/out" || fail "--help does not say which clock the frames count"
grep -q "Initialize engine" "$work/out" && fail "--help started the engine"
# A mistyped option is refused by name, before anything starts.
for bad in --frmes=3 --headles --bundel=x -x; do
    "$player" $bad --verbose --headless --home="$work/home" --bundle="$work/good" --frames 1 >"$work/out" 2>&1
    status=$?
    [ $status -ne 0 ] || fail "the unknown option $bad was accepted"
    grep -q "player: unknown option '$bad'" "$work/out" || fail "no message naming the unknown option $bad"
    grep -q "Initialize engine" "$work/out" && fail "the engine started despite $bad"
done
# An input file or home folder the run cannot use ends it with the reason, as a bad option does, before the game
# starts: a missing file, a folder, a file past the 64 MiB bound (sparse: it takes no room) and a home folder that
# cannot be created under a plain file; so do a fault name that is none and a capture, capture folder or sound file
# that cannot be written (under the plain file).
truncate -s 65M "$work/big.jsonl" && : >"$work/plain"
for bad in "--input=$work/missing.jsonl|cannot be read" "--input=$work|is a folder" \
    "--input=$work/big.jsonl|is larger than 67108864 bytes" "--home=$work/plain/home|cannot be created" \
    "--faults=nosuch|unknown fault 'nosuch'" "--capture=$work/plain/last.png|--capture: .* cannot be written" \
    "--audio-wav=$work/plain/run.wav|--audio-wav: .* cannot be written" \
    "--capture-dir=$work/plain/frames|--capture-dir: .* cannot be created"; do
    option=${bad%%|*}
    reason=${bad#*|}
    home="--home=$work/home"
    case $option in --home=*) home=$option ;; *) home="$home $option" ;; esac
    "$player" --headless $home --bundle="$work/good" --frames 2 >"$work/out" 2>&1
    status=$?
    [ $status -ne 0 ] || fail "$option was accepted"
    grep -q "player: .*$reason" "$work/out" || fail "no message that $option $reason"
    grep -q "DemoMover" "$work/out" && fail "the game started despite $option"
done
rm -f "$work/big.jsonl"
# Good runs capture their last frame; with one frame that first frame is not presented, so the next one is taken.
for frames in 4 1; do
    rm -f "$work/last.png"
    "$player" --headless --verbose --home="$work/home" --bundle="$work/good" --frames $frames --capture="$work/last.png" \
        >"$work/out" 2>&1
    status=$?
    [ $status -eq 0 ] || fail "a good run of $frames frames ended with status $status"
    grep -q "Initialize engine version: 4.6.5f1 (c2bb1d7d067c)" "$work/out" || fail "no version line ($frames frames)"
    grep -q -- "-> applicationWillTerminate()" "$work/out" || fail "no termination ($frames frames)"
    [ -s "$work/last.png" ] || fail "no captured frame ($frames frames)"
    head -c 8 "$work/last.png" | od -An -tx1 | grep -q "89 50 4e 47" || fail "the capture is not a PNG ($frames frames)"
    [ $frames -eq 4 ] || continue
    # The game code linked into the program runs from the data: the demo mover on "Title Root" (speed 0.25, from its
    # serialized field) starts, then moves once per frame.
    grep -q "DemoMover: Title Root starts with speed 0.25" "$work/out" || fail "the game's script did not start"
    grep -q "DemoMover: Title Root at (1, 1, 0) after 4 updates" "$work/out" || fail "the game's script did not move"
    # The script manager's start-up reports only missing classes that exist in the script API (at most the few being
    # added now), not every class of modules that are not built.
    missing=$(grep -c "Unable to find" "$work/out")
    [ "$missing" -le 7 ] || fail "$missing missing script classes reported"
    grep -q "already used" "$work/out" && fail "an object was loaded twice"
done

# A headless run without --frames ends at the end of its input: 600 clock frames (10 s) after its last event, its
# last frame captured. It once ran for ever, whatever its input.
printf '{"frame": 30, "type": "key", "key": "a", "down": true}\n{"frame": 60, "type": "key", "key": "a", "down": false}\n' \
    >"$work/end.jsonl"
rm -rf "$work/end-frames" "$work/end.png"
"$player" --headless --verbose --home="$work/home" --bundle="$work/good" --input="$work/end.jsonl" \
    --capture="$work/end.png" --capture-every=300 --capture-dir="$work/end-frames" >"$work/out" 2>&1 ||
    fail "the run to its input's end ended with status $?"
grep -q -- "-> applicationWillTerminate()" "$work/out" || fail "no termination at the input's end"
[ -s "$work/end.png" ] || fail "the input's end captured no frame"
{ [ -f "$work/end-frames/frame-000600.png" ] && [ ! -f "$work/end-frames/frame-000900.png" ]; } ||
    fail "the run did not end 600 frames after its input's last event: $(ls "$work/end-frames")"

# The demo game's housekeeping over enough frames for its six sweeps: a quality change re-requests the resolution
# through the screen manager; unloading unused assets keeps the credits while any script handle holds them and
# unloads them after the last; activating the risers wakes their behaviours in script execution order (-100 before 0,
# although the -100 one has the lower instance ID).
"$player" --headless --home="$work/home" --bundle="$work/good" --frames 60 >"$work/out" 2>&1 ||
    fail "the housekeeping run failed"
# A plain run (no --verbose) prints the engine's console lines as a verbose one does: the version line, the device
# facts and their extension list, the unload statistics. The missing default sprite material is no error.
for detail in "Initialize engine version: " "Renderer: " "Vendor: " "GL_EXT_" "Unloading "; do
    grep -q -F -- "$detail" "$work/out" || fail "a plain run does not print \"$detail\""
done
grep -q -F "Sprites-Default.mat" "$work/out" && fail "a plain run reports the default sprite material"
expect() { grep -q -- "$1" "$work/out" || fail "missing: $1"; }
expect "DemoHousekeeper: quality 4, resolution re-requested"
# A level with bodies simulates: the box loaded with its rigid body falls onto the floor, the collision reaches its
# script as a Collision, and the body's mass comes back through the script API.
expect "DemoFaller: Falling Box starts at height 1.5 with mass 2.0"
expect "DemoFaller: Falling Box hit Floor"
expect "DemoFaller: Falling Box rests on the floor"
expect "DemoHousekeeper: credits loaded"
for holder in "a coroutine local" "a static" "a list" "a delegate"; do
    expect "DemoHousekeeper: held by $holder, credits loaded"
done
expect "DemoHousekeeper: no longer held, credits unloaded"
expect "DemoHousekeeper: activating the risers"
risers=$(sed -n '/DemoHousekeeper: activating the risers/,$p' "$work/out" | grep -E "^Demo(Early|Late)Riser: awake" | head -2 |
    tr '\n' ' ')
[ "$risers" = "DemoEarlyRiser: awake DemoLateRiser: awake " ] || fail "the risers woke as: $risers"

# A bundle named relative to the working folder, as the run script names it.
(cd "$work" && "$player" --headless --home="$work/home" --bundle=good --frames 2 >"$work/out" 2>&1) ||
    fail "a run with a relative bundle path failed"
grep -q "DemoMover: Title Root starts" "$work/out" || fail "the relative bundle's data was not loaded"

"$player" --headless --home="$work/home" --bundle="$work/empty" --frames 2 >"$work/out" 2>&1
status=$?
[ $status -eq 1 ] || fail "a run without mainData ended with status $status"
grep -q "No mainData file was found, quitting player!" "$work/out" || fail "no missing-data message"
grep -q "engine intialization failed" "$work/out" || fail "no start-up failure line"

# With the Metal framework present the game runs on the Metal device (which records and draws no pixels).
"$player" --headless --metal --home="$work/home" --bundle="$work/good" --frames 4 >"$work/out" 2>&1 ||
    fail "the Metal run ended with status $?"
grep -q "Initializing Metal device caps" "$work/out" || fail "Metal was not selected with --metal"
grep -q "DemoMover: Title Root at (1, 1, 0) after 4 updates" "$work/out" || fail "the game did not run on Metal"

printf 'not a data file at all, just text that is long enough for a header' >"$work/corrupt/Data/mainData"
"$player" --headless --home="$work/home" --bundle="$work/corrupt" --frames 2 >"$work/out" 2>&1
status=$?
[ $status -eq 1 ] || fail "a run with a corrupt mainData ended with status $status"
grep -q "PlayerInitEngineNoGraphics settings: Could..... not preload global game manager #0   i=0" "$work/out" ||
    fail "no preload message"

"$player" --headless --home="$work/home" --bundle="$work/good" --frames 0 >"$work/out" 2>&1
[ $? -ne 0 ] || fail "a frame count of 0 was accepted"
echo "player program: all runs behaved"
