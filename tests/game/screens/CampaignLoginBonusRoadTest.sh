#!/bin/sh
# The campaign login bonus on the built world, headless against both servers on loopback, driven by taps alone: the
# game server announces a campaign bonus at login (--campaign-login-bonus: today 5 gems, next 1000 kor), so a new
# player's first home opens the presentation from the menu scene's pop-up check: the cut-in, which ends by itself
# once its sound has played, today's bonus, a tap shows the next one, a tap closes it onto the home screen. The
# home's entry is the run's only menu move.
#   CampaignLoginBonusRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set CAMPAIGN_BONUS_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at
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

{
    new_player_login
    capture 1400 cut-in
    capture 1500 today
    tap 1550 284 160                # anywhere on the panel
    capture 1650 next
    tap 1700 284 160
    capture 1850 home
} >"$work/input.jsonl"

world_server_args="--campaign-login-bonus"
start_world_servers "$home"

scenario="campaign login bonus road"
status=0
"$player" --headless --home="$home" --bundle="$bundle" --frames 1900 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1 || status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the run ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; " ] || fail "the menu moves: $moves"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception|no such pop-up" \
    "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

for pair in cut-in:campaign-bonus-cut-in today:campaign-bonus-today next:campaign-bonus-next home:menu-home; do
    shot=${pair%%:*}
    reference="$here/reference/${pair#*:}.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    case "${pair#*:}" in campaign-bonus-*) [ "${CAMPAIGN_BONUS_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference" ;; esac
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "campaign login bonus road: the cut-in, today's and the next bonus over a new player's first home, then home"
