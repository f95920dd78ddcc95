#!/bin/sh
# A raid fought to its kill on the built world, headless against both servers on loopback (the game server's raid
# period on), driven by taps alone: a new player's home, the raid button, the raid history's encounter tab, raid 40's
# Fight (its boss mission, Harbour 3, whose boss fights with the 6000 hit points the raid has left, not the mission
# boss's 7000), the mission select, the free supporter, Ride out: "/start_mission" names the raid. The start demo, the
# chase steered until the lanes' energy fills the limit gauge and a strike on the boss's gauge fires the special,
# whose three prompts are tapped perfectly (the start reply's raid announcements flow over the chase meanwhile): the
# duel is won and "/end_mission" in its raid form reports the boss's damage, the raid's 6000, with the kill. The
# server kills the raid: the result, the raid's ranking window (the helpers, the player's row and the points the
# battle added), the raid's roulette, stopped and decided, claimed with "/add_raid_roulette_reward" naming the raid;
# the menus come back home, where the raid clear popup plays and then tells the reward was won (one message, no
# second one for the roulette's reward). The history no longer lists raid 40 as found; the end tab lists it killed
# by the player, collected, with the battle's points.
#   RaidKillTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set RAID_KILL_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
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
    new_player_login
    tap 2350 434 220                # the raid button: the history on its encounter tab
    capture 2550 kill-encounter
    tap 2600 456 130                # raid 40's Fight (the first row)
    tap 2900 434 230                # Ready
    tap 3200 184 85                 # the free supporter
    tap 3450 444 235                # Ride out
    # The chase: the lanes' energy pick-ups of the first lap taken by moves across (a strike to each pick-up's side,
    # pressed up in the sky on that half of the screen so that it aims at nothing, not at the boss ahead: the right
    # lane's, the left lane's, then back to the middle) fill the limit gauge about 12 s into the race
    # (the pick-ups a lap leaves are gone in the next); once the second raid announcement flows (about 30 s in), a
    # tap on the boss gauge's prompt, drawn over the boss ahead just left of the middle (below the announcement),
    # fires the special (its duel from about frame 5910).
    tap 4586 400 80
    tap 4658 150 80
    tap 4690 150 80
    tap 4742 400 80
    capture 4640 kill-announce      # the first raid announcement flowing over the chase
    tap 5892 285 112
    capture 5892 kill-gauge
    # The special's three prompts, 2 s apart, each tapped as its closing ring meets the fixed one: perfect.
    tap 5974 284 160
    tap 6094 284 160
    tap 6214 284 160
    capture 6740 kill-result
    tap 6790 284 160                # on, past the result: the raid's ranking
    capture 6940 kill-ranking
    tap 6990 284 160                # on, to the raid's roulette
    tap 7424 300 160                # stop
    capture 7624 kill-roulette
    tap 7724 477 275                # decide: the won pocket alone
    tap 7924 412 230                # the confirmation's Decide: the claim
    capture 8024 kill-prizes
    tap 8524 300 160                # close the prizes: the menus again, home
    capture 8654 kill-popup
    capture 8824 kill-message
    tap 8874 284 220                # the message's OK
    tap 9024 434 220                # the raid button again
    capture 9274 kill-encounter-after
    tap 9324 409 76                 # the end tab
    drag 9524 284 220 284 40        # to the list's end
    capture 9674 kill-end
} >"$work/input.jsonl"

world_server_args="--raids --record /start_mission=$work/start.jsonl --record /end_mission=$work/end.jsonl \
--record /add_raid_roulette_reward=$work/claim.jsonl"
start_world_servers "$home"

scenario="raid kill"
"$player" --headless --home="$home" --bundle="$bundle" --frames 9736 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/assets.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | grep -v 'Start()' | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Mission_RaidHistory, stack [Menu_Home]; \
Menu_Mission_RaidHistory -> Menu_MissionSelect, stack [Menu_Home Menu_Mission_RaidHistory]; \
Menu_MissionSelect -> Menu_Mission_SupportSelect, stack [Menu_Home Menu_Mission_RaidHistory Menu_MissionSelect]; \
None -> Menu_Home, stack []; Menu_Home -> Menu_Mission_RaidHistory, stack [Menu_Home]; " ] ||
    fail "the menu moves: $moves"
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' | sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|')
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 \
/get_mission result=0 /start_mission result=0 /end_mission result=0 /add_raid_roulette_reward result=0 " ] ||
    fail "the calls: $calls"
scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z_]*\) loaded.*/\1/p' "$work/run.out" | tr '\n' ' ')
[ "$scenes" = "QRT_Title QRT_MainMenu Duel Chase Duel Roulette QRT_MainMenu " ] || fail "the scenes: $scenes"
# The start names the raid (no mission); the end is the raid form with the boss's whole damage (what the raid had
# left) and the kill; the claim names the raid.
grep -q '"user_raid_id":40' "$work/start.jsonl" && ! grep -q '"mission_id"' "$work/start.jsonl" ||
    fail "the raid's start: $(cat "$work/start.jsonl")"
grep -q '"boss_damage":6000,"user_raid_id":40,"is_kill":true' "$work/end.jsonl" &&
    ! grep -q '"mission_id"\|"rescue_user_id"' "$work/end.jsonl" || fail "the raid's end: $(cat "$work/end.jsonl")"
grep -q '"user_raid_id":"40"' "$work/claim.jsonl" || fail "the roulette's claim: $(cat "$work/claim.jsonl")"
# The start reply's raid announcements play in turn over the chase, each a few seconds after the one before: the
# first to its end, the second flowing when the special's duel ends the race.
[ "$(sed -n 's/^mbChaseAnnounceMessage: \(.*\)$/\1/p' "$work/run.out" | tr '\n' ';')" = \
    '"Rider Alder found the raid boss Iron Tyrant!" after 8 s;"Rider Alder found the raid boss Iron Tyrant!" done;"Rider Moss brought down the raid boss Stormwing!" after 8 s;' ] ||
    fail "the raid announcements: $(grep '^mbChaseAnnounceMessage' "$work/run.out" | tr '\n' ';')"
# The result's ranking window took the raid as the end reply left it (the player's points after the battle).
grep -q '^cDuelResultView: raid ranking, 1800 points$' "$work/run.out" || fail "the raid ranking window was not shown"
[ "$(grep -c '^cQuickTimeActionTap: tapped at [0-9.]* of 1.50 s, Perfect$' "$work/run.out")" -eq 3 ] ||
    fail "the special's prompts: $(grep '^cQuickTimeActionTap' "$work/run.out" | tr '\n' ';')"
# One message after the popup: the raid clear popup's, and no second one for the roulette's reward.
[ "$(grep '^MessageBox: ""' "$work/run.out" | grep -v 'tutorial?' | tr '\n' ';')" = \
    'MessageBox: "" "The raid boss fell. Your reward is in.";' ] ||
    fail "the messages: $(grep '^MessageBox:' "$work/run.out" | tr '\n' ';')"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception|is due but no such|could not be applied" \
    "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

for shot in kill-encounter kill-announce kill-gauge kill-result kill-ranking kill-roulette kill-prizes kill-popup kill-message kill-encounter-after kill-end; do
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${RAID_KILL_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$here/reference/$shot.png"
    "$framecheck" "$shots/$shot.png" "$here/reference/$shot.png" || fail "the frame $shot"
done
echo "raid kill: raid 40 fought through its chase and duel to its kill, its roulette claimed, the raid clear popup at home, the raid finished in the history"
