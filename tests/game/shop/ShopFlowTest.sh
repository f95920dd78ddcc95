#!/bin/sh
# The gem shop on the world scripts/run.sh builds, headless, reached from boot by taps, in three runs. The first: a new
# player's login to "Menu_Home", the bar's shop button ("Menu_Shop"), its gem button ("Menu_Shop_Jem"), the birthday
# asked on the first entry (the steppers by tap, "/set_birthday"), a purchase (the confirmation,
# "/start_portway_transaction", one payment at the store stand-in, "/finish_portway_transaction", the gems shown
# credited, the store transaction finished), then the gem exchange ("Menu_Shop_GemExchange"): an exchange refused with
# code 39 showing its box, the same exchange sent again with its entry time and its result. The second and third have
# the finish refused by the test game server (code 100): the sale stays unfinished in the store, and the next entry of
# the gem screen (the second) or of the home screen (the third) shows the incomplete-purchase box and registers the
# same receipt without a second payment. The game's log (its menus and message boxes), both servers' request logs and
# frames of the screens held against reference pictures (written only with SHOP_FLOW_UPDATE=1) are read.
#   ShopFlowTest.sh <player> <contentbuilder> <assetserver> <gameserver> <deviceservices> <frame_check> <content> <work>
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
services=$5
framecheck=$6
content=$7
work=$8
here=$(cd "$(dirname "$0")" && pwd)
scenario="content"
fail_logs="$work/run.out $work/game.log $work/store.log"
. "$here/../../support/WorldRun.sh"

build_world "$builder" "$content"

home="$work/home"
shots="$work/shots"

# Runs the player on TAPS (a function writing the input file) for FRAMES, with the asset server, the game server
# (with the extra switches given) and the store stand-in on loopback.
#   run_shop SCENARIO TAPS FRAMES [GAMESERVER ARGS...]
run_shop() {
    scenario=$1
    taps=$2
    frames=$3
    shift 3
    rm -rf "$home" "$shots" && mkdir -p "$home" "$shots"
    rm -f "$work/game.log" "$work/assets.jsonl" "$work/store.log" "$work/birthday.jsonl"
    $taps >"$work/input.jsonl"
    assets_url=$(start_server assets "$assetserver" --manifest "$server" --strict --log "$work/assets.jsonl") ||
        fail "the asset server did not start"
    game_url=$(start_server game "$gameserver" --manifest "$server" --log "$work/game.log" \
        --record /set_birthday="$work/birthday.jsonl" "$@") || fail "the game server did not start"
    store_url=$(start_server store "$services" --log "$work/store.log") || fail "the store stand-in did not start"
    write_server_settings "$home"
    TAVRO_SERVICES_URL="$store_url" "$player" --headless --home="$home" --bundle="$bundle" --frames "$frames" \
        --input="$work/input.jsonl" >"$work/run.out" 2>&1
    status=$?
    stop_servers
    touch "$work/game.log" "$work/store.log"
    cp "$work/run.out" "$work/run-$scenario.out"
    cp "$work/game.log" "$work/game-$scenario.log"
    cp "$work/store.log" "$work/store-$scenario.log"
    [ $status -eq 0 ] || fail "the player ended with status $status"
    for text in "Exception" "no prefab" "ASSERT:no" "missing text key" "no screen for the menu name"; do
        grep -v '^SQLiteAsync : ' "$work/run.out" | grep -q "$text" &&
            fail "the engine log: $(grep -v '^SQLiteAsync : ' "$work/run.out" | grep -m1 "$text")"
    done
    grep -v '"status":200' "$work/assets.jsonl" | grep -q . &&
        fail "a failed download: $(grep -v '"status":200' "$work/assets.jsonl")"
    return 0
}

# Input points are the 568 by 320 screen's: the menus' 960 by 640 design at half size, centred. The server replies,
# the store's payment and the downloads take real time while frames take none: the steps are far apart.
# Home, the bar's shop button, its explanation page closed, the gem button, the birthday by the steppers (2000/1 up a
# year and down a month, wrapping to 12), its submission and a tap on the first offer (100 gems) answered yes, up to
# frame 3650.
to_first_purchase() {
    new_player_login
    tap 2350 366 300                # the bar's shop button: "Menu_Shop"
    close_explanation 2450          # its explanation page: a new player's first visit
    capture 2550 top
    tap 2600 174 85                 # buy gems: "Menu_Shop_Jem"
    tap 2800 284 210                # the birthday question: on to the steppers
    tap 2900 224 105                # year up
    tap 2950 344 175                # month down
    tap 3050 284 220                # decide
    capture 3150 birthday
    tap 3200 214 215                # submit: "/set_birthday", then the offers
    capture 3500 offers
    tap 3550 284 102                # the first offer
    tap 3650 229 220                # the confirmation: buy
}

