#!/bin/sh
# The older weapon customisation on the game's own 2D layer, headless on the built world against the asset server
# and the test game server on loopback, driven only by the taps of one input file. The boot's debug entry (stored
# switches "debug_entry" and "ket6", the network off) leads to the debug settings' item page, whose grants fill the
# local boxes (weapons of every kind, ten of each material, one of each orbium, 20,000 kor); "EXIT", the friend menu
# and its home button reach "HomeTop", whose customisation button opens "Custom" and its weapon icon
# "CustomWeapon".
# - create: the catalogue of recipes, w001001 picked, its recipe and cost shown, created (kor and materials taken,
#   a new weapon in the box), the message closed by a tap;
# - equip: a weapon picked, its detail window, equipped, the message closed, the weapon top again;
# - orbium: a weapon with open pits picked, the pit editor, two orbium fitted and the first taken out again,
#   confirmed; a weapon without open pits refused with its message;
# - reinforce: a weapon picked, the additional-material slot, a material looked at and put in, strengthened (one
#   level, its price and materials and the additional piece taken);
# the back bar from the weapon top returns to "Custom". Frames of each step against reference pictures; the game
# server sees no call (the local model only).
#   CustomWeaponTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set CUSTOM_WEAPON_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at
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

# Points of the landscape screen (input points are halved pixels). The debug GUI draws in the centred 853 x 640
# design space (141.5 pixels in), its item page on the left edge; the weapon screens are laid out from the centre
# (design x + 141.5, halved), the weapon top's buttons from the right edge (283 pixels in).
{
    tap 90 191 32                   # the debug menu's "DebugSetting"
    tap 230 254 187                 # "Item"
    tap 300 80 82                   # "武器いろいろ": a weapon of every kind
    tap 340 80 157                  # "素材いろいろ×10"
    tap 380 80 232                  # "全オルビウム一個づつ"
    tap 420 284 32                  # "所持金+10000", twice
    tap 460 284 32
    tap 500 64 16                   # "戻る"
    tap 560 100 52                  # "EXIT"
    tap 660 191 96                  # the debug menu's "FriendTop"
    tap 960 106 296                 # the menu bar's home button
    tap 1260 248 296                # the menu bar's customisation button
    tap 1560 402 196                # the weapon icon
    capture 1900 top
    tap 1920 376 144                # "武器作成"
    capture 2000 create
    tap 2020 256 99                 # the first recipe, w001001
    capture 2100 preview
    tap 2120 284 288                # "作成する"
    capture 2200 created
    tap 2220 284 200                # anywhere: the message closes
    capture 2300 create2
    tap 2320 532 25                 # the back bar: the weapon top
    tap 2400 376 64                 # "装備武器変更"
    tap 2480 256 99                 # the newest weapon, the one just made
    capture 2560 equip
    tap 2580 334 280                # "装備する"
    capture 2660 equipped
    tap 2680 284 200                # anywhere: the weapon top
    capture 2760 top2
    tap 2780 376 104                # "オルビウム装着"
    tap 2820 95 39                  # the rarity tab: the rarest first (the grants share one obtained order)
    capture 2840 sorted
    tap 2860 326 99                 # the second weapon, w001022 (four open pits)
    capture 2940 orbium
    tap 2960 284 288                # "オルビウム変更"
    capture 3040 pits
    tap 3060 253 64                 # the first orbium: pit 1
    tap 3100 323 64                 # the second: pit 2
    tap 3140 253 64                 # the first again: out of pit 1
    capture 3220 pits2
    tap 3240 364 296                # "確定"
    capture 3320 fitted
    tap 3340 284 200                # anywhere: the weapon list
    tap 3420 532 25                 # the back bar: the weapon top
    tap 3500 376 184                # "武器強化"
    tap 3580 256 99                 # the newest weapon
    capture 3660 reinforce
    tap 3680 409 160                # the additional-material slot
    capture 3760 materials
    tap 3780 253 64                 # the first additional material
    capture 3860 material
    tap 3880 284 288                # "この素材を投入"
    capture 3960 reinforce2
    tap 3980 284 288                # "強化する"
    capture 4060 reinforced
    tap 4080 284 200                # anywhere: the weapon list
    tap 4160 532 25                 # the back bar: the weapon top
    tap 4240 532 25                 # the back bar: "Custom"
    capture 4540 custom
} >"$work/input.jsonl"

