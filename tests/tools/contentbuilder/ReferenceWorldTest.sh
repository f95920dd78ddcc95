#!/bin/sh
# The reference world (tests/support/referenceworld): its description builds to the same bytes twice, the player
# loads it headless with no error in its log, the probe component reports the values its description sets, and two
# frames captured at two times of the rider's clip show the level's objects drawn (reference_frame_check).
#   ReferenceWorldTest.sh <player> <contentbuilder> <modelgen> <reference_frame_check> <source tree> <work folder>
set -u
player=$1
builder=$2
modelgen=$3
check=$4
tree=$5
work=$6
rm -rf "$work" && mkdir -p "$work"
fail() {
    echo "FAIL: $*"
    [ -f "$work/run.out" ] && { echo "--- player log"; tail -n 80 "$work/run.out"; }
    exit 1
}

# The sources: the reference world's own files, plus what it shares with the test world (the generated models, the
# project's pixel font and the models' shader), put beside them since the builder reads only its content folder.
src="$work/src"
cp -r "$tree/tests/support/referenceworld" "$src" || fail "copying the reference world"
"$modelgen" "$src/models" || fail "the model generator"
mkdir -p "$src/font" && cp "$tree/content/font/font24_x.json" "$src/font/" || fail "copying the pixel font"
cp "$tree/content/shaders/Tavro_VertexColorLit.shader" "$src/shaders/" || fail "copying the model shader"
mkdir -p "$src/animators" && cp "$tree/content/animators/rider.json" "$tree/content/animators/upper_body.mask.json" \
    "$src/animators/" || fail "copying the rider's animator description"

for out in first second; do
    "$builder" "$src" "$work/$out" >"$work/$out.out" 2>&1 || { cat "$work/$out.out"; fail "the $out build"; }
done
diff -r "$work/first" "$work/second" >"$work/diff.out" 2>&1 || { cat "$work/diff.out"; fail "two builds differ"; }
[ -n "$(find "$work/first/player/Data" -type f)" ] || fail "no player data was written"

bundle="$work/bundle"
mkdir -p "$bundle" "$work/home" && cp -r "$work/first/player/Data" "$bundle/Data"
# Two frames 0.4 s of game time apart (the player steps 1/30 s a frame; the looping jump clip is 0.8 s long and
# lifts the hips by 0.6 over its first half), on the clip's way up and on its way down.
cat >"$work/input.jsonl" <<JSON
{"frame": 72, "type": "capture", "path": "$work/first.png"}
{"frame": 84, "type": "capture", "path": "$work/second.png"}
JSON
"$player" --headless --home="$work/home" --bundle="$bundle" --frames 180 --input="$work/input.jsonl" \
    >"$work/run.out" 2>&1 || fail "the player ended with status $?"

# Nothing went wrong on the way: no reported message (each ends with its source position) and no line of trouble.
# Two kinds of start-up line are no problem: the GL extension list (it names extensions such as GL_KHR_no_error)
# and the managers the generated data leaves to code; the default sprite material the built-in resources do not hold
# is not reported (the level gives its sprite a material of its own).
grep -v -e '^Loading manager failed, creating from code [0-9]*$' -e 'GL_[A-Za-z0-9]*_[A-Za-z0-9_]* GL_' "$work/run.out" |
    grep -n -i "error\|exception\|assert\|couldn't\|cannot\|failed\|(Filename:" && fail "the log reports a problem"

# The probe's loaded values, as its description sets them.
expect_line() {
    grep -qxF "ReferenceProbe: Probe $1" "$work/run.out" || fail "the probe did not report: $1"
}
expect_line "count=42 scale=-2.5 enabledFlag=true label=reference mode=Jump"
expect_line "offset=(1, 2, 3) tint=(1, 0.5, 0.25, 1) area=(10, 20, 30, 40)"
expect_line "rows=[{first 1.500000 Ride} {second 0.000000 Idle}] steps=[7 8 9] lead={leader 2.000000 Jump}"
expect_line "target=RiderSpot rider=Rider note=Note"
expect_line "placed Rider(Clone)"
expect_line "plays jump: yes"
# The clip moves the bone: the hips are reported at more than one height.
heights=$(sed -n 's/^ReferenceProbe: Probe at .* s: hips found, height //p' "$work/run.out" | sort -u | wc -l)
[ "$heights" -ge 3 ] || fail "the rider's hips did not move with the clip"
# The second rider, placed behind the camera, is driven by its animator controller's default state (the looping
# idle clip lifts the hips a little): its hips move too.
heights=$(sed -n 's/^ReferenceProbe: DrivenProbe at .* s: hips found, height //p' "$work/run.out" | sort -u | wc -l)
[ "$heights" -ge 3 ] || fail "the animator did not move the driven rider's hips"
# At the clip's own pace: the looping idle is 2 s long, so reports 2 s apart find the hips at one height.
sed -n 's/^ReferenceProbe: DrivenProbe at \(.*\) s: hips found, height \(.*\)$/\1 \2/p' "$work/run.out" |
    awk '{ t[NR] = $1; h[NR] = $2 }
         END { pairs = 0
               for (i = 1; i <= NR; ++i) for (j = i + 1; j <= NR; ++j)
                   if (t[j] - t[i] > 1.99 && t[j] - t[i] < 2.01) {
                       ++pairs; d = h[j] - h[i]; if (d < 0) d = -d; if (d > 0.001) exit 1 }
               exit pairs == 0 }' || fail "the driven rider's idle does not repeat every 2 s"

"$check" "$work/first.png" "$work/second.png" || fail "the captured frames"
echo "reference world: built twice alike, loaded, drawn"