# The purchase, then the gem exchange: an exchange refused with 39 (its box closed), the same exchange again and its
# result closed.
purchase_taps() {
    to_first_purchase
    tap 4100 284 220                # the purchase's box
    capture 4300 jem
    tap 4350 484 25                 # the header's back: "Menu_Shop"
    tap 4550 394 85                 # trade gems: "Menu_Shop_GemExchange"
    capture 4800 exchange
    tap 4850 169 72                 # the first offer (id 9)
    capture 4950 exchange-confirm
    tap 5000 214 235                # its confirmation: trade (refused)
    tap 5300 284 220                # the refusal's box
    tap 5400 169 72                 # the same offer again
    tap 5500 214 235                # trade
    capture 5800 exchange-result
    tap 5850 284 235                # the result's OK
}

# The purchase whose finish is refused, its box closed, back to the shop top and into the gem screen again: the
# incomplete-purchase box, and the purchase's box once it is registered.
refused_taps() {
    to_first_purchase
    tap 4100 284 220                # the refusal's box
    tap 4350 484 25                 # the header's back: "Menu_Shop"
    tap 4550 174 85                 # buy gems again
    tap 4900 284 220                # the incomplete purchase's box
    tap 5300 284 220                # the purchase's box
    capture 5450 jem
}

# The store's file of unfinished transactions (in the player's home) holds none at the end, and read without fault.
nothing_unfinished() {
    grep -q "Store: unfinished transactions" "$work/run.out" && fail "the store's file: $(grep -m1 'Store:' "$work/run.out")"
    grep -qs transactionIdentifier "$home/Library/StoreKit/unfinished.json" && fail "a transaction left unfinished in the store"
    return 0
}
# The same refused purchase, then the bar's home button: the home screen's own recovery names the sale and registers
# it.
home_taps() {
    to_first_purchase
    tap 4100 284 220                # the refusal's box
    tap 4350 91 300                 # the bar's home button: "Menu_Home"
    tap 4700 284 220                # the incomplete purchase's box
    tap 5100 284 220                # the purchase's box
}

# The message boxes the game logged from the home screen on (the login's questions before it are the title's).
boxes() { sed -n '/^MenuController: None -> Menu_Home/,$s/^MessageBox: "[^"]*" "\(.*\)"$/\1/p' "$work/run.out" | tr '\n' '|'; }
calls() { cut -d' ' -f1 "$work/game.log" | grep -v '^/\(launch\|login\|create_character\|sync_user_data\|get_mission\)$' | tr '\n' ' '; }
results() { grep "^$1 " "$work/game.log" | sed 's/.* result=\([0-9a-z]*\).*/\1/' | tr '\n' ' '; }
store_calls() { grep '^/store/' "$work/store.log" | tr '\n' '|'; }

# The frames of this run against their references tests/game/shop/reference/shop-NAME.png; SHOP_FLOW_UPDATE=1 writes
# the first run's frames as the references instead (never set in CI); a missing reference fails. The menus stand
# still and the runs' frames are the same to the pixel: at most 0.003% (about 20 pixels) may differ, so a changed
# number shows.
#   frames NAMES...
frames() {
    for shot in "$@"; do
        [ -f "$shots/$shot.png" ] || fail "no frame $shot"
        reference="$here/reference/shop-$shot.png"
        if [ "${SHOP_FLOW_UPDATE:-0}" = 1 ] && [ "$scenario" = purchase ]; then
            mkdir -p "$here/reference" && cp "$shots/$shot.png" "$reference"
        fi
        [ -f "$reference" ] || fail "no reference $(basename "$reference") (SHOP_FLOW_UPDATE=1 writes it)"
        "$framecheck" "$shots/$shot.png" "$reference" 0.003 || fail "the frame $shot"
    done
}
# A refused sale registered again (by the gem screen or the home screen): a second start and finish with the sale's
# receipt, the first finish refused, the boxes in order, one payment and that transaction finished.
registered_again() {
    [ "$(calls)" = "/set_birthday /start_portway_transaction /finish_portway_transaction /start_portway_transaction /finish_portway_transaction " ] ||
        fail "game server requests: $(calls)"
    [ "$(results /finish_portway_transaction)" = "100 0 " ] || fail "the finishes' results: $(results /finish_portway_transaction)"
    [ "$(boxes)" = "Buy 100 gems for 120?|The purchase could not be processed.|A purchase did not finish. It will be completed now.|Bought 100 of Small gem pouch.|" ] ||
        fail "the boxes: $(boxes)"
    [ "$(store_calls)" = "/store/payments http=200 product=tavro.gem.100 transaction=T1000 state=1|/store/finish http=200 transaction=T1000|" ] ||
        fail "the store's calls: $(store_calls)"
    nothing_unfinished
}

if part purchase; then
run_shop purchase purchase_taps 6500 --refuse /gem_exchange_item=39
# The menus' road into the gem screen and on to the exchange.
[ "$(grep '^MenuController: ' "$work/run.out" | sed 's/, stack.*//' | tr '\n' '|')" = \
  "MenuController: None -> Menu_Home|MenuController: Menu_Home -> Menu_Shop|MenuController: Menu_Shop -> Menu_Shop_Jem|MenuController: Menu_Shop_Jem -> Menu_Shop|MenuController: Menu_Shop -> Menu_Shop_GemExchange|" ] ||
    fail "the menus: $(grep '^MenuController: ' "$work/run.out" | tr '\n' '|')"
