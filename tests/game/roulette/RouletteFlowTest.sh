#!/bin/sh
# The reward roulette on the built world, headless: the game's content with a first level that starts mission 1001
# (mbRouletteFlowDriver: "/start_mission" to the test game server, the end bridge's "/end_mission", the hand-over
# the duel's win sequence makes, all on loopback) and then the "Roulette" scene at a fixed frame, driven by one input
# file: a touch during the gauge, a tap that stops the ring, taps on the won pocket's two neighbours and on the decide
# button. What happens is read from the driver's lines in the engine log and the game server's request log; two
# frames are captured.
#   RouletteFlowTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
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

# The game's own world with a watching driver beside its start (the restart's second run), then the driver's world.
mkdir -p "$work/title-src" && cp -r "$content/." "$work/title-src/" || fail "copying the content"
jq '.player.levels["00Entry"] += [{"name": "RouletteWatch",
      "behaviours": [{"class": "mbRouletteFlowDriver", "fields": {"m_MissionId": ""}}]}]' \
    "$content/content.json" >"$work/title-src/content.json" || fail "the title world's description"
build_world "$builder" "$work/title-src"
mv "$work/bundle" "$work/bundle-title"
build_driver_world "$builder" "$content" RouletteFlow '[{"class": "mbRouletteFlowDriver", "fields": {"m_RouletteFrame": 600}}]'

home="$work/home"
shots="$work/shots"
mkdir -p "$home" "$shots"
said() { sed -n 's/^mbRouletteFlowDriver: \(.*\) at frame [0-9]*$/\1/p' "${1:-$work/run.out}"; }
frame_of() { sed -n "s/^mbRouletteFlowDriver: $1 at frame \([0-9]*\)$/\1/p" "$work/run.out" | head -n 1; }

# The taps, in clock frames of the input file (two to a game frame: game frame n is clock frame 2 (n - 2)), with the
# roulette made at game frame 600: a touch in the gauge's fill (game frame 615), the stop tap in the
# steady spin (850), the won pocket's two neighbours (940, 960; the stop turns the won pocket to the front, so they
# sit within a few points of the same places whichever candidate won), the decide button (990), the confirmation's
# OK (1020) and, once the gotten prizes have slid in, a tap that closes the list (1400).
{
    tap 1226 300 300
    tap 1696 300 160
    tap 1876 199 239
    tap 1916 364 239
    tap 1976 477 275
    tap 2036 412 230
    tap 2796 300 160
} >"$work/input.jsonl"

scenario="spin"
world_server_args="--record /add_reward=$work/add_reward.jsonl"
start_world_servers "$home" ", \"roulette_capture_dir\": \"$shots\""
world_server_args=""
"$player" --headless --home="$home" --bundle="$bundle" --frames 4800 --input="$work/input.jsonl" >"$work/run.out" 2>&1
status=$?
sleep 0.3
stop_servers
[ $status -eq 0 ] || fail "the player ended with status $status"

said | grep -qx "mission 1001 started" || fail "the mission did not start: $(said | head -n 2 | tr '\n' '|')"
said | grep -qx "draw pockets 10 bonus 1 rare 1 hits 2 5 7" || fail "the draw: $(said | grep '^draw')"
said | grep -qx "roulette made, icons loaded" || fail "the roulette's making: $(said | grep '^roulette made')"
# The taps below are scripted for a roulette held to frame 600 (the driver sees it made on the next).
[ "$(frame_of 'roulette made, icons loaded')" = 601 ] ||
    fail "the roulette was made at frame $(frame_of 'roulette made, icons loaded'), not 601 (the end request or the icons took too long)"
# The scene change loads the roulette's bundles from the scenes' access table as the game's own road does, the duel
# atlas among them, so the selection's decide and detail buttons are drawn with their labels.
said | grep -qx "Roulette bundles Sound_Se Duel_Views ChaseDuel" || fail "the roulette's bundles: $(said | grep '^Roulette bundles')"
duel_atlas=$(printf %s ChaseDuel.tavro3d | md5sum | cut -c1-32)
grep "\"name\":\"$duel_atlas\"" "$work/assets.jsonl" | grep -q '"status":200' || fail "the duel atlas was not fetched"
said | grep -qx "drawn decide labelled detail labelled" || fail "the drawn buttons: $(said | grep '^drawn')"
# 4 while the gauge fills, 8 after the touch, 1 once the gauge is gone.
[ "$(said | sed -n 's/^time scale //p' | tr '\n' ' ')" = "1 4 8 1 " ] ||
    fail "the time scale: $(said | grep '^time scale' | tr '\n' ' ')"
