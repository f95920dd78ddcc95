#!/bin/sh
# The duel on the built world, headless: the game's content with a first level that starts the fixture's boss
# mission (mbDuelFlowDriver: "/start_mission" to the test game server, the mission flow's hand-over, the chase's and
# the duel's bundles from the asset server, all on loopback), its start demo in "Duel", the chase from its mission
# start, the special attack the driver makes in the race, the attack's duel with its prompts, the clear and the
# result view and the roulette (and a run with every prompt missed, and one with the boss's guarded attack, a lost
# duel and the lose view's continue; one short of gems through the gem shop to giving up; one in a running raid
# through the rescue to the continue).
# What happens is read from the driver's lines in the engine log, the servers' request logs and four captured frames
# held against reference pictures.
#   DuelFlowTest.sh <player> <contentbuilder> <assetserver> <gameserver> <chase_frame_check> <content> <work>
#                   <wav_tone_check>
# The player mixes its sound offline (--audio-wav); the situations' voices are looked for in that mix.
#   Set DUEL_FLOW_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
framecheck=$5
content=$6
work=$7
tonecheck=$8
here=$(cd "$(dirname "$0")" && pwd)
scenario="content"
fail_logs="$work/run.out $work/game.log"
. "$here/../../support/WorldRun.sh"

build_driver_world "$builder" "$content" DuelFlow '[{"class": "mbDuelFlowDriver", "fields": {"m_MissionName": "mission0005", "m_Bundles": ["Sound_Se", "Chase_Road", "Chase_m001", "Chase_Common", "ChaseDuel"]}}]'
: >"$work/input.jsonl"


# One run: NAME, scenario, frames.
run_duel() {
    name=$1
    home="$work/home-$name"
    shots="$work/shots-$name"
    rm -rf "$home" "$shots" && mkdir -p "$home" "$shots"
    start_world_servers "$home" ", \"duel_scenario\": \"$2\", \"duel_capture_dir\": \"$shots\""
    # The runs whose voices are looked for mix their sound offline (a mix of the whole run is some 28 MB).
    rm -f "$work/sound-$name.wav"
    audio=""
    case $name in win | guard) audio="--audio-wav=$work/sound-$name.wav" ;; esac
    "$player" --headless --home="$home" --bundle="$bundle" --frames "$3" --input="$work/input.jsonl" ${audio:+"$audio"} \
        >"$work/run.out" 2>&1
    status=$?
    sleep 0.3
    stop_servers
    cp "$work/run.out" "$work/run-$name.out"
    [ $status -eq 0 ] || fail "the player ended with status $status"
}
said() { sed -n 's/^mbDuelFlowDriver: \(.*\) at [0-9.]*$/\1/p' "$work/run.out"; }

