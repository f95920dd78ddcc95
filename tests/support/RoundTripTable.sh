# Round trips as one table, played by the player program in one run (sourced after WorldRun.sh). A table is a text
# of rows, one row per call or per step a person takes; each row is a block of lines, each line a verb and its
# words:
#   row SCREEN [-- what the row does]   the screen the row starts on
#   in ACTION                           an input, in order: tap X Y | drag X0 Y0 X1 Y1 | type TEXT | key NAME |
#                                       backspace COUNT | back | ok | yes | no | explanation | wait FRAMES |
#                                       capture NAME (a tap, drag, key or typed text takes `table_step` frames; back
#                                       is the header's, ok, yes and no the message box's, explanation the tap that
#                                       closes a menu's explanation page on a new player's first visit: WorldRun.sh's
#                                       close_explanation)
#   call PATH FIELDS                    the call the row sends, answered 0 by the server; FIELDS its own fields as
#                                       the server records them (one JSON object, no spaces), or * for any
#   refused PATH CODE FIELDS            the same call refused with CODE by the server (--refuse)
#   answer PATH CODE FIELDS             the same call answered CODE by the server's own rules
#   state KEY=VALUE...                  the player's record after the row's last call (TestGameServer::StateLine)
#   box "CAPTION" "TEXT"; answered X    a message box the row shows, as the player's log writes it
#   box shop asks|tells "HEADING" "TEXT"  the gem-spending box's question or result (its answer as above)
#   next MENU                           the menu the row ends on (a move from the row's screen when they differ)
#   stack MENU...                       the menu stack after that move, as the player's log writes it
#   scene NAME                          a level the row loads (the title after the common dialog's Title)
# Blank lines and lines starting with '#' are skipped. `table_play FILE` writes $work/input.jsonl from frame
# `table_start` on (the caller puts the road to the first row's screen before it, such as new_player_login) and the
# expectations; `table_args` then holds the game server's options the table needs (--refuse, --record, --state) and
# `table_frames` the last frame. `table_check` compares the run's logs with the table and fails naming the row of the
# first difference. The road's own log lines stay out of the comparison: its calls (`table_quiet_calls`), its first
# `table_login_boxes` box lines and its two levels (the title and the menus); its arrival on the first row's screen
# is the first move.

table_step=${table_step:-150}
table_start=${table_start:-2350}