# The gauge's wisps fly in the built scene (its set camera is the main camera their homing converts through).
said | grep -q '^wisps flying [1-9]' || fail "no wisps in the gauge's fill: $(said | grep '^wisps')"
# The bonus item (pocket 4's) and the rare drop (pocket 6's) fly in before the spin.
[ "$(said | grep -E '^(bonus card|rare drop card|phase 6)' | tr '\n' '|')" = "bonus card 0 in|rare drop card 0 in|phase 6|" ] ||
    fail "the fly-ins: $(said | grep -E '^(bonus|rare|phase)' | tr '\n' '|')"
# The tap stops the ring at once, on the candidate the stop decision picked (its record names the won pocket).
stop_frame=$(frame_of 'stop record [0-2] pocket [257]')
tap_frame=$(sed -n 's/^mbRouletteFlowDriver: touch at frame \([0-9]*\)$/\1/p' "$work/run.out" | sed -n 2p)
[ -n "$stop_frame" ] && [ "$stop_frame" -le $((tap_frame + 1)) ] ||
    fail "the stop (tap at $tap_frame): $(grep 'stop record' "$work/run.out")"
record=$(said | sed -n 's/^stop record \([0-9]\) pocket \([0-9]\)$/\1 \2/p')
case "$record" in "0 2" | "1 5" | "2 7") ;; *) fail "the stop record names another pocket: $record" ;; esac
won=${record#* }
# Both neighbours reserved, one tap each, then the decision: the claim, the price of two added pockets (12 of the
# reply's totals) off the player's 30 gems as the server reports them, and the menu scene once.
[ "$(said | sed -n 's/^reserved //p' | tail -n 1)" = "$(printf '%s\n' $(((won + 9) % 10)) $(((won + 1) % 10)) | sort -n | tr '\n' ' ' | sed 's/ $//')" ] ||
    fail "the reserved pockets (won $won): $(said | grep '^reserved' | tr '\n' '|')"
[ "$(said | sed -n 's/^gems //p' | tr '\n' ' ')" = "30 18 " ] || fail "the gems: $(said | grep '^gems' | tr '\n' ' ')"
# The scene's gem window reads the cost against the player's gems: nothing with its caution at first, 12 of 30 with
# both neighbours, then the payment counts down to 0 of 18.
gem_window=$(said | sed -n 's/^gem window //p' | tr '\n' '|')
case "$gem_window" in "0 / 30 + caution|"*"|12 / 30|"*"|0 / 18|") ;; *) fail "the gem window: $gem_window" ;; esac
[ "$(said | grep -c '^scene QRT_MainMenu')" = 1 ] || fail "the menu scene: $(said | grep '^scene' | tr '\n' ' ')"
[ "$(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')" = "/start_mission /end_mission /add_reward " ] ||
    fail "game server requests: $(tr '\n' ' ' <"$work/game.log")"
# The claim names its three pockets by their prizes: the won one and both neighbours, in pocket order, each with the
# draw's item, count and kind.
claimed=$(jq -c '[.select_pockets[] | [.pocket, .item_id, .item_count, .item_type]]' "$work/add_reward.jsonl")
drawn=$(jq -c --argjson p "[$(((won + 9) % 10)), $won, $(((won + 1) % 10))]" \
    '[.[0].reward[] | select(.pocket as $x | $p | index($x)) | [.pocket, (.item_id | tonumber), .count, .type]] | sort' \
    "$content/fixtures/roulette_rewards.json")
[ "$claimed" = "$drawn" ] || fail "the claim's pockets (won $won): $claimed, the draw's: $drawn"
grep -v '^SQLiteAsync : ' "$work/run.out" | grep -q "Exception" &&
    fail "a script exception: $(grep -v '^SQLiteAsync : ' "$work/run.out" | grep -m1 Exception)"

