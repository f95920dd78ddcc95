#!/bin/sh
# The older friend menu, crystal shop and customisation top on the game's own 2D layer, headless on the built world against the asset
# server and the test game server on loopback, driven only by the taps of one input file. The boot's debug entry
# (stored switches "debug_entry" and "ket6", the network off) offers both, which the older menu bar never enables.
# "FriendTop": the friend caption, its six functions in a scrolling list; a tap on the search entry opens
# "FriendSearch" (message line, status panel, back bar, no menu bar); its back bar returns to "FriendTop", whose
# home button opens "HomeTop". The home's hidden "00entry" button leads back to the boot scene, then "CrystalShop":
# six offers in two rows of three; offer 4 tapped opens the confirmation, buy shows the receipt, a tap closes it; the
# gems are added to the local record; the back bar ends the shop at "HomeTop". The menu bar's customisation button
# opens "Custom" (five icons, the weapon and orbium ones lit), whose weapon icon opens "CustomWeapon": five text buttons; the
# demolition button rebuilds the weapon top, the back bar returns to "Custom". Frames of each screen and window
# against reference pictures; the game server sees no call (the older screens run on the local model).
#   OldScreensTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set OLD_SCREENS_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at them).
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

# Points of the landscape screen (input points are halved pixels): the debug menu's buttons are 160 x 128 design
# units from the centred design space's top left (141.5 pixels in); the friend list is laid out from the right edge
# (283 pixels in), the shop from the centre.
{
    tap 60 191 96                   # the debug menu's "FriendTop"
    capture 400 friend
    tap 420 441 125                 # the second entry, the friend search
    capture 700 search
    tap 720 532 25                  # the back bar
    capture 1000 friend2
    tap 1020 106 296                # the menu bar's home button
    capture 1300 home
    drag 1320 284 100 284 200       # the hidden "00entry" button brought down
    tap 1420 284 32                 # "00entry"
    tap 1600 271 96                 # the debug menu's "CrystalShop"
    capture 1900 shop
    tap 1920 143 202                # offer 4
    capture 2000 confirm
    tap 2020 380 230                # buy
    capture 2100 receipt
    tap 2120 284 300                # anywhere: the receipt closes
    capture 2200 shop2
    tap 2220 532 25                 # the back bar: the shop ends
    capture 2500 home2
    tap 2520 248 296                # the menu bar's customisation button
    capture 2800 custom
    tap 2820 402 196                # the weapon icon
    capture 3100 weapon
    tap 3120 376 224                # demolition: the weapon top again
    capture 3200 weapon2
    tap 3220 532 25                 # the back bar
    capture 3500 custom2
} >"$work/input.jsonl"

start_world_servers "$home"
sed 's/"ket6": 0/"ket6": 1, "debug_entry": 1/' "$home/servers.json" >"$home/servers.tmp" &&
    mv "$home/servers.tmp" "$home/servers.json"

scenario="older screens"
"$player" --headless --home="$home" --bundle="$bundle" --frames 3560 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | uniq | tr '\n' ' ')
[ "$scenes" = "FriendTop FriendSearch FriendTop HomeTop 00Entry CrystalShop HomeTop Custom CustomWeapon Custom " ] ||
    fail "the scenes: $scenes"
grep -q '^mbFriendTopMain: entry 1 to FriendSearch$' "$work/run.out" || fail "the search entry's tap"
grep -q '^mbCrystalShop: offer of 30 gems for 2000$' "$work/run.out" || fail "offer 4 was not chosen"
# The local record starts at its cap of 999 gems, which the purchase keeps.
grep -q '^mbCrystalShop: bought 30 gems: 999 -> 999$' "$work/run.out" || fail "the purchase"
[ "$(grep -c '^mbCrystalShop: bought' "$work/run.out")" = 1 ] || fail "more than one purchase"
grep -q '^mbCrystalShop: back$' "$work/run.out" || fail "the back bar did not end the shop"
grep -q '^mbCustomTop: weapon$' "$work/run.out" || fail "the weapon icon's tap"
grep -q '^cWeaponTopSequence: button 4$' "$work/run.out" || fail "the demolition button's tap"
grep -q '^mbCustomWeaponTop: back to Custom$' "$work/run.out" || fail "the weapon top's back"

# The network is off: not even the launch is sent.
[ -s "$work/game.log" ] && fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
grep -q '"status":404' "$work/assets.jsonl" && fail "a bundle the asset server does not have"
# Every text of the captured screens stays on its plate, off the buttons and off the other texts. The shop's two
# longest bonus lines ("10個分ボーナス", "22個分ボーナス"), at their place 76 units into the offer, end a few pixels
# into the next offer's window: the pixel font's full-width glyphs are 8/7 of an em wide.
layout_clean 'text "(10|22)個分ボーナス"\) draws .* over the button cScrollList/cCrystalShopWindow '

for text in "no prefab" "ASSERT:no" "ASSERT:missing" "Exception" "missing text key" "no screen for the menu name" \
    "Not Loaded Texture"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done

for pair in friend:shop-friend search:shop-search friend2:shop-friend home:old-home shop:shop-list \
    confirm:shop-confirm receipt:shop-receipt shop2:shop-list home2:old-home custom:custom-top weapon:custom-weapon \
    weapon2:custom-weapon custom2:custom-top; do
    shot=${pair%%:*}
    reference="$here/reference/${pair#*:}.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${OLD_SCREENS_UPDATE:-0}" = 1 ] && [ "${pair#*:}" != old-home ] && [ "$shot" != friend2 ] && [ "$shot" != shop2 ] &&
        [ "$shot" != weapon2 ] && [ "$shot" != custom2 ] &&
        cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "older screens: the friend search and back, home, the shop's offer 4 bought, the customisation top and weapon top"