# The rows' inputs, calls and checks, from the table FILE.
table_play() {
    awk -v start="$table_start" -v step="$table_step" -v work="$work" -v shots="$shots" '
    # Points as written: a tap may fall between two pixels (a slider set to a fraction of a percent).
    function touch(x, y) {
        printf "{\"frame\": %d, \"type\": \"touch\", \"phase\": \"began\", \"x\": %s, \"y\": %s}\n", f, x, y > input
        printf "{\"frame\": %d, \"type\": \"touch\", \"phase\": \"ended\", \"x\": %s, \"y\": %s}\n", f + 2, x, y > input
        f += step
    }
    function expect(file, text) { print text > (work "/expected." file) }
    BEGIN { f = start; input = work "/input.jsonl"; screen = ""; rows = 0 }
    /^[ \t]*(#|$)/ { next }
    {
        verb = $1
        rest = $0; sub(/^[ \t]*[^ \t]+[ \t]*/, "", rest)
        label = "row " rows " (" screen ")"
    }
    verb == "row" {
        rows++
        screen = $2
        label = "row " rows " (" screen ")"
        if (rows == 1) { expect("moves", "None -> " screen); expect("movelabels", label); current = screen; moves = 1 }
        next
    }
    verb == "in" {
        a = $2
        if (a == "tap") touch($3, $4)
        else if (a == "back") touch(484, 25)
        else if (a == "ok") touch(284, 220)
        else if (a == "yes") touch(229, 220)
        else if (a == "no") touch(339, 220)
        else if (a == "explanation") touch(524, 290)
        else if (a == "wait") f += $3
        else if (a == "capture") printf "{\"frame\": %d, \"type\": \"capture\", \"path\": \"%s/%s.png\"}\n", f, shots, $3 > input
        else if (a == "drag") {
            # Pressed, moved over ten frames, held for five, released.
            printf "{\"frame\": %d, \"type\": \"touch\", \"phase\": \"began\", \"x\": %d, \"y\": %d}\n", f, $3, $4 > input
            for (i = 1; i <= 10; i++)
                printf "{\"frame\": %d, \"type\": \"touch\", \"phase\": \"moved\", \"x\": %d, \"y\": %d}\n", f + i, $3 + int(($5 - $3) * i / 10), $4 + int(($6 - $4) * i / 10) > input
            printf "{\"frame\": %d, \"type\": \"touch\", \"phase\": \"ended\", \"x\": %d, \"y\": %d}\n", f + 16, $5, $6 > input
            f += step
        } else if (a == "backspace") {
            for (i = 0; i < $3; i++) {
                printf "{\"frame\": %d, \"type\": \"key\", \"key\": \"backspace\", \"down\": true}\n", f + 4 * i > input
                printf "{\"frame\": %d, \"type\": \"key\", \"key\": \"backspace\", \"down\": false}\n", f + 4 * i + 2 > input
            }
            f += 4 * $3 + 20
        } else if (a == "key") {
            printf "{\"frame\": %d, \"type\": \"key\", \"key\": \"%s\", \"down\": true}\n", f, $3 > input
            printf "{\"frame\": %d, \"type\": \"key\", \"key\": \"%s\", \"down\": false}\n", f + 2, $3 > input
            f += step
        } else if (a == "type") {
            text = rest; sub(/^type[ \t]*/, "", text)
            gsub(/\\/, "\\\\", text); gsub(/"/, "\\\"", text)
            printf "{\"frame\": %d, \"type\": \"text\", \"text\": \"%s\"}\n", f, text > input
            printf "{\"frame\": %d, \"type\": \"keyboard\", \"action\": \"done\"}\n", f + 10 > input
            f += step
        } else { print "FAIL: " label ": unknown input " a; exit 1 }
        next
    }
    verb == "call" || verb == "refused" || verb == "answer" {
        path = $2
        code = verb == "call" ? 0 : $3
        fields = verb == "call" ? $3 : $4
        # The server refuses the calls of a path in order: the ones before a refusal are let through (a refusal of 0).
        queue[path] = queue[path] " --refuse " path "=" (verb == "refused" ? code : 0)
        if (verb == "refused")
            refused[path] = queue[path]
        recorded[path] = 1
        calls++
        expect("calls", path " result=" code)
        expect("fields", fields)
        expect("labels", label)
        lastCall = calls
        next
    }
    verb == "state" { expect("state", lastCall " " rest " " label); next }
    verb == "box" {
        # The log writes the box and its answer on two lines.
        shown = rest; answered = ""
        if ((i = index(rest, "; answered ")) > 0) { shown = substr(rest, 1, i - 1); answered = substr(rest, i + 2) }
        expect("boxes", shown); expect("boxlabels", label)
        if (answered != "") { expect("boxes", answered); expect("boxlabels", label) }
        next
    }
    verb == "next" {
        if ($2 != current) { expect("moves", current " -> " $2); expect("movelabels", label); moves++ }
        current = $2
        next
    }
    verb == "stack" { expect("stacks", moves " " rest); next }
    verb == "scene" {
        expect("scenes", $2)
        if ($2 == "QRT_Title") current = "None"
        next
    }
    { print "FAIL: " label ": unknown verb " verb; exit 1 }
    END {
        args = ""
        for (p in recorded)
            args = args " --record " p "=" work "/sent.jsonl" refused[p]
        print args " --state " work "/state.txt" > (work "/table.args")
        print f > (work "/table.frames")
    }' "$1" || fail "the table does not read"
    table_args=$(cat "$work/table.args")
    table_frames=$(cat "$work/table.frames")
    for name in calls fields labels state boxes boxlabels moves movelabels stacks scenes; do
        touch "$work/expected.$name"
    done
}

# The first line where two files differ, with the row that line belongs to: FAIL when they differ. An expected line
# "..." stands for any lines, none included, up to the next expected one (a row whose boxes another screen's change
# may word differently says `box ...`).
#   table_compare WHAT EXPECTED ACTUAL LABELS
table_compare() {
    difference=$(awk -v labels="$4" '
        FILENAME == ARGV[1] { want[FNR] = $0; n = FNR; next }
        { got[FNR] = $0; m = FNR }
        END {
            i = 1; j = 1
            while (i <= n || j <= m) {
                if (i <= n && want[i] == "...") {
                    while (i <= n && want[i] == "...") i++
                    if (i > n) break
                    while (j <= m && got[j] != want[i]) j++
                    if (j > m) break
                    continue
                }
                if (i > n || j > m || want[i] != got[j]) break
                i++; j++
            }
            if (i > n && j > m) exit
            if (i > n && want[n] == "...") exit
            label = ""
            for (k = 1; k <= i && (getline line < labels) > 0; k++) label = line
            printf "%s: line %d: expected [%s], got [%s]", label, i, want[i], got[j]
        }' "$2" "$3")
    [ -z "$difference" ] || fail "the $1: $difference"
}

# Compares the run's logs ($work/run.out, game.log, sent.jsonl, state.txt) with the table. The logins' and
# synchronisations' calls are left out of the calls compared (`table_quiet_calls`, a grep -E pattern).
table_check() {
    quiet=${table_quiet_calls:-'^/(launch|login|create_character|sync_user_data|get_mission) '}
    touch "$work/game.log" "$work/sent.jsonl" "$work/state.txt"
    cut -d' ' -f1,3 "$work/game.log" | grep -Ev "$quiet" >"$work/actual.calls"
    table_compare calls "$work/expected.calls" "$work/actual.calls" "$work/expected.labels"
    tr -d ' ' <"$work/sent.jsonl" >"$work/actual.fields"
    awk 'FILENAME == ARGV[1] { if ($0 == "*") any[FNR] = 1; next } { print (FNR in any) ? "*" : $0 }' \
        "$work/expected.fields" "$work/actual.fields" >"$work/actual.fields.cmp"
    table_compare "fields sent" "$work/expected.fields" "$work/actual.fields.cmp" "$work/expected.labels"
    grep -Ev "$quiet" "$work/state.txt" >"$work/actual.state"
    problem=$(awk '
        FILENAME == ARGV[1] { line[FNR] = $0; next }
        {
            n = $1; label = $0; sub(/.* row /, "row ", label)
            for (i = 2; i <= NF && $i != "row"; i++)
                if (index(" " line[n] " ", " " $i " ") == 0) {
                    printf "%s: after call %d expected %s in [%s]", label, n, $i, line[n]
                    exit
                }
        }' "$work/actual.state" "$work/expected.state")
    [ -z "$problem" ] || fail "the server state: $problem"
    # The gem-spending box's lines come among them as "shop asks ..." and "shop tells ...", its answer as the
    # message box's.
    sed -n -e 's/^MessageBox: //p' -e 's/^ShopMessageBox: answered/answered/p' -e 's/^ShopMessageBox: /shop /p' \
        "$work/run.out" | tail -n +"$((${table_login_boxes:-4} + 1))" >"$work/actual.boxes"
    table_compare boxes "$work/expected.boxes" "$work/actual.boxes" "$work/expected.boxlabels"
    # A move whose row names the stack after it is compared with its stack.
    sed -n 's/^MenuController: \(.* -> .*\)$/\1/p' "$work/run.out" >"$work/actual.moves.full"
    awk 'FILENAME ~ /stacks$/ { n = $1; $1 = ""; sub(/^ /, ""); stack[n] = $0; next }
         FILENAME ~ /moves$/ { print (FNR in stack) ? $0 ", stack [" stack[FNR] "]" : $0 > (work "/expected.moves.cmp"); next }
         { line = $0; if (!(FNR in stack)) sub(/, stack \[.*$/, "", line); print line > (work "/actual.moves") }' \
        work="$work" "$work/expected.stacks" "$work/expected.moves" "$work/actual.moves.full"
    touch "$work/expected.moves.cmp" "$work/actual.moves"
    table_compare "menu moves" "$work/expected.moves.cmp" "$work/actual.moves" "$work/expected.movelabels"
    sed -n 's/^mbGameManager: level \([A-Za-z0-9_]*\) loaded at .*/\1/p' "$work/run.out" | tail -n +3 \
        >"$work/actual.scenes"
    table_compare scenes "$work/expected.scenes" "$work/actual.scenes" /dev/null
}
