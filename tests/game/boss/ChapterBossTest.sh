#!/bin/sh
# The second chapter's boss missions on the road a person takes, headless on the built world against the asset
# server and the test game server on loopback: a new player's login, home, missions, the second chapter, Dust Valley
# 1, 2, 3 or 5, the third chapter's Glass Canyon 1 to 3 or the fourth's Iron Pass 1 to 5, Ready, the free supporter,
# Ride out, the opening duel and the chase against its boss (004, 017, 032, 008, 009, 065, 085, 024, 025, 007, 002,
# 031).
# Won as a person wins it, by the chase taps of play/BOSS.jsonl (play/README.md says how they were made): taps on the
# boss where it comes within the sword's reach strike it (bosses 002 and 004, pinned against the course wall, also
# take the wall attacks that follow), the limit button's burst fires each time the lanes' pick-ups have filled the
# gauge and the boss is in its reach, and a tap holds the guard prompt of each of the boss's own specials. No special
# of the rider's: no perfect prompt of its is what wins. The boss's death, the won hand-over, "/end_mission" and the
# result follow.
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
    close_explanation 2500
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
frames_match() { # FRAME...
    for name in "$@"; do frame_matches CHAPTER_BOSS_UPDATE 70 "$name"; done
}

# One boss's run: BOSS, its mission (N as above, mission file M), the clock frame the run ends at (soon after the
# win), the actions it must have run before its first hand-over to a duel, its frames (NAME@FRAME) and the
# projectile classes it must have fired by then. The chase taps are play/BOSS.jsonl's (each a tap on the boss where it
# comes within the sword's reach, or on a gauge's button, made as tests/game/chase/play/README.md says).
#   fight BOSS N M LAST "ACTIONS" "FRAMES" ["SHOTS"]
fight() {
    boss=$1 mission=$3 last=$4
    scenario="boss $boss on mission $mission"
    shots="$work/shots-$boss" && mkdir -p "$shots"
    {
        ride_out_chapter_mission "$2"
        grep -v '^#' "$here/play/$boss.jsonl"
        for frame in $6; do capture "${frame#*@}" "$boss-${frame%@*}"; done
        capture $((last - 20)) "$boss-result"
    } >"$work/input-$boss.jsonl"
    home="$work/home-$boss"
    rm -rf "$home" && mkdir -p "$home"
    start_world_servers "$home"
    "$player" --headless --home="$home" --bundle="$bundle" --frames "$last" \
        --input="$work/input-$boss.jsonl" >"$work/run.out" 2>&1
    status=$?
    stop_servers
    cp "$work/run.out" "$work/run-$boss.out"
    [ $status -eq 0 ] || fail "the player ended with status $status"

    clean_run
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
    # The duel fights the mission's own boss (named after it in the goal view), not the first boss of the list.
    grep -q "^cMissionStartBridge: the duel boss of $mission is e${boss}001$" "$work/run.out" ||
        fail "the duel boss: $(grep '^cMissionStartBridge: the duel boss' "$work/run.out" | tr '\n' ';')"
    # The boss enters from the mission's entry table and has run the named attacks before its first hand-over.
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
    # Won as a person wins: the sword's strikes on the boss (and the wall attacks they lead to) take its hit points
    # and the limit burst of the gauge the lanes' pick-ups filled brings it down; its death plays, the won stage is
    # handed over and the server hears the start of the mission, nothing during the stage, then its end.
    grep -q '^cBossBehaviour: hit by PLAYER_WEAPON for [1-9][0-9]*$' "$work/run.out" || fail "no strike hurt the boss"
    # Bosses 002 and 004 ride against the road's wall, where a strike that meets them leads to the wall attack.
    case $boss in
    002 | 004) grep -q '^cBossBehaviour: hit by WALL_ATTACK for [1-9][0-9]*$' "$work/run.out" || fail "no wall attack hurt the boss" ;;
    esac
    # 002, held against the wall to the end of its press, throws the rider off: the counter, and its swing.
    if [ "$boss" = 002 ]; then
        grep -q '^cPlayer01Behaviour: wall attack counter \(left\|right\)$' "$work/run.out" || fail "no wall attack counter"
    fi
    grep -q '^cBossBehaviour: hit by LIMIT_BURST for [1-9][0-9]*$' "$work/run.out" ||
        fail "no burst struck the boss: $(grep 'cBossBehaviour: hit by' "$work/run.out" | sort | uniq -c | tr '\n' ';')"
    grep -q '^cMakeMap: boss hp 0$' "$work/run.out" || fail "the boss did not fall: $(grep 'boss hp' "$work/run.out" | tail -n 1)"
    grep -q '^cMakeMap: boss action ACTION_DEAD$' "$work/run.out" || fail "the boss's death did not start"
    handed=$(sed -n 's/^cMakeMap: to the duel, scene \([0-9]*\), .*/\1/p' "$work/run.out" | tr '\n' ' ')
    case "$handed" in *6" ") ;; *) fail "the stage was not won: $(grep 'to the duel' "$work/run.out" | tr '\n' ';')" ;; esac
    # No special of the rider's: the perfect prompts it asks for are not what wins.
    case " $handed" in *" 2 "*) fail "a special of the rider's was fired: $handed" ;; esac
    # Each special of the boss's own hands over to its duel (scene 3), whose guard prompt the rider's tap holds.
    specials=$(echo " $handed" | grep -o ' 3' | wc -l)
    guards=$(grep -c '^mbQteGuard: tapped at [0-9.]* s, Perfect$' "$work/run.out")
    [ "$guards" -eq "$specials" ] && ! grep -q '^mbQteGuard: not tapped' "$work/run.out" ||
        fail "the guard prompts of $specials boss specials: $(grep '^mbQteGuard' "$work/run.out" | tr '\n' ';')"
    [ "$(cut -d' ' -f1 "$work/game.log" | sed -n '/^\/start_mission$/,$p' | tr '\n' ' ')" = "/start_mission /end_mission " ] ||
        fail "game server requests: $(cut -d' ' -f1 "$work/game.log" | tr '\n' ' ')"
    grep -v ' result=0$' "$work/game.log" | grep -q . && fail "a failed call: $(grep -v ' result=0$' "$work/game.log")"

    # The frames: the boss's moves come from the game's random draws and the race starts after downloads that take
    # real time while frames take none, so the margin holds the view whole rather than every pixel.
    names=""
    for frame in $6; do names="$names $boss-${frame%@*}"; done
    frames_match $names "$boss-result"
}

