// The loading bar of a commit barrier, frame by frame, with a recording viewer.
#include "game/data/commit/BarrierProgress.h"
#include "game/data/commit/Committer.h"
#include "game/data/session/gv.h"
#include "game/network/IViewer.h"
#include "tests/game/data/model/ReplyTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Tovrin1::Network::BarrierProgress;

namespace {

// Keeps each value the bar reports, in order, and ignores show and hide, so a test can check the
// whole course of the bar as well as its end.
class RecordingViewer : public IViewer {
public:
    void show() override {}
    void showWithProgress() override {}
    void hide() override {}
    void progress(float p) override { shown.push_back(p); }
    std::vector<float> shown;
};

class BarrierProgressTest : public ::testing::Test {
protected:
    // BarrierProgress is given no viewer; it finds it through the session object. The viewer must
    // therefore be installed there before the first resume, and TearDown drops the session so no
    // progress fields carry over into the next test.
    void SetUp() override {
        g = &gv::Create();
        viewer = std::make_shared<RecordingViewer>();
        g->HttpRequestLoadingViewer = viewer;
    }
    void TearDown() override { gv::Destroy(); }
    // Frames until the bar lets the barrier finish (at most `limit`); -1 when it never does.
    int FramesUntilDone(BarrierProgress& bar, bool all, size_t completed, size_t total, int limit = 5000) {
        // Counting starts at 1, so the result is the number of resume calls made, the successful
        // one included.
        for (int frame = 1; frame <= limit; ++frame)
            if (bar.resume(all, completed, total))
                return frame;
        return -1;
    }
    gv* g = nullptr;
    std::shared_ptr<RecordingViewer> viewer;
};

} // namespace

TEST_F(BarrierProgressTest, UndividedBarStaysBelowFinishedShareThenFills) {
    BarrierProgress bar;
    for (size_t completed = 0; completed < 3; ++completed) {
        // With work outstanding the bar may creep but never finish: with 1 of 3 done it stays at
        // or below 2/3 for all 400 frames. The recorded values pile up over the passes, so earlier
        // ones are checked again against a looser limit.
        EXPECT_EQ(FramesUntilDone(bar, false, completed, 3, 400), -1);
        for (float p : viewer->shown)
            EXPECT_LE(p, float(completed + 1) / 3.0f + 1e-6f);
    }
    float before = g->NowProgress;
    EXPECT_GT(before, 0.0f);
    int frames = FramesUntilDone(bar, true, 3, 3);
    EXPECT_GE(frames, 2);
    EXPECT_LE(frames, 12); // about ten frames of filling
    EXPECT_FLOAT_EQ(viewer->shown.back(), 1.0f);
    EXPECT_FLOAT_EQ(g->NowProgress, 1.0f);
    EXPECT_EQ(g->NowloadingProgressDivideNumNow, 1);
}

TEST_F(BarrierProgressTest, DividedBarFillsOnlyItsPartUnlessLast) {
    struct Case {
        float divide;
        float endDivide, endProgress;
    };
    // Four parts make each 0.25 wide. From 0.5 the bar stops at 0.75 and the next part starts
    // there; from 0.75 it is the last part, so the start stays and the bar runs on to 1.0.
    for (const Case c : {Case{0.5f, 0.75f, 0.75f}, Case{0.75f, 0.75f, 1.0f}}) {
        SCOPED_TRACE(c.divide);
        g->NowloadingProgressDivideNum = 4;
        g->NowloadingProgressDivide = c.divide;
        g->NowloadingProgressDivideNumNow = 2;
        g->NowProgress = c.divide;
        BarrierProgress bar;
        // Zero of zero tables must still finish.
        EXPECT_GT(FramesUntilDone(bar, true, 0, 0), 0);
        EXPECT_FLOAT_EQ(g->NowloadingProgressDivide, c.endDivide);
        EXPECT_FLOAT_EQ(g->NowProgress, c.endProgress);
        EXPECT_EQ(g->NowloadingProgressDivideNumNow, 3);
    }
}

TEST_F(BarrierProgressTest, WithoutViewerTheBarrierFinishesAtOnce) {
    g->HttpRequestLoadingViewer.reset();
    BarrierProgress bar;
    EXPECT_FALSE(bar.resume(false, 0, 2));
    EXPECT_TRUE(bar.resume(true, 2, 2));
    EXPECT_FLOAT_EQ(g->NowProgress, 0.0f);
    EXPECT_EQ(g->NowloadingProgressDivideNumNow, 0);

    // The barrier over an empty table map calls back in its first frame then, and after the fill with a viewer.
    int calls = 0;
    // Adding ok counts only successful callbacks.
    Tovrin1::Network::CommitBarrier::updateTables(ReplyFromJson(R"({"unknown":[]})"), [&](bool ok) { calls += ok; });
    Tovrin1::Network::CommitBarrier::UpdateAll();
    EXPECT_EQ(calls, 1);
    g->HttpRequestLoadingViewer = viewer;
    Tovrin1::Network::CommitBarrier::updateTables(ReplyFromJson(R"({"unknown":[]})"), [&](bool ok) { calls += ok; });
    Tovrin1::Network::CommitBarrier::UpdateAll();
    EXPECT_EQ(calls, 1);
    // Twenty frames leave room for the fill of about ten.
    for (int i = 0; i < 20; ++i)
        Tovrin1::Network::CommitBarrier::UpdateAll();
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(viewer->shown.back(), 1.0f);
}
