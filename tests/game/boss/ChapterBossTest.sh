#!/bin/sh
# The second chapter's boss missions on the road a person takes, headless on the built world against the asset
# server and the test game server on loopback: a new player's login, home, missions, the second chapter, Dust Valley
# 1, 2, 3 or 5, the third chapter's Glass Canyon 1 to 3 or the fourth's Iron Pass 1 to 5, Ready, the free supporter,
# Ride out, the opening duel and the chase against its boss (004, 017, 032, 008, 009, 065, 085, 024, 025, 007, 002,
# 031).
# Ridden untouched, the rider takes the pick-ups of the middle lane (every lane has them on these stages) and the
# limit gauge fills; once the boss has shown its attacks, a touch on the boss's gauge requests the player's special
# ("Duel"), whose three prompts tapped in their perfect windows bring the boss down, to "/end_mission" and the result.
# What happens is read from the game's own log lines and the servers' logs; frames are held against references.
#   ChapterBossTest.sh <player> <contentbuilder> <assetserver> <gameserver> <chase_frame_check> <content> <work>
#   Set CHAPTER_BOSS_UPDATE=1 to copy the captured frames over the reference pictures (after looking at them).
# One run per boss (TAVRO_TEST_PART 004, 017, 032, 008, 009, 065, 085, 002, 007, 024, 025 or 031).
set -u
player=$1
builder=$2
assetserver=$3
gameserver=$4
framecheck=$5
content=$6
work=$7
here=$(cd "$(dirname "$0")" && pwd)
scenario="chapter 2 bosses"
fail_logs="$work/run.out $work/game.log"
. "$here/../../support/WorldRun.sh"

build_world "$builder" "$content"

# The road to the mission's Ride out (frame 4450): Dust Valley N (N 1 to 5), Glass Canyon N - 10 (N 11 to 13) or Iron
# Pass N - 20 (N 21 to 25). The chapters come largest id first: under the sixth chapter and the convoy chapter 5 (the
# first two rows) the fourth is the third row; the second is the second row from the end and the third the third
# once the list is dragged there. Their missions too (5 at the top): 5 is the first row, 4 the second and 3 the third unscrolled, 1
# and 2 the last two once dragged.
ride_out_chapter_mission() { # N
    new_player_login
    tap 2350 256 300
    tap 2600 284 75
    case $1 in
    1?) drag 2800 284 220 284 40 && tap 3000 284 140 ;;
    2?) tap 3000 284 217 ;;
    *) drag 2800 284 220 284 40 && tap 3000 284 192 ;;
    esac
    case $1 in
    1 | 11 | 21) drag 3300 284 220 284 40 && tap 3500 284 246 ;;
    2 | 12 | 22) drag 3300 284 220 284 40 && tap 3500 284 192 ;;
    3 | 13 | 23) tap 3500 284 210 ;;
    24) tap 3500 284 158 ;;
    5 | 25) tap 3500 284 106 ;;
    esac
    tap 3850 434 230
    tap 4200 184 85
    tap 4450 444 235
}
scenes() { sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | tr '\n' ' '; }
frames_match() { # FRAME...
    for name in "$@"; do
        [ -f "$shots/$name.png" ] || fail "no frame $name"
        if [ "${CHAPTER_BOSS_UPDATE:-0}" = 1 ]; then
            cp "$shots/$name.png" "$here/reference/$name.png"
        fi
        "$framecheck" "$shots/$name.png" "$here/reference/$name.png" 70 || fail "the frame $name"
    done
}

