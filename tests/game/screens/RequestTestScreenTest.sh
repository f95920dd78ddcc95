#!/bin/sh
# The request test screen, headless on the built world against the asset server and the test game server on
# loopback, on an iPad's 2048 x 1536 screen (the grid's nine columns need its width), driven only by the taps, text
# and keys of one input file. The boot's debug entry (stored switches "debug_entry" and "ket6") opens "RequestTest",
# whose start switches the environment. Logged out the grid holds 23 cells with the red login button; the login of a
# new account turns it into the character creation; after that every one of the 82 cells is tapped in drawing order.
# One table holds a row per cell: its label, the server call it sends (or none) and the error lines its press writes
# (the screen writes through the game's logger, whose info lines reach no log; a press whose action raises leaves the
# exception in the engine log with the screen's OnGUI as its place). The server refuses two calls with a code of our
# choosing beside its own refusals, so the failure handlers' own messages and the common dialog (answered by Return)
# show; the text field sends a typed name cut to 16 characters and refuses a text that is no number. Frames of the logged-out grid, the full grid and the information panel (shared key
# masked) against reference pictures.
#   RequestTestScreenTest.sh <player> <contentbuilder> <assetserver> <gameserver> <frame_check> <content> <work>
#   Set REQUEST_TEST_UPDATE=1 to copy the captured frames over this test's reference pictures (after looking).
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

key() { # FRAME NAME: pressed and released two frames later
    printf '{"frame": %d, "type": "key", "key": "%s", "down": true}\n' "$1" "$2"
    printf '{"frame": %d, "type": "key", "key": "%s", "down": false}\n' $(($1 + 2)) "$2"
}
text() { printf '{"frame": %d, "type": "text", "text": "%s"}\n' "$1" "$2"; }
# Cell K of the grid (counted from 1 in drawing order) lies in column ceil(K / 10), row (K - 1) mod 10, at
# 170 x column - 160, 70 x row + 10 pixels, 160 x 60: its centre, in points (half the pixels).
cell() { # FRAME K
    c=$((($2 + 9) / 10))
    r=$((($2 - 1) % 10))
    tap "$1" $(((170 * c - 80) / 2)) $(((70 * r + 40) / 2))
}

