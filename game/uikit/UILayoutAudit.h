#pragma once

// A check of the drawn layout of the UI kit's labels, for the runs that capture screens: a label's text must stay
// inside its own rectangle and inside the widget it sits on (a button's plate, a list row), and must not cover
// another label's text. Places are in pixels of the label's UI root (its centre at 0, 0, y up), after the clipping
// of the panels above the label.
//
// The problems are found from what the panels drew last: every visible label of an enabled panel with text and
// vertices (the geometry the panel's pass filled), its corners and those of the nearest widget above it.

#include <string>
#include <vector>

namespace UILayoutAudit {

// One line per problem ("the label Root/A/Label (text \"...\") draws ... past its own box ..."); empty when all
// is well.
std::vector<std::string> Problems();

// Set by the program (the system layer, for its capturing runs): called at the end of the panels' frame pass, when
// every label's geometry of the frame is filled. Null: nothing runs.
inline void (*afterFramePass)() = nullptr;

} // namespace UILayoutAudit