# The bundle names the asset server served (its log names them by their manifest md5).
served_duel_bundles() {
    jq -r '.bundles[] | select(.md5 != null) | "\(.md5) \(.name)"' "$server/manifest.json" >"$work/md5.txt"
    sed -n 's/.*"name":"\([0-9a-f]*\)".*/\1/p' "$work/assets.jsonl" | sort -u | while read -r md5; do
        sed -n "s/^$md5 //p" "$work/md5.txt"
    done | grep '^Duel_' | sort
}
# What every run shows: the mission started with its start demo in "Duel", the chase from its mission start, the
# special attack's banner and duel, the duel's bundles exactly as the bundle lists name them (and the views' bundle the
# "Duel" scene's access table adds, loaded by the scene change), and no script exception.
common_checks() {
    said | grep -qx "mission 1901 started" || fail "the mission did not start: $(said | head -n 1)"
    said | grep -qx "first scene Duel" || fail "the start demo's scene: $(said | grep 'first scene')"
    said | grep -qx "duel 1 for 1" || fail "the start demo's duel: $(said | grep '^duel [0-9]')"
    [ "$(said | grep '^chase entry' | head -n 1)" = "chase entry 1" ] ||
        fail "the chase after the start demo: $(said | grep 'chase entry')"
    said | grep -qx "duel 2 for ${1:-2}" || fail "the special attack's duel: $(said | grep '^duel [0-9]')"
    # The special attack's banner (the boss's forms for its attack) with its band and both titles from the atlas.
    e=""
    [ "${1:-2}" = 3 ] && e="_e"
    said | grep -qx "banner band caption_peakburst_line$e titles caption_peakburst_text$e caption_peakburst_text$e width 400" ||
        fail "the banner: $(said | grep '^banner')"
    # The "Duel" scene's access table names the views' bundle; the scene change loaded it before the duel began.
    said | grep -qx "access table Duel Sound_Se Chase_road01 Chase_Road Chase_m001 Chase_Common Duel_Views ChaseDuel ChaseUI4c_Hud" ||
        fail "the access table: $(said | grep '^access table')"
    [ "$(said | sed -n '/^duel 2 for/{n;p;}')" = "views bundle loaded" ] ||
        fail "the views' bundle at the duel's start: $(said | grep '^views bundle' | tr '\n' ' ')"
    listed=$(said | sed -n 's/^duel bundle //p' | sort)
    [ -n "$listed" ] || fail "no duel bundle was listed"
    [ "$(served_duel_bundles | grep -vx Duel_Views)" = "$listed" ] ||
        fail "served duel bundles: $(served_duel_bundles | tr '\n' ' ') / listed: $(echo "$listed" | tr '\n' ' ')"
    served_duel_bundles | grep -qx Duel_Views || fail "the views' bundle was not served"
    grep -v '^SQLiteAsync : ' "$work/run.out" | grep -q "Exception" &&
        fail "a script exception: $(grep -v '^SQLiteAsync : ' "$work/run.out" | grep -m1 Exception)"
    return 0
}
frames_match() {
    for shot in $2; do
        [ -f "$shots/$shot.png" ] || fail "no frame $shot"
        if [ "${DUEL_FLOW_UPDATE:-0}" = 1 ]; then
            cp "$shots/$shot.png" "$here/reference/$1-$shot.png"
        fi
        "$framecheck" "$shots/$shot.png" "$here/reference/$1-$shot.png" || fail "the frame $shot"
    done
}

# The clip events and sound players the driver saw, up to the given camera clip: the rigs' pose holds and live rig,
# the camera clips, the booted sound players.
clip_story() { said | sed -n "/^camera $1\$/q; /^\(rigs\|camera\|sound players\) /p" | tr '\n' '|'; }
# Seconds from the first line matching $1 to the first after it matching $2 (the driver's times).
seconds_between() {
    sed -n 's/^mbDuelFlowDriver: \(.*\) at \([0-9.]*\)$/\2 \1/p' "$work/run.out" |
        awk -v a="$1" -v b="$2" '!t && $0 ~ a {t = $1; next} t && $0 ~ b {printf "%.2f", $1 - t; exit}'
}
heard() { "$tonecheck" "$work/sound-$1.wav" "$2" >/dev/null; }

scenario="win"
run_duel win win 4800
common_checks
# Tapped at 0.975 s and 0.2 s of their windows, the third missed: x1.70 with the coefficients 1.5 and 1.2.
[ "$(said | sed -n 's/^prompt \([0-9]\) \(.*\)$/\1 \2/p' | tr '\n' ' ')" = "1 Perfect 2 Good 3 Miss " ] ||
    fail "the prompts: $(said | grep '^prompt' | tr '\n' ' ')"
said | grep -qx "panel ×1.70" || fail "the panel: $(said | grep '^panel' | tr '\n' ' ')"
# 900 x 1.70 = 1530 of the boss's 1500, in the demo parameters' hits (the gauge drains hit by hit).
[ "$(said | sed -n 's/^boss damage //p' | tr '\n' ' ')" = "405 887 1530 " ] ||
    fail "the hits: $(said | grep '^boss damage' | tr '\n' ' ')"
# (Up to the roulette, whose own gauge changes the time scale again once its icons have loaded.)
[ "$(said | sed -n '/^roulette requested/q; s/^time scale //p' | tr '\n' ' ')" = "0.100 1.000 " ] ||
    fail "the finishing effect's time: $(said | grep '^time scale' | tr '\n' ' ')"