# One row per cell of the logged-in grid: cell|label|call sent ("-": none)|the lines written after the press, split
# by ";" ("-": none; the handlers' info lines reach no log in the game). A refused call's row names its failure line;
# a coded failure's own message follows it (the serial code's once its dialog closed); the developer payload's
# request reports its product id.
cat >"$work/table" <<'EOF'
6|<color=black>LoginAPI(reloaded)</color>|/login|-
7|Initialize Purchae|-|-
8|Buy Item|-|-
9|RecoverySupporter|/recovery_supporter|-
10|StartRaidMission|/start_mission|[error] ===call onStartMissionFailed ===
11|StartRaidMissionRescue|/start_mission|[error] ===call onStartMissionFailed ===
12|EndRaidMission|/end_mission|[error] ===call onEndMissionFailed===
13|EndRaidMissionKill|/end_mission|[error] ===call onEndMissionFailed===
14|EndRaidMissionRescue|/end_mission|[error] ===call onEndMissionFailed===
15|EndRaidMissionRescueKill|/end_mission|[error] ===call onEndMissionFailed===
16|AddRaidReward|/add_raid_reward|-
17|AddRaidRouletteReward|/add_raid_roulette_reward|-
18|SendRescue|/send_rescue|-
19|ReceiveAchievementAPI|/receive_achievement|-
20|AcceptFriendAPI|/accept_friend|-
21|AddRewardAPI|-|-
22|ChangeEquipBikeAPI|-|-
23|ChangeEquipWeaponAPI|-|-
24|ChangeEquipOrbiumAPI|-|-
25|ChangeCostumeAPI|-|-
26|ChangeUserIconAPI|-|-
27|ChangeProtectedOrbiumAPI|-|[error] リクエストパラメータが不正です
28|ContinueMissionAPI|-|[exception] ArgumentNullException: Argument cannot be null.
29|CreateWeapon|-|-
30|CreateBike|-|-
31|DecomposeWeapon|-|-
32|CreateBike|-|-
33|DecomposeBike|-|-
34|EndMissionAPI|/end_mission|[error] ===call onEndMissionFailed===
35|RetireMissionAPI|/retire_mission|-
36|AddRewardAPI|-|-
37|EvolveOrbiumAPI|-|-
38|GetDeveloperPayloadAPI|/get_developer_payload|[error] PRODUCT ID : com.tavro.test.gem_pack_large
39|InputSerialCodeAPI|/input_serial_code|[error] ===call onInputSerialCodFailed===;[error] 既に使われているシリアルコードです
40|InputInviteCodeAPI|/input_invite_code|-
41|ReceiveGiftAPI(all)|-|-
42|KeepAliveAPI|/keep_alive|-
43|RejectFriendAPI|-|-
44|RequestCancelFriendAPI|-|-
45|RequestFriendAPI|/request_friend|-
46|RequestRejectFriendAPI|-|-
47|SellOrbiumAPI|-|-
48|SellMaterialAPI|/sell_material|[error] ===call onSellMaterialFailed===
49|StartMissionAPI|-|-
50|StartEventMissionAPI|/start_mission|[error] ===call onStartMissionFailed ===
51|StrengthenBikeAPI|-|-
52|StrengthenWeaponAPI|-|-
53|<color=yellow>getUserDataIF</color>|-|-
54|StrengthenOrbiumAPI|-|-
55|useCrystalAPI|/use_crystal|[error] ===call onUseCrystalFailed===;[error] クリスタルが足りない
56|GetAssistantRequestAPI|/get_assistant|-
57|GetWeaponLibrary|/get_weapon_library|-
58|GetOrbiumLibraryRequesttAPI|/get_orbium_library|-
59|GetRaidRanking|-|-
60|GetVersusRanking|-|-
61|GetChallengeRanking|-|-
62|GetWeekMission|-|-
63|GetGuerrillaMission|-|-
64|GetChallengeMission|-|-
65|PreComposition|/pre_composition|-
66|getMissionListIF|-|-
67|getGimmickListIF|-|-
68|getGiftListIF|-|-
69|getReceivedGiftListIF|-|-
70|getWeaponListIF|-|-
71|getOrbiumListIF|-|-
72|getItemListIF|-|-
73|getBikeListIF|-|-
74|getUserCostumeIF|-|-
75|getShopItemListIF|-|-
76|changeName|/change_name|-
77|changeNationality|/change_nationality|-
78|getMaterial|-|-
79|getUnlockBikeList|-|-
80|getUnlockWeaponList|-|-
81|searchUserRequestTypeId|/search_user|[error] ===call onSearchUser===
82|searchUserRequestTypeId|/search_user|[error] ===call onSearchUser===
EOF

# The text field (cell 4) holds "0" at the start. Before cell 27 it is set to "abc" (no number: the orbium button
# refuses it), then to "7", before cell 76 to 20 characters, of which the field keeps 16. Every tap is followed by Return, which
# answers the common dialog when a refused call opened one and does nothing otherwise.
retype() { # FRAME TEXT: the field emptied by two backspaces and typed again
    cell "$1" 4
    key $(($1 + 6)) backspace
    key $(($1 + 10)) backspace
    key $(($1 + 14)) backspace
    text $(($1 + 20)) "$2"
}
{
    tap 60 288 538                  # the debug menu's "RequestTest"
    capture 200 logged-out
    cell 220 6                      # LoginAPI: a new account
    cell 320 6                      # CreateCharacterAPI
    capture 420 full
    cell 430 5                      # ShowInformation
    capture 460 information
    cell 470 5                      # HideInfomration
    frame=500
    for k in $(cut -d'|' -f1 "$work/table"); do
        case $k in
        27) retype $frame abc && frame=$((frame + 30)) ;;
        28) retype $frame 7 && frame=$((frame + 30)) ;;
        76) retype $frame RiderNameOfTwenty20 && frame=$((frame + 30)) ;;
        esac
        cell $frame "$k"
        key $((frame + 16)) return
        frame=$((frame + 30))
    done
} >"$work/input.jsonl"
frames=$(($(tail -n 1 "$work/input.jsonl" | jq .frame) + 60))

