/*
 * Moves the loading bar one step per call and tells the caller when it may finish. resume is a
 * state machine whose step survives between frames: Check sets a target and falls into Catch, and
 * once the work is complete finishStart picks a fill state that runs until Done. The shown
 * progress and the part counters live in gv; the object keeps just its step, target and fill
 * values.
 */
#include "game/data/commit/BarrierProgress.h"

#include "game/data/session/gv.h"
#include "game/network/IViewer.h"

#include <algorithm>

namespace Tovrin1::Network {

namespace {
IViewer* BarrierViewer() {
    gv* g = gv::Instance();
    return g ? g->HttpRequestLoadingViewer.get() : nullptr;
}
// Shows a position when a viewer is there (it may go away while the bar fills).
void ShowBarrierPosition(float p) {
    if (IViewer* viewer = BarrierViewer())
        viewer->progress(p);
}
} // namespace

bool BarrierProgress::resume(bool allComplete, size_t completed, size_t total) {
    gv* g = gv::Instance();
    for (;;) {
        switch (step) {
        case Step::Check: {
            if (allComplete)
                return finishStart();
            // The step stays Check, so nothing moves now, but a later completion can still finish
            // through finishStart.
            if (!g || !BarrierViewer())
                return false;
            ++g->NowloadingProgressShortCount;
            // With 0 of 4 done the limit is 0.25; in the second of two parts (start 0.5) it is
            // 0.25 / 2 + 0.49 = 0.615. The 0.01 taken off keeps a part short of its end while work
            // still runs.
            float limit = float(completed + 1) / float(total);
            if (g->NowloadingProgressDivideNum >= 1)
                limit = limit / float(g->NowloadingProgressDivideNum) + (g->NowloadingProgressDivide - 0.01f);
            float creep = g->NowloadingProgressDivide + float(g->NowloadingProgressShortCount) / 2000.0f;
            target = std::min(creep, limit);
            step = Step::Catch;
            [[fallthrough]];
        }
        case Step::Catch:
            // While the bar lags, the step stays Catch with its old target, so a completion is
            // noticed only after catching up.
            if (g->NowProgress < target - 0.02f) {
                ShowBarrierPosition(g->NowProgress + 0.01f);
                g->NowProgress += 0.01f;
                return false;
            }
            ShowBarrierPosition(target);
            g->NowProgress = target;
            step = Step::Check;
            return false;
        case Step::FillPart:
            if (position < g->NowloadingProgressDivide) {
                ShowBarrierPosition(position);
                g->NowProgress = position;
                position += stepSize;
                return false;
            }
            ShowBarrierPosition(g->NowloadingProgressDivide);
            g->NowProgress = g->NowloadingProgressDivide;
            ++g->NowloadingProgressDivideNumNow;
            step = Step::Done;
            return true;
        case Step::FillAll:
            if (position <= 0.98f) {
                ShowBarrierPosition(position);
                g->NowProgress = position;
                position += stepSize;
                return false;
            }
            ShowBarrierPosition(1.0f);
            g->NowProgress = 1.0f;
            ++g->NowloadingProgressDivideNumNow;
            step = Step::Done;
            return true;
        case Step::Done:
            return true;
        }
    }
}

// All committers have completed: fill the finished part or the whole bar, or finish at once without a viewer.
bool BarrierProgress::finishStart() {
    gv* g = gv::Instance();
    if (!g || !BarrierViewer()) {
        step = Step::Done;
        return true;
    }
    position = g->NowProgress + 0.01f;
    int32_t parts = g->NowloadingProgressDivideNum;
    // Two parts starting at 0 give 0.5, so one part is filled; starting at 0.5 the sum is 1.0 and
    // the whole bar is. Comparing with 0.98 absorbs float rounding.
    if (parts != 0 && g->NowloadingProgressDivide + 1.0f / float(parts) <= 0.98f) {
        if (parts < 1) {
            ++g->NowloadingProgressDivideNumNow;
            step = Step::Done;
            return true;
        }
        g->NowloadingProgressDivide += 1.0f / float(parts);
        // The floor keeps the step positive even when the bar already stands at or past the part's
        // end.
        stepSize = std::max((g->NowloadingProgressDivide - position) / 10.0f, 0.01f);
        step = Step::FillPart;
    } else {
        stepSize = std::max((0.98f - position) / 10.0f, 0.01f);
        step = Step::FillAll;
    }
    // Shows the first fill position in this same frame; the zero total is not used, as step has
    // left Check.
    return resume(true, 0, 0);
}

} // namespace Tovrin1::Network
