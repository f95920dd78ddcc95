#!/bin/sh
# The older mission select ("MissionSelect") on the game's own 2D layer, headless on the built world against the
# asset server and the test game server on loopback, driven only by the taps of one input file. As in the older
# home's run, a developer has the boot's debug entry on and the network off: "Startup", the start-up title's tap,
# the older home, and the area menu bar's mission button changes to "MissionSelect", which loads its own bundle of
# atlases and slides its "MISSION SELECT" banner in over the common furniture (menu bar with the mission caption,
# message line, status panel), with the categories' list sliding in (versus, challenge, normal); a tap on the
# normal category opens its theme list (the back bar opens), a theme its mission list, a mission its start panel
# over the darkened list (mission panel, boss status, start button), and the back bar goes back to the list; a drag
# scrolls the theme's five missions (clipped to a window of four, its scroll bar beside) without a tap, the fifth
# opens its start panel and the list comes back scrolled; the back bar goes back step by step (the list, the themes)
# to the categories; the same road again and the start button fades out and
# loads the mission's chase from its bundle, which runs to its duel; the duel lost and the mission retired, the
# screen comes back on the list of the theme just played (the start panel has shown the "MISSION ORDER" window).
# Then, in the same session, "1-5" (the list's first: a theme's missions are listed last to first) is ridden to its
# goal line and won: the result and the reward roulette follow, whose end marks it cleared, and the screen
# comes back on the theme's list with the hint of the list's first mission cleared the first time; a tap closes it
# and the mission's panel shows its clear. Then "1-1", the fifth: its story chat, skipped, and its chase, won in time;
# back on the list no hint (the mission before it was open), its panel cleared too. Last "1-3", a boss mission: its
# boss's bundles load with it, and the player's special (three perfect prompts) takes its hit points down. The
# frames of each list against reference pictures; the engine log's scenes, the select's start-up lines and the taps'
# ids; the game server sees no call. (No run here clears a whole theme: see docs/modules/events.md.)
#   OldMissionSelectTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set OLD_SELECT_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at them).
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

{
    tap 90 271 32                   # the debug menu's "Startup"
    tap 700 284 160                 # the start-up title
    tap 1050 177 296                # the older home's mission button
    capture 1400 select
    tap 1450 400 185                # the "NORMAL" category
    capture 1550 chosen
    tap 1600 400 117                # the first theme (the only one open)
    capture 1700 missions
    tap 1750 395 220                # the mission "1-2", the fourth from the top: its start panel over the list
    capture 1900 start
    tap 1950 532 25                 # the back bar: the start panel goes, the list again
    capture 2050 resumed
    drag 2100 395 220 395 130       # up over the list, from the fourth: the list scrolls, no tap
    capture 2200 scrolled
    tap 2250 395 220                # "1-1", the fifth, in the window now: its start panel
    capture 2400 start5
    tap 2450 532 25                 # the back bar: the list again, still scrolled
    capture 2550 resumed5
    tap 2600 532 25                 # the back bar: the themes again
    capture 2700 themes
    tap 2750 532 25                 # the back bar: the categories again
    capture 2900 categories
    tap 2950 400 185                # NORMAL, the first theme, "1-2" again (a new list, at its top)
    tap 3100 400 117
    tap 3250 395 220
    tap 3400 130 200                # MISSION START: the mission's chase
    capture 3766 chase
    # The chase rides to its duel (about 90 s in), which is lost: on past the lose view, cancel the restart,
    # retire; the screen comes back on the list of the theme just played, and its back bar goes to the themes.
    tap 7966 284 299                # the lose view's "TAP TO GO ON"
    tap 8716 343 190                # the restart's Cancel
    tap 9816 223 200                # Retire
    capture 10866 returned
    tap 10916 532 25                # the back bar: the themes
    capture 11166 returned-themes
    # Then "1-5", the list's first, whose goal line the rider reaches untouched: the duel's win, the result's two
    # pages, the reward roulette (it stops by itself; decided, confirmed, its prizes closed) and back on the theme's
    # list, where the hint of the list's first mission cleared the first time waits (the list holds still); a tap
    # closes it and the mission's panel shows its clear.
    tap 11216 400 117               # the first theme
    tap 11516 395 118               # "1-5"
    tap 11666 130 200               # MISSION START
    capture 13816 won
    tap 13916 284 160               # the result: on to the ranks
    tap 14416 284 160               # on to the roulette
    tap 16016 477 275               # the roulette's decide
    tap 16176 412 230               # the confirmation's OK
    tap 17016 300 160               # the prizes closed: the older select, its hint a second later
    capture 18166 hint
    tap 18226 284 160               # the hint closed
    capture 18416 cleared
    # Then "1-1", the fifth: its story chat (skipped by its button while the backdrop slides in) leads into its
    # chase, whose goal line the rider reaches in time; back on the list no hint (the mission before it in the list
    # was open), and at the list's end its panel shows its clear.
    drag 18466 395 220 395 130      # the list to its end
    tap 18666 395 220               # "1-1"
    tap 18816 130 200               # MISSION START
    skip_chat 18946                 # the story chat's skip button
    tap 21366 284 160               # the result: on to the ranks
    tap 21866 284 160               # on to the roulette
    tap 23466 477 275               # decide
    tap 23626 412 230               # OK
    tap 24466 300 160               # the prizes closed: the older select
    drag 26516 395 220 395 130      # the list to its end
    capture 26666 cleared-end
    # Then "1-3", a boss mission: its boss comes with its own bundles, and once the limit gauge is full a touch on
    # the boss's gauge fires the player's special, whose three prompts are tapped in their perfect windows. The
    # touch is where a frame two clock frames before it draws the prompt (the boss just ahead of the rider, seen from
    # the chase camera's resting place).
    tap 26766 395 152               # "1-3"
    tap 26916 130 200               # MISSION START
    tap 28196 301 93                # the SPECIAL button on the boss's gauge, drawn over the boss
    tap 28279 284 160
    tap 28399 284 160
    tap 28519 284 160
    capture 28364 prompt
} >"$work/input.jsonl"

