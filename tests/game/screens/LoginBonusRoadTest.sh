#!/bin/sh
# The daily login bonus on the built world, headless against both servers on loopback, driven by taps alone, in three
# runs of the player on one home and one game server (--login-bonus-day 5: a round of seven days, the fifth with a
# kor and a gem bonus). The first run makes a new player (no bonus: the player has no character at its login). The
# second run's login is the player's first of the server day: entering home opens the popup, which passes its pause
# and title by time and shows the board (days 1 to 4 collected, day 5 today); a tap shows today's two bonuses, OK
# tomorrow's, OK the home screen. The third run, the same server day, goes straight home.
#   LoginBonusRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set LOGIN_BONUS_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at them).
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
fail_logs="$work/run1.out $work/run2.out $work/run3.out $work/game.log"
. "$here/../../support/WorldRun.sh"

build_world "$builder" "$content"
home="$work/home"
shots="$work/shots"
mkdir -p "$home" "$shots"

{
    new_player_login
    capture 2300 first-home
} >"$work/input1.jsonl"
{
    tap 420 284 160                 # the title's tap layer
    capture 850 board
    tap 900 284 160                 # anywhere on the board
    capture 1000 today
    tap 1050 284 210                # OK
    capture 1150 tomorrow
    tap 1200 284 210                # OK
    capture 1300 home
} >"$work/input2.jsonl"
{
    tap 420 284 160
    capture 850 same-day
} >"$work/input3.jsonl"

world_server_args="--login-bonus-day 5"
start_world_servers "$home"

scenario="login bonus road"
status=0
for run in 1 2 3; do
    frames=$(sed -n 's/.*"frame": \([0-9]*\).*/\1/p' "$work/input$run.jsonl" | tail -n 1)
    "$player" --headless --home="$home" --bundle="$bundle" --frames $((frames + 50)) \
        --input="$work/input$run.jsonl" >"$work/run$run.out" 2>&1 || status=$?
done
sleep 0.3
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "a run ended with status $status"

# Each run enters home once and moves nowhere else: the popup is no screen.
for run in 1 2 3; do
    moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run$run.out" | tr '\n' ' ')
    [ "$moves" = "None -> Menu_Home, stack []; " ] || fail "run $run's menu moves: $moves"
done
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' |
    sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|g')
login="/launch result=0 /login result=0 /sync_user_data result=0 /get_mission result=0 "
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 \
/get_mission result=0 $login$login" ] || fail "the calls: $calls"
bad=$(cat "$work/run1.out" "$work/run2.out" "$work/run3.out" |
    grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception|outside the cycle")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

# The home screen without the popup (the menu road's first frame) after the new player's login, after the popup and
# on the same day's next login.
for pair in first-home:menu-home board:login-bonus-board today:login-bonus-today tomorrow:login-bonus-tomorrow \
    home:menu-home same-day:menu-home; do
    shot=${pair%%:*}
    reference="$here/reference/${pair#*:}.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    case "${pair#*:}" in login-bonus-*) [ "${LOGIN_BONUS_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference" ;; esac
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "login bonus road: the popup at the first login of the server day, day 5 with both bonuses, not again that day"