# The gauge one second into its fill, the selection one second after the stop (the ten cards with their numbers, the
# stop pointer, the won pocket's mark) and half a second after the second neighbour's reservation (their price tags)
# match their references. The ring stops
# on whichever candidate the tap met, so the stop frame has a reference per won pocket. ROULETTE_FLOW_UPDATE=1 writes
# the references from this run instead (never set in CI); a missing reference fails.
for shot in roulette-gauge roulette-stop roulette-selected; do
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    reference="$here/reference/$shot.png"
    [ $shot != roulette-gauge ] && reference="$here/reference/$shot-$won.png"
    if [ "${ROULETTE_FLOW_UPDATE:-0}" = 1 ]; then
        mkdir -p "$here/reference" && cp "$shots/$shot.png" "$reference"
    fi
    [ -f "$reference" ] || fail "no reference $(basename "$reference") (ROULETTE_FLOW_UPDATE=1 writes it)"
    # While the gauge fills the ring's cards differ by about 1.5% of the pixels from run to run (the capture's frame
    # meets them at slightly different moments): that frame is allowed 4%, the frames at rest the default 2%.
    limit=2
    [ $shot = roulette-gauge ] && limit=4
    "$framecheck" "$shots/$shot.png" "$reference" $limit || fail "the frame $shot"
done
cp -r "$shots" "$work/shots-spin" && cp "$work/run.out" "$work/run-spin.out"

# The restart: the first run is killed after the stop (the stop record is in the preferences), before the claim. The
# second runs the game from its title against the same game server, which reports the interrupted mission at login:
# the bare end request follows, the roulette shows the same won pocket without a spin, and the decide button claims
# it once after its confirmation, and a tap closes the gotten list.
scenario="restart"
rm -rf "$home" "$shots" && mkdir -p "$home" "$shots"
rm -f "$work/game.log" "$work/assets.jsonl"
assets_url=$(start_server assets "$assetserver" --manifest "$server" --strict --log "$work/assets.jsonl") ||
    fail "the asset server did not start"
game_url=$(start_server game "$gameserver" --manifest "$server" --log "$work/game.log" \
    --session "$session_id:$session_key" --roulette-interrupt 1001) || fail "the game server did not start"
write_server_settings "$home" ", \"chase_session_id\": \"$session_id\", \"chase_shared_key\": \"$session_key\""
{
    tap 1226 300 300
    tap 1696 300 160
} >"$work/input.jsonl"
# The first run is killed (no orderly end, so no write of the preferences at termination) once the selection is
# open: the stop record must already be on disk.
"$player" --headless --home="$home" --bundle="$bundle" --frames 3800 --input="$work/input.jsonl" >"$work/run.out" 2>&1 &
first=$!
for _ in $(seq 1 600); do
    said | grep -q "^phase 8$" && break
    kill -0 $first 2>/dev/null || break
    sleep 0.1
done
sleep 0.3
kill -9 $first 2>/dev/null
wait $first 2>/dev/null
cp "$work/run.out" "$work/run-first.out"
record=$(said | sed -n 's/^stop record \([0-9]\) pocket \([0-9]\)$/\2/p')
[ -n "$record" ] || fail "the first run did not stop: $(said | tail -n 3 | tr '\n' '|')"
said | grep -q "^phase 8$" || fail "the first run did not reach the selection"
# The second: a new player's login on the title, then (far later: the replies take real time) the decide button.
{
    new_player_login
    tap 1796 477 275
    tap 1856 412 230
    tap 2496 300 160
} >"$work/input.jsonl"
"$player" --headless --home="$home" --bundle="$work/bundle-title" --frames 6000 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1
status=$?
sleep 0.3
stop_servers
[ $status -eq 0 ] || fail "the second run ended with status $status"
grep -q "^RouletteRestart: valid" "$work/run.out" || fail "the restart: $(grep RouletteRestart "$work/run.out")"
said | grep -qx "stop record [0-2] pocket $record" || fail "the won pocket again ($record): $(said | grep 'stop record')"
said | grep -q "^phase 6$" && fail "the restart spun the ring"
[ "$(said | grep -c '^scene QRT_MainMenu')" = 1 ] || fail "the menu scene: $(said | grep '^scene' | tr '\n' ' ')"
# The first run's start and end; the second's login (which names the interruption), the bare end, one claim.
[ "$(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ' | sed 's/ \/sync_user_data\| \/get_mission\| \/launch\| \/create_character//g')" = \
  "/start_mission /end_mission /login /end_mission /add_reward " ] ||
    fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
grep -qv "http=200 result=0$" "$work/game.log" && fail "a refused request: $(grep -v 'result=0$' "$work/game.log")"
grep -v '^SQLiteAsync : ' "$work/run.out" | grep -q "Exception" &&
    fail "a script exception: $(grep -v '^SQLiteAsync : ' "$work/run.out" | grep -m1 Exception)"