# MissionComplete (6), then its clear loop, MissionResult (7).
[ "$(said | sed -n 's/^result \([67]\)$/\1/p' | tr '\n' ' ')" = "6 7 " ] || fail "the outcome: $(said | grep '^result')"
# The result view: the growth panel taken at its tap marker; on the score panel a tap 0.5 s after the marker is not
# taken (the panel is still there for the next one), the tap at 1.1 s closes it; then the hand-over with its badge.
# (The reply's details hold only a chain count: the default layout 1A. The badge is the battle's clear rank, C.)
[ "$(said | grep -E '^(result growth|result score|hand-over badge)' | tr '\n' '|')" = "result growth|\
result growth tapped|result score ResultPanel1A(Clone)|result score tap at 0.5|result score tap at 1.1|\
result score closed after 2 taps|hand-over badge result_c(Clone)|" ] ||
    fail "the result view: $(said | grep -E '^(result [gs]|hand-over)' | tr '\n' '|')"
said | grep -qx "roulette requested 1" || fail "the roulette: $(said | grep roulette)"
# The roulette has the end reply's data (its hit pocket) and the hand-over object came along.
said | grep -q "^roulette data lottery 2 items [1-9]" || fail "the roulette's data: $(said | grep 'roulette data')"
said | grep -qx "hand-over kept" || fail "the hand-over into the roulette: $(said | grep 'hand-over')"
[ "$(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')" = "/start_mission /end_mission " ] ||
    fail "game server requests: $(tr '\n' ' ' <"$work/game.log")"
frames_match win "duel-intro duel-prompt duel-numbers duel-score"
# The start demo's enemy clip holds the main rig's pose from 1.2 s to 1.6 s (its events setAnimationKeepEnable TRUE,
# then FALSE); each camera clip boots the player's sound players of its label (the situations' sound prefabs), and
# the next clip ends them.
[ "$(clip_story mission_clear)" = "rigs MainCamera free live SubCamera free|camera mission_start_enemy|\
rigs MainCamera held live SubCamera free|rigs MainCamera free live SubCamera free|\
sound players booted mission_start_player|camera mission_start_player|sound players booted none|\
sound players booted duel_attack_KaeloL3|camera duel_attack_KaeloL3|sound players booted none|" ] ||
    fail "the clip events and sound players: $(clip_story mission_clear)"
held=$(seconds_between "camera mission_start_enemy" "MainCamera held")
freed=$(seconds_between "MainCamera held" "MainCamera free")
awk -v h="$held" -v f="$freed" 'BEGIN {exit !(h >= 1.15 && h <= 1.3 && f >= 0.33 && f <= 0.47)}' ||
    fail "the pose hold: from $held s for $freed s"
# Their "na_" voices from the timed lists (1610 Hz at the start demo, 1870 Hz in the attack) are on the offline output.
heard win 1610 || fail "the start demo's voice is not on the offline output"
heard win 1870 || fail "the attack's voice is not on the offline output"
# The attack's sound prefab plays its second voice (2130 Hz) from its own clip's event playSeByName("na_kaelo_cry").
heard win 2130 || fail "the attack's clip-event voice is not on the offline output"
# The stage's clip events. The level's "DuelStageLights" cue selects parameter set 1 of the sky, the road light and
# the model shine (after their pushes), saves the sun by turning it by set 1, then pops and resets.
[ "$(said | grep '^stage lights' | sed -n 1,8p | tr '\n' '|')" = "stage lights \
celestial -1 unsaved road -1 none model -1 none directional unsaved|stage lights \
celestial 1 saved road -1 pushed model -1 pushed directional unsaved|stage lights \
celestial 1 saved road 1 pushed model 1 pushed directional unsaved|stage lights \
celestial 1 saved road 1 pushed model 1 pushed directional saved|stage lights \
celestial -1 saved road 1 pushed model 1 pushed directional saved|stage lights \
celestial -1 saved road -1 pushed model -1 pushed directional saved|stage lights \
celestial -1 saved road -1 none model -1 pushed directional saved|stage lights \
celestial -1 saved road -1 none model -1 none directional saved|" ] ||
    fail "the stage lights' events: $(said | grep '^stage lights' | tr '\n' '|')"