# One boss's run: BOSS, its mission (N as above, mission file M), the frame and point of the touch on the boss's
# gauge (FRAME@X,Y: the gauge's touch prompt follows the boss on screen, so the point is where the prompt is drawn
# then, and the frame "gauge" shows it there), the actions it must have run by then, its frames (NAME@FRAME) and
# the projectile classes it must have fired by then.
#   fight BOSS N M FIRE@X,Y "ACTIONS" "FRAMES" ["SHOTS"]
fight() {
    boss=$1 mission=$3 fire=${4%@*} at=${4#*@}
    scenario="boss $boss on mission $mission"
    shots="$work/shots-$boss" && mkdir -p "$shots"
    {
        ride_out_chapter_mission "$2"
        # The special's duel loads about 18 frames after the touch; each prompt is 1.5 s long and 2 s apart, and a
        # tap 0.99 s into it, as the closing ring meets the fixed one, is perfect.
        tap "$fire" "${at%,*}" "${at#*,}"
        tap $((fire + 83)) 284 160
        tap $((fire + 203)) 284 160
        tap $((fire + 323)) 284 160
        for frame in $6; do capture "${frame#*@}" "$boss-${frame%@*}"; done
        capture $((fire + 168)) "$boss-prompt"
        capture "$fire" "$boss-gauge"
        capture $((fire + 1050)) "$boss-result"
    } >"$work/input-$boss.jsonl"
    home="$work/home-$boss"
    rm -rf "$home" && mkdir -p "$home"
    start_world_servers "$home"
    "$player" --headless --home="$home" --bundle="$bundle" --frames $((fire + 1150)) \
        --input="$work/input-$boss.jsonl" >"$work/run.out" 2>&1
    status=$?
    stop_servers
    cp "$work/run.out" "$work/run-$boss.out"
    [ $status -eq 0 ] || fail "the player ended with status $status"

    bad=$(grep -v '^SQLiteAsync : ' "$work/run.out" | grep -e 'no prefab' -e 'ASSERT:no' -e 'missing text key' -e 'Exception')
    [ -z "$bad" ] || fail "unexpected lines: $(echo "$bad" | sort -u | head -n 3 | tr '\n' '|')"
    grep -q '"status":404' "$work/assets.jsonl" && fail "a download was refused: $(grep -m1 '"status":404' "$work/assets.jsonl")"
    # The mission brings its row's bundles, the boss's among them, and only those; no other boss's is fetched.
    brought=$(sed -n 's/^cMissionStartBridge: mission \([a-z0-9]*\) brings bundle \(.*\)$/\1 \2/p' "$work/run.out" | tr '\n' ';')
    # Bosses 025 and 065 play from the shared sound set bo_013001, in a bundle of its own.
    sounds=
    case $boss in 025 | 065) sounds=Chase_BossSound013001 ;; esac
    [ "$brought" = "$mission Chase_BossStages;$mission Chase_Boss$boss;${sounds:+$mission $sounds;}" ] ||
        fail "the mission's bundles: $brought"
    for name in Chase_BossStages Chase_Boss$boss $sounds; do
        grep "\"name\":\"$(manifest_field $name md5)\"" "$work/assets.jsonl" | grep -q '"status":200' ||
            fail "the bundle $name was not fetched"
    done
    for other in 002 003 004 005 006 007 008 009 017 024 025 031 032 065 085; do
        [ $other = $boss ] && continue
        md5=$(manifest_field Chase_Boss$other md5)
        [ -n "$md5" ] && grep -q "\"name\":\"$md5\"" "$work/assets.jsonl" && fail "the bundle Chase_Boss$other was fetched"
    done
    grep -q '^cMakeMap: race starts, goal BOSS' "$work/run.out" || fail "the race: $(grep '^cMakeMap: race' "$work/run.out")"
    # The boss enters from the mission's entry table and has run the named attacks before the hand-over.
    before=$(sed -n '1,/^cMakeMap: to the duel, scene /p' "$work/run.out" | sed -n 's/^cMakeMap: boss action //p' | tr '\n' ' ')
    # The main camera draws the boss before the hand-over: only then do its colliders meet the rider's attacks.
    case "$(sed -n '1,/^cMakeMap: to the duel, scene /p' "$work/run.out")" in
    *"cMakeMap: boss on screen"*) ;;
    *) fail "the boss was never counted on screen before the duel" ;;
    esac
    for action in $5; do
        case " $before" in *" $action "*) ;; *) fail "no $action before the duel: $before" ;; esac
    done
    for shot in ${7:-}; do
        sed -n '1,/^cMakeMap: to the duel, scene /p' "$work/run.out" | grep -q "^cMakeMap: shot $shot$" ||
            fail "no $shot before the duel"
    done
    grep -q '^cMakeMap: limit level 1, ' "$work/run.out" || fail "no limit level: $(grep 'limit level' "$work/run.out")"
    # "Duel" is requested once, by the player's special, and its three perfect prompts bring the boss down: the
    # mission is won and the result follows; the server hears the start of the mission, nothing during the stage,
    # then its end.
    [ "$(grep -c '^cMakeMap: to the duel, scene ' "$work/run.out")" -eq 1 ] &&
        grep -q '^cMakeMap: to the duel, scene 2, ' "$work/run.out" ||
        fail "the hand-over: $(grep 'to the duel' "$work/run.out" | tr '\n' ';')"
    [ "$(sed -n 's/^cQuickTimeActionTap: //p' "$work/run.out" | tr '\n' ';')" = \
      "tapped at 0.99 of 1.50 s, Perfect;tapped at 0.99 of 1.50 s, Perfect;tapped at 0.99 of 1.50 s, Perfect;" ] ||
        fail "the prompts: $(grep '^cQuickTimeActionTap' "$work/run.out" | tr '\n' ';')"
    [ "$(scenes)" = "QRT_Title QRT_MainMenu Duel Chase Duel " ] || fail "the scenes: $(scenes)"
    [ "$(cut -d' ' -f1 "$work/game.log" | sed -n '/^\/start_mission$/,$p' | tr '\n' ' ')" = "/start_mission /end_mission " ] ||
        fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
    grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a failed call: $(grep -v ' result=0$' "$work/game.log")"

    # The frames: the boss's moves come from the game's random draws and the race starts after downloads that take
    # real time while frames take none, so the margin holds the view whole rather than every pixel.
    names=""
    for frame in $6; do names="$names $boss-${frame%@*}"; done
    frames_match $names "$boss-gauge" "$boss-prompt" "$boss-result"
}

