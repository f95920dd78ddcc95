#!/bin/sh
# The run command as a window's run sees it (a display named; the player itself told --headless, so that no display
# is needed): the player is kept between runs. A first run names a new player; the next run goes on with that player
# (its home kept, the test game server's player played again: the login finds the name, the eleven letters the name
# field takes, and no character is made), and
# --fresh starts a new player again.
#   RunWorldWindowTest.sh <source folder> <build folder> <work folder>
set -u
src=$1
build=$2
work=$3
rm -rf "$work" && mkdir -p "$work"

fail() {
    echo "FAIL: $*"
    tail -n 40 "$work/run.out"
    exit 1
}
# The title's tap, and for a new player the name entry and the tutorial's question after it (the opening of road a,
# no pictures taken).
sh "$src/scripts/playthrough.sh" a | grep -v '"capture"' | sed -n '1,6p' >"$work/title.jsonl"
sh "$src/scripts/playthrough.sh" a | grep -v '"capture"' | sed -n '1,9p' >"$work/name.jsonl"
run_window() {
    rm -f "$work/state.txt"
    env -u WAYLAND_DISPLAY -u TAVRO_INPUT DISPLAY=:tavro-test TAVRO_PREBUILT=1 TAVRO_BUILD_DIR="$build" \
        TAVRO_WORLD_DIR="$work/world" TAVRO_SERVER_ARGS="--state $work/state.txt" \
        "$src/scripts/run-world.sh" --headless "$@" >"$work/run.out" 2>&1 || fail "run-world.sh $* ended with status $?"
}
calls() { cut -d' ' -f1 "$work/world/logs/gameserver.log" | tr '\n' ' '; }
login_state() { grep -m1 '^/login ' "$work/state.txt"; }

run_window --input="$work/name.jsonl" --frames 1300
case $(calls) in *"/login /create_character "*) ;; *) fail "the first run made no character: $(calls)" ;; esac
[ -s "$work/world/gameserver-state.txt" ] || fail "the game server kept nothing"
[ -n "$(ls -A "$work/world/home" | grep -v '^servers.json$')" ] || fail "the home holds nothing of the player"

run_window --input="$work/title.jsonl" --frames 900
grep -q "going on with the last run's player" "$work/run.out" || fail "the next run did not say it goes on"
case $(calls) in *"/login "*) ;; *) fail "the next run did not sign in: $(calls)" ;; esac
case $(calls) in *"/create_character"*) fail "the next run made a character again: $(calls)" ;; esac
case " $(login_state) " in *" name=ABCDEFGHIJK "*) ;; *) fail "the kept player is not the named one: $(login_state)" ;; esac

# A world whose stamp does not tell what it is built from (content, builder or fonts changed since) is built again.
grep -q "is built from this content and builder already" "$work/run.out" || fail "the next run built the world again"
echo "an older content" >"$work/world/built-from"
run_window --fresh --input="$work/title.jsonl" --frames 900
grep -q "is built from this content and builder already" "$work/run.out" && fail "a stale world was not built again"
grep -q "a new player (--fresh)" "$work/run.out" || fail "--fresh did not say it starts anew"
case " $(login_state) " in *" name=ABCDEFGHIJK "*) fail "--fresh kept the player: $(login_state)" ;; esac

# --help tells the script's own options, --fresh among them, and starts nothing.
"$src/scripts/run-world.sh" --help >"$work/help.out" 2>&1 || fail "--help ended with status $?"
grep -q -- "--fresh" "$work/help.out" || fail "--help does not name --fresh"
echo "run command in a window: the player is kept between runs, --fresh starts anew"
