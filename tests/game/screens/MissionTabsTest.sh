#!/bin/sh
# The mission page's tabs on the built world, headless against both servers on loopback, driven by input alone: a
# new player's road to the third mission's page, down its lists by the mouse wheel, then its Rewards tab and its
# Enemies tab; then the fourth mission's page (its goal two gunships) and its Enemies tab; then the fifth's (a distance
# to ride, its goal flag). The rewards the server's
# mission rows carry are listed by their names, the bosses' and enemies' rows show their icons (the boss row loads
# the large form of its icon bundle, an enemy row and an enemy goal line the type's own picture): the asset server
# answers every download, the engine log names no text without its row, and the frames are held against reference
# pictures.
#   MissionTabsTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set MISSION_TABS_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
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

# The player on the input file to FRAMES against both servers (WORLD_SERVER_ARGS for the test game server), as
# SCENARIO; a run that ends badly fails.
play_run() { # SCENARIO FRAMES [WORLD_SERVER_ARGS]
    scenario=$1
    world_server_args=${3:-} start_world_servers "$home"
    "$player" --headless --home="$home" --bundle="$bundle" --frames "$2" --input="$work/input.jsonl" \
        >"$work/run.out" 2>&1
    status=$?
    stop_servers
    [ $status -eq 0 ] || fail "the player ended with status $status"
}

# The frames against their references, with at most PERCENT of the pixels differing (empty: the check's default).
held_frames() { # PERCENT SHOT...
    percent=$1
    shift
    for shot in "$@"; do
        [ -f "$shots/$shot.png" ] || fail "no frame $shot"
        [ "${MISSION_TABS_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$here/reference/mission-$shot.png"
        # shellcheck disable=SC2086 # an empty limit is the check's default
        "$framecheck" "$shots/$shot.png" "$here/reference/mission-$shot.png" $percent || fail "the frame $shot"
    done
}

# A new player to the first chapter's mission list, dragged to its end so that its first rows are at the top.
first_chapter_by_drag() {
    new_player_login
    tap 2350 256 300
    close_explanation 2500
    tap 2600 284 75
    drag 2800 284 220 284 40        # the chapters to their end: the first is the last row
    tap 3000 284 246
}

# The road of the menu road test as far as the mission's page (its steps far apart for the replies and downloads),
# down the two lists by the mouse wheel: the first chapter and its third mission are only where the taps land once
# the wheel has moved each list to its end.
{
    new_player_login
    tap 2350 256 300                # the bar's mission button
    close_explanation 2500          # its explanation page: a new player's first visit
    tap 2600 284 75                 # the normal tab
    wheel 2800 284 200 5            # the chapters: the first comes last
    capture 2950 chapters-wheeled   # the list at its end
    tap 3000 284 246
    wheel 3300 284 200 3            # its missions, likewise
    tap 3500 284 140                # the third mission, Harbour 3 (its boss's)
    capture 3850 outline            # its clear conditions: the boss, then the stage's time limit
    tap 3900 209 74                 # the Rewards tab
    capture 4100 rewards
    tap 4150 294 74                 # the Enemies tab
    capture 4400 enemies
} >"$work/input.jsonl"

start_world_servers "$home"

scenario="mission tabs"
"$player" --headless --home="$home" --bundle="$bundle" --frames 4500 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log" "$work/assets.jsonl"
[ $status -eq 0 ] || fail "the player ended with status $status"

grep -q '"status":404' "$work/assets.jsonl" && fail "a download was refused: $(grep -m1 '"status":404' "$work/assets.jsonl")"
for text in "missing text key" "Exception"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done
# The boss row's picture came in its large form: Harbour 3's boss's own drawn picture.
md5=$(manifest_field iBoss1003L md5)
[ -n "$md5" ] || fail "the manifest has no bundle iBoss1003L"
grep "\"name\":\"$md5\"" "$work/assets.jsonl" | grep -q '"status":200' || fail "the boss's large icon was not fetched"

held_frames "" chapters-wheeled outline enemies
# The rewards are held closely (0.02% of the pixels): a row's level, count and obtained mark keep inside its frame.
held_frames 0.02 rewards

# An enemy mission's page: Harbour 4's goal line (two gunships) beside the gunship's small square picture, and its
# Enemies tab's row with the gunship's own picture, both fetched as drawn for the type (no plate shared by every
# type).
rm -rf "$home" && mkdir -p "$home"
{
    first_chapter_by_drag
    tap 3500 284 166                # Harbour 4, the second row of the list at its top
    capture 3850 gunship-outline
    tap 3900 294 74                 # the Enemies tab
    capture 4100 gunship-enemies
} >"$work/input.jsonl"
play_run "mission tabs, an enemy mission" 4200
for icon in iEnemy1004S iEnemy1004; do
    md5=$(manifest_field $icon md5)
    [ -n "$md5" ] || fail "the manifest has no bundle $icon"
    grep "\"name\":\"$md5\"" "$work/assets.jsonl" | grep -q '"status":200' ||
        fail "the gunship's picture $icon was not fetched"
done
held_frames "" gunship-outline gunship-enemies

# A goal without an enemy: Harbour 5's page, its distance to ride beside the goal flag the condition's item lays out
# (it was the kit's red and green marker), held closely (0.1% of the pixels).
rm -rf "$home" && mkdir -p "$home"
{
    first_chapter_by_drag
    tap 3500 284 114                # Harbour 5, the first row of the list at its top
    capture 3850 goal-outline
} >"$work/input.jsonl"
play_run "mission tabs, a distance mission" 3900
held_frames 0.1 goal-outline

# A cleared mission's page shows the auto-play switch (its check box empty, then ticked by a tap): the same road to
# Harbour 3 against fixtures whose Harbour 3 row has one clear.
mkdir -p "$work/fixtures"
cp "$content"/fixtures/*.json "$work/fixtures/" || fail "copying the fixtures"
python3 -c 'import json, sys
path = sys.argv[1] + "/mission_chapters.json"
rows = json.load(open(path))
next(r for r in rows if r["id"] == 50010003)["clear_count"] = 1
json.dump(rows, open(path, "w"), indent=1)' "$work/fixtures" || fail "the cleared mission's fixtures"
rm -rf "$home" && mkdir -p "$home"
{
    new_player_login
    tap 2350 256 300
    close_explanation 2500
    tap 2600 284 75
    wheel 2800 284 200 5
    tap 3000 284 246
    wheel 3300 284 200 3
    tap 3500 284 140                # Harbour 3, cleared once
    capture 3850 auto-off
    tap 3900 434 155                # the auto-play switch
    capture 4100 auto-on
} >"$work/input.jsonl"
play_run "mission tabs, cleared" 4200 "--fixtures $work/fixtures"
held_frames "" auto-off auto-on

echo "mission tabs: the rewards are listed by name and the enemies with their icons; a cleared mission's auto play"
