#!/bin/sh
# The gem-spending box on the built world, headless against both servers on loopback, driven by taps alone, from
# home through the bar's shop button. The game server starts the player with 25 gems (--crystals), gasoline 7 of
# 20, the bike box 40 of a largest 50, every price 10. The status bar's gasoline on the home menu asks the refill, which
# is declined; on the shop screen the gasoline refill is asked, spent ("/use_crystal" purpose
# 2) and its result shows the gasoline and the gems before and after; asked again it is refused with 228 (already
# full), whose error box follows; the bike box grows from 40 to 50 (purpose 9); the orbium box's offer finds 5 gems
# short of its price, its Yes opens the gem shop ("Menu_Shop_Jem") and sends nothing.
#   ShopBoxRoadTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set SHOP_BOX_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at them).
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
rm -f "$work/sent.jsonl"

# The box's Yes and No, and its OK (the message box's OK too), in the 568 x 320 taps of the headless screen.
{
    new_player_login
    tap 2150 344 25                 # the status bar's gasoline: the refill question on the home menu
    tap 2250 339 220                # No
    tap 2350 366 300                # the bar's shop button: "Menu_Shop"
    close_explanation 2450          # its explanation page: a new player's first visit
    tap 2600 174 130                # refill the gasoline
    capture 2750 question
    tap 2800 229 220                # Yes
    capture 3000 result
    tap 3050 284 220                # OK
    tap 3200 174 130                # refill the gasoline again
    tap 3350 229 220                # Yes: refused, 228
    capture 3550 full
    tap 3600 284 220                # the error box's OK
    tap 3750 174 215                # extend the bike box
    tap 3900 229 220                # Yes
    tap 4100 284 220                # OK
    tap 4250 394 175                # extend the orbium box: 5 gems, 10 asked
    capture 4400 shortage
    tap 4450 229 220                # Get gems
} >"$work/input.jsonl"

world_server_args="--crystals 25 --record /use_crystal=$work/sent.jsonl"
start_world_servers "$home"

scenario="shop box road"
"$player" --headless --home="$home" --bundle="$bundle" --frames 4700 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/sent.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

moves=$(sed -n 's/^MenuController: \(.*\)$/\1;/p' "$work/run.out" | tr '\n' ' ')
[ "$moves" = "None -> Menu_Home, stack []; Menu_Home -> Menu_Shop, stack [Menu_Home]; \
Menu_Shop -> Menu_Shop_Jem, stack [Menu_Home Menu_Shop]; " ] || fail "the menu moves: $moves"
# The boxes between the shop's opening and the gem shop's.
boxes=$(sed -n '/^MenuController: Menu_Home -> Menu_Shop,/,/^MenuController: Menu_Shop -> Menu_Shop_Jem/p' "$work/run.out" |
    sed -n 's/^\(\(Shop\)\{0,1\}MessageBox: .*\)$/\1;/p' | tr '\n' ' ')
expected=$(tr '\n' ' ' <<'BOXES'
ShopMessageBox: asks "Refill the gasoline" "Spend 10 gems to fill the gasoline up?";
ShopMessageBox: tells "Refill the gasoline" "10 gems spent: the gasoline is full."; ShopMessageBox: answered Ok;
ShopMessageBox: asks "Refill the gasoline" "Spend 10 gems to fill the gasoline up?";
MessageBox: "Error" "The gasoline is already full."; MessageBox: answered Ok;
ShopMessageBox: asks "Extend the bike box" "Spend 10 gems to add 10 places to the bike box?";
ShopMessageBox: tells "Extend the bike box" "10 gems spent: the bike box has grown."; ShopMessageBox: answered Ok;
ShopMessageBox: asks "Extend the orbium box" "Spend 10 gems to add 10 places to the orbium box?";
ShopMessageBox: answered Yes;
BOXES
)
[ "$boxes" = "$expected" ] || fail "the boxes: $boxes"
# The status bar's refill button on the home menu asks the same question; No sends nothing.
home_boxes=$(sed -n '/^MenuController: None -> Menu_Home,/,/^MenuController: Menu_Home -> Menu_Shop,/p' "$work/run.out" |
    sed -n 's/^\(\(Shop\)\{0,1\}MessageBox: .*\)$/\1;/p' | tr '\n' ' ')
[ "$home_boxes" = 'ShopMessageBox: asks "Refill the gasoline" "Spend 10 gems to fill the gasoline up?"; ShopMessageBox: answered No; ' ] ||
    fail "the home's boxes: $home_boxes"
calls=$(cut -d' ' -f1,3 "$work/game.log" | tr '\n' ' ' |
    sed 's|/get_mission result=0 /sync_user_data result=0|/sync_user_data result=0 /get_mission result=0|')
case "$calls" in
"/launch result=0 /login result=0 /create_character result=0 /sync_user_data result=0 /get_mission result=0 \
/use_crystal result=0 /use_crystal result=228 /use_crystal result=0 "*) ;;
*) fail "the calls: $calls" ;;
esac
sent=$(tr -d ' ' <"$work/sent.jsonl" | tr '\n' ' ')
expected=$(tr '\n' ' ' <<'SENT'
{"purpose":2,"is_use_ticket":false,"ticket_type":0}
{"purpose":2,"is_use_ticket":false,"ticket_type":0}
{"purpose":9,"is_use_ticket":false,"ticket_type":0}
SENT
)
[ "$sent" = "$expected" ] || fail "the fields sent: $sent"
bad=$(grep -E "no prefab|ASSERT:no|missing text key|no screen for the menu name|HTTP 404|Exception" "$work/run.out")
[ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 5 | tr '\n' '|')"

for shot in question result full shortage; do
    reference="$here/reference/shop-box-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${SHOP_BOX_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "shop box road: gasoline refilled, refused when full, the bike box extended, the orbium offer short of gems"