# The birthday by the steppers (a year up from 2000, a month down from 1 wrapping to 12), as sent; its confirmation
# is the frame "birthday".
[ "$(tr -d ' ' <"$work/birthday.jsonl" | grep -o '"\(year\|month\)":[0-9]*' | tr '\n' ' ')" = '"year":2001 "month":12 ' ] ||
    fail "the birthday sent: $(cat "$work/birthday.jsonl")"
# The game server's calls after the login: the birthday, one sale (start, finish), the refused and the accepted
# exchange, each answered as it should be; the exchange's entry time is "yyyy/MM/dd HH-mm-ss".
[ "$(calls)" = "/set_birthday /start_portway_transaction /finish_portway_transaction /gem_exchange_item /gem_exchange_item " ] ||
    fail "game server requests: $(calls)"
[ "$(results /gem_exchange_item)" = "39 0 " ] || fail "the exchanges' results: $(results /gem_exchange_item)"
grep -v '^/gem_exchange_item' "$work/game.log" | grep -v ' result=0$' | grep -q . &&
    fail "a refused call: $(grep -v '^/gem_exchange_item' "$work/game.log" | grep -v ' result=0$')"
grep '^/gem_exchange_item .* result=0' "$work/game.log" |
    grep -Eq ' entry="[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}-[0-9]{2}-[0-9]{2}"$' ||
    fail "the exchange's entry time: $(grep '^/gem_exchange_item' "$work/game.log")"
# One payment at the store, and the same transaction finished after the server credited it.
[ "$(store_calls)" = "/store/payments http=200 product=tavro.gem.100 transaction=T1000 state=1|/store/finish http=200 transaction=T1000|" ] ||
    fail "the store's calls: $(store_calls)"
# What the player read in boxes: the confirmation, the purchase's result and the exchange's refusal. The balances
# before and after the purchase (credited once: 100 bought gems, the free ones untouched) and the exchange's
# confirmation and result (50 gems off the 130) are in the frames below.
[ "$(boxes)" = "Buy 100 gems for 120?|Bought 100 of Small gem pouch.|Not enough gems.|" ] || fail "the boxes: $(boxes)"
nothing_unfinished

# The shop's top, the birthday's confirmation, the offers with the balances before the purchase and after it, the
# exchange's list, its confirmation and its result.
frames top birthday offers jem exchange exchange-confirm exchange-result
fi

# The finish refused with 100: the paid sale stays unfinished in the store; the next entry of the gem screen names
# it and registers the same receipt (a second start and finish, no second payment), and the store transaction is
# finished once the server took it.

# The finish refused with 100: the paid sale stays unfinished in the store; the next entry of the gem screen names
# it and registers it without a second payment, and the store transaction is finished once the server took it.
if part refused; then
run_shop refused refused_taps 6100 --refuse /finish_portway_transaction=100
registered_again
# The balances before the sale and once it is registered, as in the first run.
frames offers jem
fi

# The same with the home screen as the next entry: its copy of the recovery does the same.
if part home; then
run_shop home home_taps 5800 --refuse /finish_portway_transaction=100
grep -q '^MenuController: Menu_Shop_Jem -> Menu_Home' "$work/run.out" ||
    fail "the menus: $(grep '^MenuController: ' "$work/run.out" | tr '\n' '|')"
registered_again
fi

if part home98; then
# The home screen's finish answered 98 (the receipt not accepted): its "Failed" box, and the sale stays unfinished in
# the store, paid once, for a later entry to register.
run_shop home98 home_taps 5800 --refuse /finish_portway_transaction=100 --refuse /finish_portway_transaction=98
[ "$(calls)" = "/set_birthday /start_portway_transaction /finish_portway_transaction /start_portway_transaction /finish_portway_transaction " ] ||
    fail "game server requests: $(calls)"
[ "$(results /finish_portway_transaction)" = "100 98 " ] || fail "the finishes' results: $(results /finish_portway_transaction)"
[ "$(boxes)" = "Buy 100 gems for 120?|The purchase could not be processed.|A purchase did not finish. It will be completed now.|The store receipt was not accepted.|" ] ||
    fail "the boxes: $(boxes)"
grep -q '^MessageBox: "Failed" "The store receipt was not accepted."$' "$work/run.out" || fail "the refusal's caption"
[ "$(store_calls)" = "/store/payments http=200 product=tavro.gem.100 transaction=T1000 state=1|" ] ||
    fail "the store's calls: $(store_calls)"
grep -qs T1000 "$home/Library/StoreKit/unfinished.json" || fail "the sale is no longer unfinished in the store"
fi

echo "gem shop: birthday, one purchase paid and credited once, the exchange (39, then traded); a refused finish registered again by the gem screen and by the home screen without a second payment"