start_world_servers "$home"
sed 's/"ket6": 0/"ket6": 1, "debug_entry": 1/' "$home/servers.json" >"$home/servers.tmp" &&
    mv "$home/servers.tmp" "$home/servers.json"

scenario="older mission select"
"$player" --headless --home="$home" --bundle="$bundle" --frames 33456 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | uniq | tr '\n' ' ')
road="Startup StartupTitle HomeTop MissionSelect Chase Duel MissionSelect Chase Duel Roulette MissionSelect"
# 1-3's opening duel, its chase, the special's duel, the chase again and the boss's attack duel as the run ends.
case "$scenes" in "$road SimpleChat Chase Duel Roulette MissionSelect Duel Chase Duel Chase Duel "*) ;;
*) fail "the scenes: $scenes" ;; esac
# Back from the lost mission: the played theme's copies merged (nothing cleared), its list again. Back from the won
# "1-5": its copy alone cleared, the list again after hint 5 (the list's first mission cleared the first time). Back
# from "1-1": its copy cleared beside "1-5"'s (the fifth of the list, whose predecessor was open: no hint).
merges=$(sed -n 's/^== \([0-4]\) R:True\/True C:\(.*\)$/\1:\2/p' "$work/run.out" | tr '\n' ' ')
[ "$merges" = "0:False/False 1:False/False 2:False/False 3:False/False 4:False/False \
0:False/True 1:False/False 2:False/False 3:False/False 4:False/False \
0:True/True 1:False/False 2:False/False 3:False/False 4:False/True " ] || fail "the merges: $merges"
[ "$(grep -c '^cMissionSelect: back to theme 3 of category 2$' "$work/run.out")" = 3 ] ||
    fail "not back on the theme's list"
[ "$(grep -e '^cMissionData: ' -e '^ClearMission:' -e '^cMissionSelect: hint ' -e '^mbGameManager: level MissionSelect ' \
    "$work/run.out" | sed 's/^\(cMissionSelect: hint [0-9]*\):.*/\1/; s/ loaded at .*//' | tr '\n' ';')" = \
    "mbGameManager: level MissionSelect;mbGameManager: level MissionSelect;cMissionData: mission0005 cleared;mbGameManager: level MissionSelect;cMissionSelect: hint 5;cMissionData: mission0001 cleared;ClearMission:4;mbGameManager: level MissionSelect;" ] ||
    fail "the clears and hints: $(grep -e '^cMissionData: ' -e '^ClearMission:' -e '^cMissionSelect: hint ' "$work/run.out" | tr '\n' ';')"
grep -q '^=== rect 30$' "$work/run.out" || fail "the select's rectangle table was not built"
grep -q '^=== tex null$' "$work/run.out" && fail "the select's atlas was not loaded"
grep -q '^=== MODE TITLE null$' "$work/run.out" && fail "the select's banner was not built"
# The mission list's taps went through the touch probe and the panels' colliders (id, slot; the category and theme
# lists log none): the theme's second mission entry 3 (listed last to first); back from its start panel a drag up
# from the fourth selects nothing and scrolls the theme's five missions to their end (the list snaps to its second
# panel at the top, the frame "scrolled"), and "1-1", the fifth, is tapped in the window; two steps back (the mission
# list, the themes), then the same road again to the start button, which launches the mission's chase from its
# bundle ("mission0002", the second of the theme; the start panel's launch lines are play trace) with no server
# call. After the lost mission "1-5" at the list's
# top, "1-1" in the scrolled list and "1-3".
taps=$(sed -n 's/^SELECTED \([0-9]*\) \([0-9]*\)$/\1:\2/p' "$work/run.out" | tr '\n' ' ')
[ "$taps" = "3:3 4:4 3:3 0:0 4:4 2:2 " ] || fail "the taps: $taps"
[ "$(grep -c '^BACK from normal True$' "$work/run.out")" = 2 ] || fail "the mission list did not go back to the themes"
[ "$(grep '^cMissionSelectStart: ' "$work/run.out" | tr '\n' ';')" = \
    "cMissionSelectStart: start mission0002;cMissionSelectStart: to Chase;cMissionSelectStart: start mission0005;cMissionSelectStart: to Chase;cMissionSelectStart: start mission0001;cMissionSelectStart: to SimpleChat;cMissionSelectStart: start mission0003;cMissionSelectStart: to Duel;" ] ||
    fail "the launch: $(grep '^cMissionSelectStart' "$work/run.out" | tr '\n' ';')"
