#!/bin/sh
# The pause of a chase after the tutorial's, headless through the run command on the programs this build made: road a
# (scripts/playthrough.sh) plays a new player through the tutorial (its chase, duel and roulette) to Harbour 3, the
# first boss mission; in Harbour 3's chase the back key opens the pause menu and resumes it, a click once the
# picture has lightened after the resume strikes, and the pause opened again retires through its menu's retire button and the
# question's decide button ("/retire_mission"); the same road played plainly prints none of the play-by-play that
# --verbose prints. Before, the panels of the tutorial's chase had gone with its scene
# and this pause only darkened the screen.
#   PauseAfterTutorialTest.sh <source folder> <build folder> <work folder>
set -u
src=$1
build=$2
work=$3
rm -rf "$work" && mkdir -p "$work/shots"

fail() {
    echo "FAIL: $*"
    sed -n '/level Chase loaded/,$p' "$work/run.out" | tail -n 40
    exit 1
}
key() { # FRAME NAME
    printf '{"frame": %d, "type": "key", "key": "%s", "down": true}\n' "$1" "$2"
    printf '{"frame": %d, "type": "key", "key": "%s", "down": false}\n' $(($1 + 2)) "$2"
}
touch_at() { # FRAME X Y FRAMES
    printf '{"frame": %d, "type": "touch", "phase": "began", "x": %d, "y": %d}\n' "$1" "$2" "$3"
    printf '{"frame": %d, "type": "touch", "phase": "ended", "x": %d, "y": %d}\n' $(($1 + $4)) "$2" "$3"
}
# Road a to the first frames of Harbour 3's chase (its race runs from frame 9318 on), without its pictures of the
# screens (nothing here looks at them; each is a frame drawn and written), then the pauses. The first
# pause waits until the rider, taken right by the road's last round, has come back to the middle lane (about 9350):
# a lane change under way when the menu opens goes on after the resume, ahead of the click's strike.
{
    sh "$src/scripts/playthrough.sh" --shots="$work/shots" a | grep -v -e '^#' -e '"type": "capture"' |
        awk -F'"frame": ' '{ split($2, f, ","); if (f[1] + 0 <= 9326) print }'
    key 9360 escape
    printf '{"frame": 9390, "type": "capture", "path": "%s/pause.png"}\n' "$work"
    key 9400 escape
    touch_at 9420 200 200 4 # a quick click beside the rider, once the picture has lightened
    key 9480 escape
    touch_at 9520 496 25 2 # the menu's retire button (at the top right, over the limit button)
    touch_at 9580 344 205 2 # the question's decide button
} >"$work/input.jsonl"
# Without the suite's play-by-play switch: --verbose prints it (the strikes this test reads), a plain run does not.
run() { # OUTPUT [PLAYER ARGUMENTS]
    out=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u TAVRO_INPUT -u TAVRO_PLAY_TRACE TAVRO_PREBUILT=1 TAVRO_BUILD_DIR="$build" \
        TAVRO_WORLD_DIR="$work/world" TAVRO_CAPTURE="$work/frame.png" \
        "$src/scripts/run-world.sh" --input="$work/input.jsonl" --frames 9760 "$@" >"$out" 2>&1 ||
        fail "run-world.sh $* ended with status $?"
}
run "$work/run.out" --verbose
[ "$(grep -c '^mbGameManager: level Chase loaded' "$work/run.out")" -ge 2 ] || fail "Harbour 3's chase was not reached"
pauses=$(sed -n 's/^cPauseManager: //p' "$work/run.out" | tr '\n' '|')
[ "$pauses" = "pause menu opened by the back key|resumed by the back key|pause menu opened by the back key|\
pause menu's retire|retire question answered yes|" ] || fail "the pause: $pauses"
first=$(sed -n '/^cPauseManager: resumed by the back key/,$p' "$work/run.out" | grep -m1 '^cChasePlayer: ')
[ "$first" = "cChasePlayer: sword attack left" ] || fail "the click right after the resume: $first"
grep -q '^/retire_mission http=200 result=0' "$work/world/logs/gameserver.log" ||
    fail "no retire: $(tr '\n' ' ' <"$work/world/logs/gameserver.log")"
[ -s "$work/pause.png" ] || fail "no picture of the pause menu"

# A plain run of the same road is quiet: the screens, the pause and what the game says it does, no play-by-play (no
# strike, lane, jump, shot, hit or boss action line, no duel tap, no mission bundles); the bloom state is a warning
# and shows in both.
run "$work/plain.out"
grep -q '^mbGameManager: level Chase loaded' "$work/plain.out" || fail "the plain run did not reach the chase"
grep -q '^cPauseManager: pause menu opened' "$work/plain.out" || fail "the plain run does not tell the pause"
noisy=$(grep -E '^(cChasePlayer|cChaseEnemy|mbQteGuard|cQuickTimeActionTap): |^cBossBehaviour: hit by|^cChaseEscort00[12]: |^cMakeMap: (shot|boss action|boss hp|tunnel|limit level|enemy)|^cMissionStartBridge: (mission .* brings|duel bundles)' \
    "$work/plain.out" | sort | uniq -c | sort -rn | head -5)
[ -z "$noisy" ] || fail "a plain run printed the play-by-play: $noisy"
grep -q 'FastBloom is' "$work/plain.out" || fail "the plain run does not tell the bloom state"
for line in 'cChasePlayer: sword attack' 'cMakeMap: shot' 'cMakeMap: boss action' 'FastBloom is'; do
    grep -q "$line" "$work/run.out" || fail "--verbose did not print \"$line\""
done
echo "the pause after the tutorial: its menu resumes and retires, a click right after the resume strikes"