# The visits from the selection, on the driver's world with a player of 5 gems: the detail button opens the scene's
# reward detail, listing the pockets from the won one on; a tap on the won pocket's prize opens its material panel,
# shown once its three sources have reported ("/get_material_equipment_info" once); the back arrow closes the panel,
# then the detail. The two neighbours reserved (12 gems) and the decision give the shortage caution, whose way to
# the shop opens the scene's "Menu_Shop_Jem"; its back arrow returns to the selection with both reservations kept.
scenario="visits"
rm -rf "$home" && mkdir -p "$home" "$work/poor"
cp -r "$content/fixtures/." "$work/poor/"
jq '.[0].crystal = 5' "$content/fixtures/users.json" >"$work/poor/users.json" || fail "the poor player's fixture"
rm -f "$work/game.log" "$work/assets.jsonl"
assets_url=$(start_server assets "$assetserver" --manifest "$server" --strict --log "$work/assets.jsonl") ||
    fail "the asset server did not start"
game_url=$(start_server game "$gameserver" --manifest "$server" --log "$work/game.log" --fixtures "$work/poor" \
    --session "$session_id:$session_key") || fail "the game server did not start"
write_server_settings "$home" ", \"chase_session_id\": \"$session_id\", \"chase_shared_key\": \"$session_key\""
{
    tap 1226 300 300
    tap 1696 300 160
    tap 1876 477 35   # the detail button
    tap 1956 169 118  # the won pocket's prize in the list
    tap 2036 284 220  # two taps on the panel (its icons all load: no error box to close)
    tap 2096 284 220
    tap 2156 528 296  # back: the material panel
    tap 2236 528 296  # back: the detail
    tap 2316 199 239
    tap 2356 364 239
    tap 2416 477 275  # decide: too few gems
    tap 2476 412 230  # the caution's way to the shop
    tap 2676 528 296  # back from the shop
} >"$work/input.jsonl"
"$player" --headless --home="$home" --bundle="$bundle" --frames 3000 --input="$work/input.jsonl" >"$work/run.out" 2>&1
status=$?
sleep 0.3
stop_servers
[ $status -eq 0 ] || fail "the player ended with status $status"
visit_won=$(said | sed -n 's/^stop record \([0-9]\) pocket \([0-9]\)$/\2/p')
[ -n "$visit_won" ] || fail "the ring did not stop: $(said | tail -n 3 | tr '\n' '|')"
letters=""
for n in 0 1 2 3 4 5 6 7 8 9; do
    letters="$letters $(echo ABCDEFGHIJ | cut -c$(((visit_won + n) % 10 + 1)))"
    [ $n = 0 ] && letters="$letters*"
done
[ "$(said | grep -E '^(detail (open|closed)|material panel)' | tr '\n' '|')" = \
  "detail open:$letters|material panel $(jq -r ".[0].reward[$visit_won].item_id" "$content/fixtures/roulette_rewards.json") loading|material panel $(jq -r ".[0].reward[$visit_won].item_id" "$content/fixtures/roulette_rewards.json") shown|material panel closed|detail closed|" ] ||
    fail "the detail visit (won $visit_won): $(said | grep -E '^(detail (open|closed)|material)' | tr '\n' '|')"
[ "$(cut -d' ' -f1 "$work/game.log" | grep -c '^/get_material_equipment_info$')" = 1 ] ||
    fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
neighbours=$(printf '%s\n' $(((visit_won + 9) % 10)) $(((visit_won + 1) % 10)) | sort -n | tr '\n' ' ' | sed 's/ $//')
[ "$(said | grep -E '^(window|gem shop|reserved)' | tail -n 4 | tr '\n' '|')" = \
  "reserved $neighbours|window caution_window|gem shop open|gem shop closed|" ] ||
    fail "the shop visit: $(said | grep -E '^(window|gem shop|reserved)' | tr '\n' '|')"
[ "$(said | grep '^phase' | tail -n 1)" = "phase 8" ] || fail "not back in the selection: $(said | tail -n 3 | tr '\n' '|')"
grep -q "^/add_reward" "$work/game.log" && fail "a claim without a decision: $(tr '\n' ' ' <"$work/game.log")"

echo "roulette flow: gauge, fly-ins, the tapped stop on pocket $won, two neighbours bought and claimed; the restart shows pocket $record again and claims it once; the detail and the shop visited from the selection"
