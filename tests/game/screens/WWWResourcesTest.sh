#!/bin/sh
# The icon download test, headless on the built world against the asset server and the test game server on
# loopback, driven only by the taps of one input file. With the boot's debug entry switched on (the stored switch
# "debug_entry") the boot scene shows its debug menu; "WWWResources" changes to the icon download test, which fetches
# its ten user icons by name from the asset server (loose files of the world, four at a time, plain requests with the
# manifest's versions). The asset server fails the fourth icon once: its cell says "not loaded" until "reload" asks
# for it alone; "delete" empties the grid and "reload" fetches all ten again; "00entry" goes back to the debug menu.
# Frames against reference pictures; the asset server's log.
#   WWWResourcesTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set WWW_RESOURCES_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking at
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
fail_logs="$work/run.out $work/assets.jsonl"
. "$here/../../support/WorldRun.sh"

build_world "$builder" "$content"
home="$work/home"
shots="$work/shots"
mkdir -p "$home" "$shots"

riders="Elvaine Brunek Pawlen Tev Kaelo Fennor Malvek Nera Corvel Lisk"
md5s=""
for rider in $riders; do
    md5=$(manifest_field "user_icon/icon_${rider}_00.png" md5)
    [ -n "$md5" ] || fail "the manifest lists no file user_icon/icon_${rider}_00.png"
    md5s="$md5s $md5"
done
tev=$(manifest_field "user_icon/icon_Tev_00.png" md5)
# The icons' requests, in the order the server answered them: "<md5> <status>" lines.
icon_requests() {
    for md5 in $md5s; do grep "\"name\":\"$md5\"" "$work/assets.jsonl"; done |
        sed -n 's/.*"name":"\([0-9a-f]*\)".*"status":\([0-9]*\).*/\1 \2/p' | sort
}

# Points of the landscape screen (the debug menu and the test draw in the centred 853 x 640 design space, 141.5
# pixels in).
{
    tap 90 190 288                  # the debug menu's "WWWResources"
    capture 400 icons
    tap 420 262 304                 # "reload": the failed icon alone
    capture 520 reloaded
    tap 540 182 304                 # "delete"
    capture 580 deleted
    tap 600 262 304                 # "reload": all ten again
    capture 720 again
    tap 740 100 304                 # "00entry"
    capture 900 entry
} >"$work/input.jsonl"

world_asset_args="--fault $tev=500x1"
start_world_servers "$home"
sed 's/"ket6": 0/"ket6": 0, "debug_entry": 1/' "$home/servers.json" >"$home/servers.tmp" &&
    mv "$home/servers.tmp" "$home/servers.json"

scenario="icon download test"
"$player" --headless --home="$home" --bundle="$bundle" --frames 940 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
[ $status -eq 0 ] || fail "the player ended with status $status"

scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | uniq | tr '\n' ' ')
[ "$scenes" = "WWWResourcesTest 00Entry " ] || fail "the scenes: $scenes"
[ "$(grep -c '^mbEntryMain: debug entry$' "$work/run.out")" = 2 ] || fail "the debug entry was not shown twice"

# Every icon twice with 200 (the first load or the failed one's reload, and the load after "delete"); the fourth
# once more with the injected 500; each with its manifest version.
requests=$(icon_requests)
[ "$(echo "$requests" | grep -c ' 200$')" = 20 ] || fail "the icons' answered requests: $requests"
[ "$(echo "$requests" | grep -c " 500$")" = 1 ] && echo "$requests" | grep -q "^$tev 500$" ||
    fail "the failed request: $requests"
grep "\"name\":\"$tev\"" "$work/assets.jsonl" | grep -vq '"version":"0000000001"' && fail "a version other than 1"
grep -q 'user_icon/icon_Tev_00.png: load error!' "$work/run.out" || fail "the failed icon was not logged"
grep -q '"status":404' "$work/assets.jsonl" && fail "a file the asset server does not have"
for text in "no prefab" "ASSERT:no" "Exception" "missing text key" "GetVersion(user_icon" "WWWCached"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done

for shot in icons reloaded deleted again; do
    reference="$here/reference/www-resources-$shot.png"
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${WWW_RESOURCES_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$reference"
    "$framecheck" "$shots/$shot.png" "$reference" || fail "the frame $shot"
done
"$framecheck" "$shots/entry.png" "$here/reference/old-entry.png" || fail "the frame entry"

echo "icon download test: ten icons by name, a failed one reloaded alone, deleted and reloaded, back to the entry"