world_server_args="--refuse /use_crystal=39 --refuse /input_serial_code=220 --record /change_name=$work/name.jsonl
--record /search_user=$work/search.jsonl"
start_world_servers "$home"
sed 's/"ket6": 0/"ket6": 1, "debug_entry": 1/' "$home/servers.json" >"$home/servers.tmp" &&
    mv "$home/servers.tmp" "$home/servers.json"

scenario="request test screen"
"$player" --headless --device=iPad3,1 --home="$home" --bundle="$bundle" --frames "$frames" \
    --input="$work/input.jsonl" >"$work/run.out" 2>&1
status=$?
stop_servers
touch "$work/game.log"
[ $status -eq 0 ] || fail "the player ended with status $status"

scenes=$(sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | uniq | tr '\n' ' ')
[ "$scenes" = "RequestTest " ] || fail "the scenes: $scenes"
# The screen's lines: the error lines its handlers write through the game's logger (its info lines reach no log in
# the game) and the exceptions its presses raise. An error reaches the engine log as its text, the calling function,
# an empty line and the logger's source line; the local store's own read notes are not the screen's. An exception
# is its message followed by the screen's OnGUI.
awk '
    { line[NR] = $0 }
    $0 == "UI_RequestTest:OnGUI()" && NR > 1 && line[NR - 1] ~ /Exception: / { print "[exception] " line[NR - 1] }
    $0 == "[game/data/util/Logger.cpp line 94] " && NR > 3 && line[NR - 3] !~ /^local read of table / {
        print "[error] " line[NR - 3]
    }' "$work/run.out" >"$work/lines"
# The rows' lines in the table's order (the logged-out login and the creation write none) are all the screen wrote.
awk -F'|' '$4 != "-" { n = split($4, part, ";"); for (k = 1; k <= n; k++) print part[k] }' "$work/table" \
    >"$work/expected-lines"
cmp -s "$work/expected-lines" "$work/lines" ||
    fail "the lines written: $(diff "$work/expected-lines" "$work/lines" | tr '\n' '|')"

# The calls the server saw, in order: the login, the creation, then the table's calls.
expected=$( (echo /login && echo /create_character && cut -d'|' -f3 "$work/table" | grep -v '^-$') | tr '\n' ' ')
calls=$(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')
[ "$calls" = "$expected" ] || fail "the calls: $calls (expected $expected)"

# The refused calls' dialogs, each answered.
alerts=$(grep -c '^Alert: "Error" answered with button 0$' "$work/run.out")
[ "$alerts" = 11 ] || fail "$alerts dialogs answered: $(grep '^Alert:' "$work/run.out" | sort | uniq -c)"

# What the text field sent: the typed name cut to 16 characters, the search's id and kinds (0 by id, 1 recommended).
grep -q '"name":"RiderNameOfTwent"' "$work/name.jsonl" || fail "the name sent: $(cat "$work/name.jsonl")"
[ "$(wc -l <"$work/search.jsonl")" = 2 ] || fail "the searches sent: $(cat "$work/search.jsonl")"

grep -q '"status":404' "$work/assets.jsonl" && fail "a bundle the asset server does not have"
for text in "no prefab" "ASSERT:no" "ASSERT:missing" "missing text key" "no screen for the menu name"; do
    grep -q "$text" "$work/run.out" && fail "the engine log: $(grep -m1 "$text" "$work/run.out")"
done
# The only exceptions are those the presses raised in the screen's OnGUI (counted among its lines above).
stray=$(awk '
    { line[NR] = $0 }
    END {
        for (k = 1; k <= NR; k++)
            if (line[k] ~ /Exception:/ && line[k + 1] != "UI_RequestTest:OnGUI()") { print line[k]; exit }
    }' "$work/run.out")
[ -z "$stray" ] || fail "the engine log: $stray"

for shot in logged-out full information; do
    [ -f "$shots/$shot.png" ] || fail "no frame $shot"
    [ "${REQUEST_TEST_UPDATE:-0}" = 1 ] && cp "$shots/$shot.png" "$here/reference/request-test-$shot.png"
    "$framecheck" "$shots/$shot.png" "$here/reference/request-test-$shot.png" || fail "the frame $shot"
done

echo "request test screen: 82 cells, each call and reply handler as its row says, refusals and the text field"