start_world_servers "$home"
sed 's/"ket6": 0/"ket6": 1, "debug_entry": 1/' "$home/servers.json" >"$home/servers.tmp" &&
    mv "$home/servers.tmp" "$home/servers.json"

scenario="weapon customisation"
"$player" --headless --home="$home" --bundle="$bundle" --frames "${CUSTOM_WEAPON_FRAMES:-4600}" \
    --input="$work/input.jsonl" >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | uniq | tr '\n' ' ')
[ "$scenes" = "DebugSetting 00Entry FriendTop HomeTop Custom CustomWeapon Custom " ] || fail "the scenes: $scenes"

# What each sequence did, in order, on the local model.
sed -n 's/^\(cWeapon[A-Za-z]*: .*\|mbCustomWeaponTop: back to .*\)$/\1/p' "$work/run.out" | grep -v '^cWeaponSequence: message' \
    >"$work/steps.txt"
cat >"$work/steps.expected" <<'STEPS'
cWeaponTopSequence: button 2
cWeaponCreateSequence: 14 recipes
cWeaponList: w001001
cWeaponCreateSequence: created w001001 (serial 1), kor 19700
cWeaponTopSequence: button 0
cWeaponList: w001001
cWeaponEquipSequence: equipped w001001
cWeaponTopSequence: button 1
cWeaponList: sort 0
cWeaponList: w001022
cWeaponOrbiumSequence: orbium 1, next pit 1
cWeaponOrbiumSequence: orbium 2, next pit 2
cWeaponOrbiumSequence: orbium 1, next pit 0
cWeaponOrbiumSequence: pits of w001022 stored
cWeaponTopSequence: button 3
cWeaponList: w001001
cWeaponReinforceSequence: additional material slot
cWeaponReinforceSequence: w001001 level 2 attack 123, kor 19600
mbCustomWeaponTop: back to Custom
STEPS
diff "$work/steps.expected" "$work/steps.txt" >"$work/steps.diff" || fail "the steps: $(cat "$work/steps.diff")"
# The four messages, each closed by a tap.
[ "$(grep -c '^cWeaponSequence: message' "$work/run.out")" = 4 ] || fail "not four messages"
for text in "を作成しました" "を装備しました" "のオルビウムを設定しました" "を強化しました"; do
    grep -q "^$text\"\$" "$work/run.out" || fail "no message $text"
done

# The network is off and the screens are local: not even the launch is sent.
[ -s "$work/game.log" ] && fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
grep -q '"status":404' "$work/assets.jsonl" && fail "a bundle the asset server does not have"
for text in "no prefab" "ASSERT:no" "ASSERT:missing" "Exception" "missing text key" "no screen for the menu name" \
    "Not Loaded Texture" "font not found"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done

# Every text of the captured screens stays on its plate, off the buttons and off the other texts, except where the
# screens put them on purpose: a step's window buttons and the expense view's figures lie over the weapon list, which
# stays drawn but inactive behind the step, and the addition slot's "tap to choose" line touches its thumbnail.
layout_clean 'over the button cScrollList/WeaponThumbnail_|text "タップで選択".* over the button cAdditionRecipe/IngredientDBThumbnail_'

for shot in top create preview created create2 equip equipped top2 orbium pits pits2 fitted reinforce materials \
    material reinforce2 reinforced custom; do
    reference="$here/reference/custom-weapon-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${CUSTOM_WEAPON_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done

echo "weapon customisation: created, equipped, orbium fitted and taken out, strengthened with a material, back to Custom"
