#pragma once

// The loading bar a commit barrier moves while its committers run. Resumed once per frame by the barrier, it reads
// and writes the bar's state in gv (NowProgress, the divided-bar values and the frame counter) and shows positions
// through gv's loading viewer, read afresh at each use:
//   - while committers are running the bar creeps by 1/2000 per frame but never passes the share of finished
//     committers plus one (within the current part of a divided bar), catching up 0.01 per frame when it lags;
//   - once all have completed it fills the finished part (or, undivided or the last part, the whole bar) in about
//     ten frames and counts the part as done.
// Without gv or a viewer the bar is left alone and the barrier finishes at once. Main thread only.

#include <cstddef>

namespace Tovrin1::Network {

class BarrierProgress {
public:
    // One frame: `allComplete` and `completed` of `total` committers as the barrier sees them now. True when the
    // barrier may call back (this frame, without a further yield).
    bool resume(bool allComplete, size_t completed, size_t total);

private:
    enum class Step { Check, Catch, FillPart, FillAll, Done };
    bool finishStart();
    Step step = Step::Check;
    float target = 0, position = 0, stepSize = 0;
};

} // namespace Tovrin1::Network