# Boss 004 splits into four bodies racing through the corners ahead (near attack A, from about frame 5700) and
# charges in its burning spin beside the rider (near attack B, about frame 7000 to 7300).
part 004 && fight 004 1 mission0006 7600@284,106 "ACTION_NEAR_ATTACK_A ACTION_NEAR_ATTACK_B" "split@5800 charge@7100"
# Boss 017's camera attacks: the orbit round the dragon (attack C, about frame 5700 to 5950) and the side view
# (attack E, about frame 6550 to 6750); then its thunder wall, five bolts standing across the lanes before they rush
# down the road together (attack D, about frame 7760 to 7830).
part 017 && fight 017 2 mission0007 8100@212,76 "ACTION_ATTACK_C ACTION_ATTACK_E ACTION_ATTACK_D" \
    "orbit@5900 side@6650 wall@7800" "cChaseBullet0174 cChaseBullet0175"
# Boss 032's ring of thunder pillars about the beast (attack B, about frame 5550 to 5650), then its close combat: the
# half circle round the rider under the orbit camera (attack D, about frame 6050 to 6250).
part 032 && fight 032 3 mission0008 6450@451,143 "ACTION_ATTACK_B ACTION_ATTACK_D" "pillars@5600 close@6150" "cChaseBullet0322"
# Boss 008's ice pillars: the balls flung to lanes at least two apart, each raising a pillar (far attack B, about frame
# 6000 to 6350).
part 008 && fight 008 5 mission0010 6500@277,92 "ACTION_ATTACK_B" "pillars@6300"
# Boss 009's thunder ring (far attack B) after its volleys (far attack A): the frames hold the scorpion ahead under
# the bridge and its ring of eight nodes spreading over the lanes past the rider (about frames 6450 to 6525).
part 009 && fight 009 11 mission0011 6600@214,80 "ACTION_ATTACK_A ACTION_ATTACK_B" "scorpion@6100 ring@6480" \
    "cChaseBullet0091 cChaseBullet0092"
# Boss 065's fire lasers and their sweep beside the rider (attack D, about frame 7100 to 7300) after its rush (attack
# A, whose winds it blows); attack F's summons come only in its later phases. The touch comes while the boss holds
# still on screen after the sweep: by frame 7600 it has dropped out of view, and its gauge with it.
part 065 && fight 065 12 mission0012 7300@289,111 "ACTION_ATTACK_A ACTION_ATTACK_D" "laser@7200" "cChaseBullet0654"
# Boss 085's fan of ice spikes spreading down the road (attack A, about frame 5500 to 5700), then its ice falls in
# four columns (attack C).
part 085 && fight 085 13 mission0013 7600@284,97 "ACTION_ATTACK_A ACTION_ATTACK_C" "fan@5600" "cChaseBullet0851 cChaseBullet0853"
# Boss 002 rides ahead on its bike: its mine volley (far attack A, from about frame 5200) and its near attack A's
# calls (the riders' shots); the frames hold it ahead of the rider and at the tunnel.
part 002 && fight 002 24 mission0019 7600@233,82 "ACTION_ATTACK_A ACTION_NEAR_ATTACK_A" "ahead@5900 tunnel@6200" \
    "cChaseBullet0024 cChaseBullet0021"
# Boss 007's far attack A and near attack A (its ice ball, about frame 6100, beside the rider in the tunnel).
part 007 && fight 007 23 mission0018 7600@284,104 "ACTION_ATTACK_A ACTION_NEAR_ATTACK_A" "near@5900 ice@6100" \
    "cChaseBullet0071 cChaseBullet0073"

# Boss 024, the winged beast: its near attack A swoops beside the rider onto its mark (about frames 7000 to 7400).
part 024 && fight 024 21 mission0016 7600@285,103 "ACTION_ATTACK_A ACTION_NEAR_ATTACK_A" "swoop@7100 mark@7300" \
    "cChaseBullet0241"
# Boss 025's far attack A: the wind wall across the road (about frames 5250 to 5550) and the waves of thunder-line
# fans (about frames 6100 to 6600).
part 025 && fight 025 22 mission0017 7600@283,98 "ACTION_ATTACK_A" "wall@5300 fans@6200" "cChaseBullet0251"
# Boss 031: the tornadoes rise before the rider (about frames 6250 to 6450).
part 031 && fight 031 25 mission0020 7600@284,103 "ACTION_ATTACK_A ACTION_NEAR_ATTACK_A" "tornado@6350" \
    "cChaseBulletE0333"

echo "chapter bosses: the mission's boss brings its bundle alone, shows its attacks, and the player's special brings it down"