# Boss 004 splits into four bodies racing through the corners ahead (near attack A, from about frame 5510) and
# charges in its burning spin beside the rider (near attack B, from about frame 6116, pinned at the right wall).
part 004 && fight 004 1 mission0006 6832 "ACTION_NEAR_ATTACK_A ACTION_NEAR_ATTACK_B" "split@5752 charge@6246"
# Boss 017's camera attacks: the side view (attack E, from about frame 5132); then its thunder wall, five bolts
# standing across the lanes before they rush down the road together (attack D, from about frame 6056; standing about
# frame 6426), and the orbit round the dragon (attack C, from about frame 7136).
part 017 && fight 017 2 mission0007 10166 "ACTION_ATTACK_C ACTION_ATTACK_E ACTION_ATTACK_D" \
    "orbit@7160 side@5330 wall@6426" "cChaseBullet0174 cChaseBullet0175"
# Boss 032's ring of thunder pillars about the beast (attack B, about frame 5502 to 5602), then its close combat: the
# half circle round the rider under the orbit camera (attack D, from about frame 5966; the orbit about frame 6160).
part 032 && fight 032 3 mission0008 13796 "ACTION_ATTACK_B ACTION_ATTACK_D" "pillars@5552 close@6160" "cChaseBullet0322"
# Boss 008's ice pillars: the balls flung to lanes at least two apart, each raising a pillar (far attack B, about frame
# 5438 to 5800).
part 008 && fight 008 5 mission0010 14720 "ACTION_ATTACK_B" "pillars@5790"
# Boss 009's thunder ring (far attack B) after its volleys (far attack A): the frames hold the scorpion ahead under
# the bridge and its ring of eight nodes spreading over the lanes past the rider (about frames 6402 to 6477).
part 009 && fight 009 11 mission0011 14720 "ACTION_ATTACK_A ACTION_ATTACK_B" "scorpion@6052 ring@6432" \
    "cChaseBullet0091 cChaseBullet0092"
# Boss 065's fire lasers and their sweep beside the rider (attack D, from about frame 5612; its beams fan out to
# either side about frame 5770) after its rush (attack A, whose winds it blows); attack F's summons come only in its
# later phases.
part 065 && fight 065 12 mission0012 14142 "ACTION_ATTACK_A ACTION_ATTACK_D" "laser@5770" "cChaseBullet0654"
# Boss 085's fan of ice spikes spreading down the road (attack A, about frame 5452 to 5652), then its ice falls in
# four columns (attack C).
part 085 && fight 085 13 mission0013 14362 "ACTION_ATTACK_A ACTION_ATTACK_C" "fan@5552" "cChaseBullet0851 cChaseBullet0853"
# Boss 002 rides ahead on its bike: its mine volley (far attack A, from about frame 5152) and its near attack A's
# calls (the riders' shots); the frames hold it ahead of the rider and at the tunnel.
part 002 && fight 002 24 mission0019 9904 "ACTION_ATTACK_A ACTION_NEAR_ATTACK_A" "ahead@5852 tunnel@6152" \
    "cChaseBullet0024 cChaseBullet0021"
# Boss 007's far attack A and near attack A (from about frame 5840: its ice balls, about frame 6080, beside the rider).
part 007 && fight 007 23 mission0018 10280 "ACTION_ATTACK_A ACTION_NEAR_ATTACK_A" "near@6030 ice@6080" \
    "cChaseBullet0071 cChaseBullet0073"

# Boss 024, the winged beast: its near attack A swoops beside the rider onto its mark (about frames 6146 to 6550).
part 024 && fight 024 21 mission0016 10280 "ACTION_ATTACK_A ACTION_NEAR_ATTACK_A" "swoop@6420 mark@6480" \
    "cChaseBullet0241"
# Boss 025's far attack A: the wind wall across the road (about frames 5200 to 5500) and the waves of thunder-line
# fans (about frames 6050 to 6550).
part 025 && fight 025 22 mission0017 14002 "ACTION_ATTACK_A" "wall@5250 fans@6150" "cChaseBullet0251"
# Boss 031: the tornadoes rise before the rider (about frames 6202 to 6402).
part 031 && fight 031 25 mission0020 10642 "ACTION_ATTACK_A ACTION_NEAR_ATTACK_A" "tornado@6302" \
    "cChaseBulletE0333"

echo "chapter bosses: the mission's boss brings its bundle alone, shows its attacks, and strikes and limit bursts bring it down"