# The chase runs on the record's sides: the race starts and rides its course before the duel (a side left without
# hit points would end it at once).
duel_at=$(sed -n 's/^cMakeMap: to the duel, scene [0-9]*, chase time \([0-9]*\)\..*/\1/p' "$work/run.out" | head -n 1)
grep -q '^cMakeMap: race starts, goal ENEMY' "$work/run.out" && [ -n "$duel_at" ] && [ "$duel_at" -ge 20 ] ||
    fail "the chase: $(grep '^cMakeMap' "$work/run.out" | tr '\n' ';')"
md5=$(manifest_field mission0002 md5)
[ -n "$md5" ] && grep -q "\"name\":\"$md5\".*\"status\":200" "$work/assets.jsonl" ||
    fail "the mission's bundle was not fetched"
# "1-5" rides to its goal line and "1-1" reaches its own in time: both duels are wins.
case "$(sed -n 's/^cMakeMap: race starts, goal \([A-Z]*\).*/\1/p' "$work/run.out" | tr '\n' ' ')" in
"ENEMY ARRIVAL TIMELIMIT BOSS BOSS "*) ;;
*) fail "the chases: $(grep '^cMakeMap: race' "$work/run.out" | tr '\n' ';')" ;;
esac
# "1-3" brings its boss's bundles as the menus' start does (only it: the other missions have no rows), the special's
# three prompts are perfect, and the boss comes back to the chase with less than its 7,000 hit points.
[ "$(sed -n 's/^cMissionStartBridge: mission \([a-z0-9]*\) brings bundle \(.*\)$/\1 \2/p' "$work/run.out" | tr '\n' ';')" = \
    "mission0003 Chase_BossStages;mission0003 Chase_Boss003;" ] ||
    fail "the missions' bundles: $(grep 'brings bundle' "$work/run.out" | tr '\n' ';')"
for name in Chase_BossStages Chase_Boss003; do
    grep "\"name\":\"$(manifest_field $name md5)\"" "$work/assets.jsonl" | grep -q '"status":200' ||
        fail "the bundle $name was not fetched"
done
grep -q '^cMissionStartBridge: player hp 1000, boss hp 7000$' "$work/run.out" || fail "1-3's sides"
[ "$(sed -n 's/^cQuickTimeActionTap: //p' "$work/run.out" | tr '\n' ';')" = \
    "tapped at 0.99 of 1.50 s, Perfect;tapped at 0.99 of 1.50 s, Perfect;tapped at 0.99 of 1.50 s, Perfect;" ] ||
    fail "the prompts: $(grep '^cQuickTimeActionTap' "$work/run.out" | tr '\n' ';')"
[ "$(grep -c '^cMakeMap: to the duel, scene 2, .*, boss hp 7000$' "$work/run.out")" = 1 ] &&
    after=$(sed -n 's/^cMakeMap: to the duel, scene 3, .*, boss hp \([0-9]*\)$/\1/p' "$work/run.out" | tail -n 1) &&
    [ -n "$after" ] && [ "$after" -lt 7000 ] && [ "$after" -gt 0 ] ||
    fail "the special's damage: $(grep 'to the duel' "$work/run.out" | tr '\n' ';')"


[ -s "$work/game.log" ] && fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
grep -q '"status":404' "$work/assets.jsonl" && fail "a bundle the asset server does not have"
for text in "no prefab" "ASSERT:no" "ASSERT:missing" "Exception" "missing text key" "no screen for the menu name"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done

# Back on the categories the screen is as it was first (the back bar closed); the scrolled list is the same after
# the fifth's start panel went. A reference is updated from the first frame that shows it.
updated=" "
for pair in select:old-select chosen:old-themes missions:old-missions start:old-start resumed:old-missions \
    scrolled:old-scrolled start5:old-start5 resumed5:old-scrolled themes:old-themes categories:old-select \
    chase:old-chase returned:old-missions returned-themes:old-themes won:old-won hint:old-hint cleared:old-cleared \
    cleared-end:old-cleared-end prompt:old-prompt; do
    shot=${pair%%:*}
    name=${pair#*:}
    reference="$here/reference/$name.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    if [ "${OLD_SELECT_UPDATE:-0}" = 1 ]; then
        case "$updated" in *" $name "*) ;; *) cp "$shots/$shot.png" "$reference" && updated="$updated$name " ;; esac
    fi
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "older mission select: reached from the older home's mission button, categories, themes, missions, the start panel by taps and back, a mission's chase started by touch, a won mission marked cleared"