# The attack's effect demo: its clip shows entry 0 (whose own clip spawns one piece), plays "menu_decide" (id 1),
# sets a random range of 1 and plays id 3 ("menu_select"), swaps the cue's material; the entry hides after 1.2 s.
d="effect demos duel_attack_KaeloL3"
[ "$(said | grep '^effect demos' | sed -n '/ shown /,/ hidden /p' | tr '\n' '|')" = "\
$d shown pieces 0 count 0 material Cue|$d shown pieces 1 count 0 sound menu_decide material Cue|\
$d shown pieces 1 count 1 sound menu_decide material Cue|$d shown pieces 1 count 1 sound menu_select material Cue|\
$d shown pieces 1 count 1 sound menu_select material CueLit|$d hidden pieces 1 count 1 sound menu_select material CueLit|" ] ||
    fail "the effect demo's events: $(said | grep '^effect demos' | tr '\n' '|')"
hidden=$(seconds_between "$d shown" "$d hidden")
awk -v h="$hidden" 'BEGIN {exit !(h >= 1.15 && h <= 1.25)}' || fail "the demo entry was shown for $hidden s"
# The attack's sound prefab starts its own 2 s source by its clip's name and stops it 0.5 s later (2390 Hz).
hum=$(seconds_between "sound sources se_duel_engine_hum playing" "sound sources se_duel_engine_hum still")
awk -v h="$hum" 'BEGIN {exit !(h >= 0.4 && h <= 0.6)}' || fail "the sound prefab's own source ran for '$hum' s"
heard win 2390 || fail "the sound prefab's own source is not on the offline output"

scenario="miss"
run_duel miss miss 4800
common_checks
# Every prompt missed: x1.00, 900 of 1500, the boss survives and the chase goes on with the entry it had.
[ "$(said | sed -n 's/^prompt \([0-9]\) \(.*\)$/\1 \2/p' | tr '\n' ' ')" = "1 Miss 2 Miss 3 Miss " ] ||
    fail "the prompts: $(said | grep '^prompt' | tr '\n' ' ')"
said | grep -q "^panel ×1.70" && fail "the panel rose without taps"
# The attack's duel settles as Continue (4); the chase then runs on (to whatever ends it later in the run).
[ "$(said | sed -n '/^duel 2 for 2$/,/^duel 3 /s/^result \([0-9]\)$/\1/p' | tr '\n' ' ')" = "0 4 " ] ||
    fail "the outcome: $(said | grep '^result' | tr '\n' ' ')"
[ "$(said | grep '^chase entry' | sed -n 2p)" = "chase entry 2" ] || fail "back to the chase: $(said | grep 'chase entry')"
said | grep -q "^roulette" && fail "the roulette after a surviving boss"
[ "$(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')" = "/start_mission " ] ||
    fail "game server requests: $(tr '\n' ' ' <"$work/game.log")"

scenario="guard"
run_duel guard guard 4800
common_checks 3
# The boss's attack: the guard prompt slows the game to 0.125 and lets it go at the tap (0.8 s of its clock); both
# hits land in the 2 s hold at x0.7 (750 each of 1500): 1050 of the player's 1000.
[ "$(said | sed -n '/^duel 2 for 3$/,/^duel 3 /s/^time scale //p' | tr '\n' ' ')" = "0.125 1.000 " ] ||
    fail "the guard's time: $(said | grep '^time scale' | tr '\n' ' ')"
said | grep -qx "guard Perfect" || fail "the guard: $(said | grep '^guard')"
# The boss's caption: its title and the elements of the stage's special attack (fire, freeze, physical).
said | grep -qx "caption Iron Tide elements 1 3 10 icons 3" || fail "the boss's caption: $(said | grep '^caption')"
[ "$(said | sed -n '/^duel 2 for 3$/,/^duel 3 /s/^player damage //p' | tr '\n' ' ')" = "525 1050 " ] ||
    fail "the guarded hits: $(said | grep '^player damage' | tr '\n' ' ')"
# Lost (2), the lose loop (3); the game's lose view: a touch on its title, the continue offer, its continue button
# with exactly the price in gems; the gem request, then the chase at Continue_HP0.
[ "$(said | sed -n '/^duel 2 for 3$/,/^duel 3 /s/^result \([0-9]\)$/\1/p' | tr '\n' ' ')" = "0 2 3 " ] ||
    fail "the outcome: $(said | grep '^result' | tr '\n' ' ')"
