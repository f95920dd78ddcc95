// Linked into every fuzz program: a target runs its reader millions of times, and a warning for a bad row would be
// printed each time (one target once wrote 478 MB of a single warning in a minute). Each text is printed three
// times, then once as a note; scripts/fuzz.sh keeps the end of each log as well.
#include "engine/core/log/Log.h"

namespace {
const bool g_QuietRepeats = (SetLogRepeatLimit(3), true);
} // namespace
