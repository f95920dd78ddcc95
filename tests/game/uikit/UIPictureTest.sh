#!/bin/sh
# The UI kit on screen: the test UI world (tests/support/uiworld) built by the content builder, run by the player
# headless at 1136 x 640 and at 1024 x 768, and each captured frame checked by ui_frame_check against the places
# the root's scaling (640 and 720 virtual pixels high for its 960 x 640 design) and the widgets' anchors give.
#   UIPictureTest.sh <player> <contentbuilder> <ui_frame_check> <source tree> <work folder>
set -u
player=$1
builder=$2
check=$3
tree=$4
work=$5
rm -rf "$work" && mkdir -p "$work"
fail() {
    echo "FAIL: $*"
    [ -n "${log:-}" ] && [ -f "$log" ] && { echo "--- player log ($log)"; tail -n 80 "$log"; }
    exit 1
}

# The world's own description, plus what it shares with the game's world (the kit's shaders, the pixel font and
# the marker image), put beside it since the builder reads only its content folder.
src="$work/src"
mkdir -p "$src/shaders" "$src/font" "$src/ui"
cp "$tree/tests/support/uiworld/content.json" "$src/" || fail "copying the description"
for shader in Unlit_TransparentColored Hidden_Unlit_TransparentColored1 Hidden_Unlit_TransparentColored2 \
    Hidden_Unlit_TransparentColored3 Unlit_Text; do
    cp "$tree/content/shaders/$shader.shader" "$src/shaders/" || fail "copying the shader $shader"
done
cp "$tree/content/font/font24_x.json" "$src/font/" || fail "copying the pixel font"
cp "$tree/content/ui/marker.png" "$src/ui/" || fail "copying the marker image"

"$builder" "$src" "$work/out" >"$work/build.out" 2>&1 || { cat "$work/build.out"; fail "the build"; }
# Every class of the description is the game's own: nothing may be left out.
grep -n "left out\|not a registered" "$work/build.out" && fail "the build left part of the scene out"

run() { # name, active height, player options...
    name=$1
    height=$2
    shift 2
    mkdir -p "$work/$name/home" && cp -r "$work/out/player/Data" "$work/$name/Data"
    # A few frames let the panels fill their draw calls and the anchors settle; the capture is of frame 20.
    printf '{"frame": 20, "type": "capture", "path": "%s"}\n' "$work/$name.png" >"$work/$name.input.jsonl"
    log="$work/$name.out"
    "$player" --headless --home="$work/$name/home" --bundle="$work/$name" --frames 48 \
        --input="$work/$name.input.jsonl" "$@" >"$log" 2>&1 || fail "the player ended with status $? ($name)"
    # Nothing went wrong on the way. Two kinds of start-up line are no problem: the GL extension list (it names
    # extensions such as GL_KHR_no_error) and the managers the generated data leaves to code.
    grep -v -e '^Loading manager failed, creating from code [0-9]*$' -e 'GL_[A-Za-z0-9]*_[A-Za-z0-9_]* GL_' "$log" |
        grep -n -i "error\|exception\|assert\|couldn't\|cannot\|failed" && fail "the log reports a problem ($name)"
    [ -f "$work/$name.png" ] || fail "no frame was captured ($name)"
    "$check" "$work/$name.png" "$height" || fail "the frame at $name"
}
run 1136x640 640
run 1024x768 720 --screen=384x512 --scale=2
echo "UI world: drawn where the layout puts it at both sizes"
