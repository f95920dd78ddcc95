#!/bin/sh
# The daily login bonus on the built world, headless against both servers on loopback, driven by taps alone, in two
# runs of the player on one home and one game server (--login-bonus-day 5: a round of seven days, the fifth with a
# kor and a gem bonus). The first run makes a new player: the login comes before the character, whose creation is
# the server day's first login with one and brings the bonus, so entering home opens the popup, which passes its
# pause and title by time and shows the board (days 1 to 4 collected, day 5 today); a tap shows today's two bonuses,
# OK tomorrow's, OK the home screen. The second run, the same server day, goes straight home. Home's status bar
# holds the bonus (500 Kor, 5 gems) as the server's record does.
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
fail_logs="$work/run1.out $work/run2.out $work/game.log"
. "$here/../../support/WorldRun.sh"

build_world "$builder" "$content"
home="$work/home"
shots="$work/shots"
mkdir -p "$home" "$shots"

{
    new_player_login
    capture 2300 board
    tap 2350 284 160                # anywhere on the board
    capture 2450 today
    tap 2500 284 210                # OK
    capture 2600 tomorrow
    tap 2650 284 210                # OK
    capture 2750 home
} >"$work/input1.jsonl"
{
    tap 420 284 160
    capture 850 same-day
} >"$work/input2.jsonl"

world_server_args="--login-bonus-day 5 --state $work/state.txt"
start_world_servers "$home"

scenario="login bonus road"
status=0
for run in 1 2; do
    frames=$(sed -n 's/.*"frame": \([0-9]*\).*/\1/p' "$work/input$run.jsonl" | tail -n 1)
    "$player" --headless --home="$home" --bundle="$bundle" --frames $((frames + 50)) \
        --input="$work/input$run.jsonl" >"$work/run$run.out" 2>&1 || status=$?
done
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "a run ended with status $status"

# Each run enters home once and moves nowhere else: the popup is no screen.
for run in 1 2; do
    moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run$run.out" | tr '\n' ' ')
    [ "$moves" = "None -> Menu_Home, stack []; " ] || fail "run $run's menu moves: $moves"
done
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' |
    sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|g')
login="/launch result=0 /login result=0 /sync_user_data result=0 /get_mission result=0 "
[ "$calls" = "/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 \
/get_mission result=0 $login" ] || fail "the calls: $calls"
bad=$(cat "$work/run1.out" "$work/run2.out" |
    grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception|outside the cycle")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

# The bonus is the player's as the popup shows it: the status bar reads 500 Kor and 5 gems more from the first home
# on, in both runs, as the server's record of the player after its last call holds.
for run in 1 2; do
    bar=$(sed -n 's/^UI_TopPlayerStatus: //p' "$work/run$run.out" | tr '\n' '|')
    [ "$bar" = "gasoline 20/20, gems 35, kor 4500|" ] || fail "run $run's status bar: $bar"
done
record=$(tail -n 1 "$work/state.txt" | tr ' ' '\n' | grep -E '^(gems|kor|gasoline)=' | sort | tr '\n' ' ')
[ "$record" = "gasoline=20 gems=35 kor=4500 " ] || fail "the server's record: $record"

# The popup over the new player's first home, then the home screen without it (the menu road's first frame) after
# the popup and on the same day's next login.
for pair in board:login-bonus-board today:login-bonus-today tomorrow:login-bonus-tomorrow home:menu-home \
    same-day:menu-home; do
    shot=${pair%%:*}
    reference="$here/reference/${pair#*:}.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    case "${pair#*:}" in login-bonus-*) [ "${LOGIN_BONUS_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference" ;; esac
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "login bonus road: the popup at a new player's first login, day 5 with both bonuses, not again that day"