[ "$(said | sed -n '/^duel 2 for 3$/,/^duel 3 /s/^\(lose .*\)$/\1/p' | tr '\n' '|')" = \
  "lose view|lose continue offer|lose continue tapped with 128 gems of 128|" ] ||
    fail "the lose view: $(said | grep '^lose' | tr '\n' '|')"
[ "$(said | grep '^chase entry' | sed -n 2p)" = "chase entry 4" ] || fail "the continue: $(said | grep 'chase entry')"
[ "$(cut -d' ' -f1 "$work/game.log" | head -n 2 | tr '\n' ' ')" = "/start_mission /use_crystal " ] ||
    fail "game server requests: $(tr '\n' ' ' <"$work/game.log")"
# The continue restored the player's hit points for the chase: it is not lost again at once (the driver does not
# steer, so the chase's own hits may end it much later).
back=$(sed -n 's/^mbDuelFlowDriver: chase entry 4 at \([0-9.]*\)$/\1/p' "$work/run.out" | head -n 1)
again=$(sed -n 's/^mbDuelFlowDriver: duel 3 for [0-9]* at \([0-9.]*\)$/\1/p' "$work/run.out" | head -n 1)
[ -n "$again" ] && awk -v a="$back" -v b="$again" 'BEGIN { exit !(b - a < 10) }' &&
    fail "the chase was lost again $back s / $again s after the continue"
# The boss's attack clip hands the picture to the sub rig at 3.5 s (its event relieveCamera); the lose clip takes the
# main rig back. The player's attack never played, so neither did its voice.
[ "$(said | sed -n '/^camera duel_attack_HaldorSoldier$/,/^camera duel_lose$/p' | grep -E '^(rigs|camera) ' | tr '\n' '|')" = \
  "camera duel_attack_HaldorSoldier|rigs MainCamera free SubCamera free live|rigs MainCamera free live SubCamera free|camera duel_lose|" ] ||
    fail "the boss's camera hand-over: $(said | grep -E '^(rigs|camera) ' | tr '\n' '|')"
relieved=$(seconds_between "camera duel_attack_HaldorSoldier" "SubCamera free live")
awk -v r="$relieved" 'BEGIN {exit !(r >= 3.45 && r <= 3.6)}' || fail "the hand-over after $relieved s"
heard guard 1610 || fail "the start demo's voice is not on the guard run's output"
heard guard 1870 && fail "the attack's voice in a duel without the player's attack"
heard guard 2130 && fail "the attack's clip-event voice in a duel without the player's attack"

scenario="shop"
run_duel shop shop 4800
common_checks 3
# One gem short: the continue opens the gem shop, its back button returns to the offer; giving up sends the
# retire request and the mission ends (no continue).
[ "$(said | sed -n '/^duel 2 for 3$/,$s/^\(lose .*\)$/\1/p' | tr '\n' '|')" = \
  "lose view|lose continue offer|lose continue tapped with 127 gems of 128|lose gem shop|lose continue offer again|\
lose give-up offer|" ] ||
    fail "the lose view: $(said | grep '^lose' | tr '\n' '|')"
[ "$(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')" = "/start_mission /retire_mission " ] ||
    fail "game server requests: $(tr '\n' ' ' <"$work/game.log")"
said | grep -q "^chase entry 4" && fail "a continue without its gems"

scenario="rescue"
run_duel rescue rescue 4800
common_checks 3
# A running raid offers the rescue first; sent, confirmed, then the continue with the price in gems.
[ "$(said | sed -n '/^duel 2 for 3$/,$s/^\(lose .*\)$/\1/p' | tr '\n' '|')" = \
  "lose view|lose rescue offer|lose rescue sent|lose continue offer|lose continue tapped with 128 gems of 128|" ] ||
    fail "the lose view: $(said | grep '^lose' | tr '\n' '|')"
[ "$(cut -d' ' -f1 "$work/game.log" | head -n 3 | tr '\n' ' ')" = "/start_mission /send_rescue /use_crystal " ] ||
    fail "game server requests: $(tr '\n' ' ' <"$work/game.log")"
[ "$(said | grep '^chase entry' | sed -n 2p)" = "chase entry 4" ] || fail "the continue: $(said | grep 'chase entry')"

echo "duel flow: the boss mission won, survived, continued after the boss's attack, given up past the gem shop and rescued in a raid"
