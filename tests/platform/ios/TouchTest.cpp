/*
 * Follows touches from their source to the view that receives them. Mouse events become touch
 * phases in an adapter that is tested alone; the other tests send phases through the shared
 * TouchTracker, or through an input file played by the Platform, to a recording view inside a
 * window. The tracker outlives each test, so a finger left down in it can still be there when the
 * next one starts. The last test uses the same input files for capture paths and checks which of
 * them are accepted.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/ios/InputScript.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/Touch.h"
#include "platform/ios/View.h"
#include "platform/ios/Window.h"
#include "tests/platform/ios/PlatformTestFixture.h"
#include "tests/support/LogCapture.h"

using namespace ios;
using Step = MouseTouchAdapter::Step;

namespace {

// Holds copies of the values as they were during the callback, so later phases of the same touch
// cannot change an earlier record.
struct Record {
    TouchPhase phase;
    int finger;
    Point location;
    size_t allTouches;
    int tapCount;
};

class RecordingView : public View {
public:
    explicit RecordingView(const Rect& frame) : View(frame) {}
    std::vector<Record> records;

    void TouchesBegan(const TouchSet& t, const TouchEvent& e) override { Add(t, e); }
    void TouchesMoved(const TouchSet& t, const TouchEvent& e) override { Add(t, e); }
    void TouchesEnded(const TouchSet& t, const TouchEvent& e) override { Add(t, e); }
    void TouchesCancelled(const TouchSet& t, const TouchEvent& e) override { Add(t, e); }

private:
    // Writes one record for each touch, not for each call, so the counts in the tests do not
    // depend on whether two fingers arrive together or one after the other.
    void Add(const TouchSet& touches, const TouchEvent& event) {
        for (const Touch* touch : touches)
            records.push_back(Record{touch->Phase(), touch->Finger(), touch->LocationInView(this),
                                     event.AllTouches().size(), touch->TapCount()});
    }
};

// The fixture owns both the window and the view; the window is only handed a plain pointer to the
// view.
class TouchTest : public HeadlessPlatformTest {
protected:
    void SetUp() override {
        HeadlessPlatformTest::SetUp();
        m_Window = std::make_unique<Window>(Screen::Main());
        // The view covers x from 10 to 210 and y from 20 to 320 in the window. A window point
        // becomes a view point by taking away (10, 20), which is where the expected locations
        // below come from.
        m_View = std::make_unique<RecordingView>(MakeRect(10, 20, 200, 300));
        m_Window->AddSubview(m_View.get());
        m_Window->MakeKeyAndVisible();
    }
    void TearDown() override {
        // The view goes before the window it was added to. A test may already have destroyed it,
        // in which case this reset does nothing.
        m_View.reset();
        m_Window.reset();
        HeadlessPlatformTest::TearDown();
    }
    std::unique_ptr<Window> m_Window;
    std::unique_ptr<RecordingView> m_View;
};

} // namespace

// One adapter is used throughout, so each expectation depends on the state left by the calls
// before it.
TEST(MouseTouchAdapterTest, MouseEventsGiveTheTouchPhasesOfFingerZero) {
    MouseTouchAdapter mouse;
    EXPECT_TRUE(mouse.Motion({5, 5}).empty()); // no button: no touch
    EXPECT_TRUE(mouse.ButtonUp({5, 5}).empty());
    EXPECT_EQ(mouse.ButtonDown({10, 10}), (std::vector<Step>{{TouchPhase::kBegan, {10, 10}}}));
    EXPECT_TRUE(mouse.IsDown());
    EXPECT_TRUE(mouse.Motion({10, 10}).empty()); // the same place again
    EXPECT_EQ(mouse.Motion({12, 11}), (std::vector<Step>{{TouchPhase::kMoved, {12, 11}}}));
    // A release at a new place gives the end at that place, with no separate move before it.
    EXPECT_EQ(mouse.ButtonUp({13, 11}), (std::vector<Step>{{TouchPhase::kEnded, {13, 11}}}));
    EXPECT_FALSE(mouse.IsDown());
    EXPECT_TRUE(mouse.Motion({20, 20}).empty());

    // A lost release: the next press ends the old touch before beginning the new one.
    mouse.ButtonDown({1, 1});
    // The old touch ends at {1, 1}, its last known place, not where the new press happens.
    EXPECT_EQ(mouse.ButtonDown({2, 2}),
              (std::vector<Step>{{TouchPhase::kEnded, {1, 1}}, {TouchPhase::kBegan, {2, 2}}}));
    // Losing the focus while pressed cancels.
    EXPECT_EQ(mouse.FocusLost(), (std::vector<Step>{{TouchPhase::kCancelled, {2, 2}}}));
    // The cancel has already closed the touch, so neither a second loss of focus nor the late
    // release may report it again.
    EXPECT_TRUE(mouse.FocusLost().empty());
    EXPECT_TRUE(mouse.ButtonUp({2, 2}).empty());
}

TEST_F(TouchTest, TouchesReachTheViewUnderTheFingerInItsCoordinates) {
    TouchTracker& tracker = TouchTracker::Get();
    tracker.Dispatch(0, TouchPhase::kBegan, {30, 50});
    tracker.Dispatch(0, TouchPhase::kMoved, {40, 70});
    tracker.Dispatch(0, TouchPhase::kEnded, {41, 71});
    ASSERT_EQ(m_View->records.size(), 3u);
    EXPECT_EQ(m_View->records[0].phase, TouchPhase::kBegan);
    // (30, 50) in the window less the view's origin (10, 20) gives (20, 30).
    EXPECT_EQ(m_View->records[0].location, (Point{20, 30}));
    EXPECT_EQ(m_View->records[1].phase, TouchPhase::kMoved);
    EXPECT_EQ(m_View->records[1].location, (Point{30, 50}));
    EXPECT_EQ(m_View->records[2].phase, TouchPhase::kEnded);
    EXPECT_EQ(m_View->records[2].allTouches, 1u); // the ending touch is still in the event
    EXPECT_EQ(tracker.ActiveCount(), 0u);

    // Outside the view the window itself takes the touch.
    tracker.Dispatch(0, TouchPhase::kBegan, {300, 500});
    // x 300 is past the view's right edge at 210 and y 500 past its bottom at 320, so the count
    // stays at 3.
    EXPECT_EQ(m_View->records.size(), 3u);
    // Lifts the finger again, so that the shared tracker does not carry it into the next test.
    tracker.Dispatch(0, TouchPhase::kEnded, {300, 500});
}

TEST_F(TouchTest, SecondFingerNeedsMultipleTouch) {
    TouchTracker& tracker = TouchTracker::Get();
    LogCapture log;
    tracker.Dispatch(0, TouchPhase::kBegan, {30, 50});
    // Finger 0 is still down on the same view, which takes one touch at a time by default. The
    // refusal covers the whole touch: the move and the end that follow are dropped as well, which
    // leaves just the record of finger 0 beginning.
    tracker.Dispatch(1, TouchPhase::kBegan, {60, 50});
    tracker.Dispatch(1, TouchPhase::kMoved, {61, 50});
    tracker.Dispatch(1, TouchPhase::kEnded, {61, 50});
    EXPECT_EQ(m_View->records.size(), 1u);
    EXPECT_EQ(log.Text(), ""); // a refused finger is no error

    m_View->SetMultipleTouchEnabled(true);
    // The setting is read when a touch begins, so finger 1 has to come down anew; finger 0 has
    // stayed down, hence two touches in the event.
    tracker.Dispatch(1, TouchPhase::kBegan, {60, 50});
    ASSERT_EQ(m_View->records.size(), 2u);
    EXPECT_EQ(m_View->records[1].finger, 1);
    EXPECT_EQ(m_View->records[1].allTouches, 2u);
    tracker.CancelAll();
    // Both fingers are cancelled, which adds one record each to the two already there.
    EXPECT_EQ(m_View->records.size(), 4u);
    EXPECT_EQ(m_View->records[3].phase, TouchPhase::kCancelled);
    EXPECT_EQ(tracker.ActiveCount(), 0u);
}

TEST_F(TouchTest, LostTouchesLeaveTheEventAndStrayPhasesAreReported) {
    m_View->SetMultipleTouchEnabled(true);
    TouchTracker& tracker = TouchTracker::Get();
    tracker.Dispatch(0, TouchPhase::kBegan, {30, 50});
    // The last argument marks the touch as lost. The view gets no record of this move, as the
    // count of 2 at the end shows.
    tracker.Dispatch(0, TouchPhase::kMoved, {30, 50}, true); // the system forgets it
    tracker.Dispatch(1, TouchPhase::kBegan, {60, 50});
    // The latest record is finger 1 beginning; were finger 0 still counted, this would be 2.
    EXPECT_EQ(m_View->records.back().allTouches, 1u);

    LogCapture log;
    // Finger 7 never began, so its move is logged and reaches no view.
    tracker.Dispatch(7, TouchPhase::kMoved, {1, 1});
    EXPECT_TRUE(log.Contains("finger 7, which is not down"));
    EXPECT_EQ(m_View->records.size(), 2u);
}

TEST_F(TouchTest, QuickTapsCountUpAndADestroyedViewGetsNothing) {
    TouchTracker& tracker = TouchTracker::Get();
    for (int i = 0; i < 3; ++i) {
        tracker.Dispatch(0, TouchPhase::kBegan, {30, 50});
        tracker.Dispatch(0, TouchPhase::kEnded, {30, 50});
    }
    EXPECT_EQ(m_View->records[0].tapCount, 1);
    // Each tap leaves two records, so index 4 is the start of the third tap: the count has already
    // gone up when the touch begins.
    EXPECT_EQ(m_View->records[4].tapCount, 3);

    tracker.Dispatch(0, TouchPhase::kBegan, {30, 50});
    // The view disappears while the finger is on it. The tracker must not call it again, yet must
    // still follow the touch to its end so that the active count returns to 0.
    m_View.reset();
    tracker.Dispatch(0, TouchPhase::kMoved, {31, 50}); // nobody left to tell: no crash
    tracker.Dispatch(0, TouchPhase::kEnded, {31, 50});
    EXPECT_EQ(tracker.ActiveCount(), 0u);
}

TEST_F(TouchTest, ScriptedTouchesArriveBeforeTheTickOfTheirFrame) {
    std::string path = m_Temp.Path() + "/touches.jsonl";
    {
        FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("{\"frame\": 2, \"type\": \"touch\", \"phase\": \"began\", \"x\": 30, \"y\": 50}\n"
                   "{\"frame\": 3, \"type\": \"touch\", \"phase\": \"ended\", \"x\": 30, \"y\": 60}\n",
                   file);
        // Closing writes out the buffered text, which must be on disk before LoadInput opens the
        // file.
        std::fclose(file);
    }
    ASSERT_TRUE(Platform::Get().LoadInput(path));
    std::vector<std::pair<int64_t, size_t>> seen; // frame of each tick, records seen by then
    DisplayLink link([&](DisplayLink&) { seen.emplace_back(Platform::Get().Frame(), m_View->records.size()); });
    link.AddToRunLoop(RunLoop::Main());
    for (int i = 0; i < 4; ++i)
        RunLoop::Main().RunOnce();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], (std::pair<int64_t, size_t>{1, 0}));
    // One record is already there when frame 2 ticks; touches delivered after the tick would give
    // {2, 0}.
    EXPECT_EQ(seen[1], (std::pair<int64_t, size_t>{2, 1}));
    EXPECT_EQ(seen[2], (std::pair<int64_t, size_t>{3, 2}));
    EXPECT_EQ(m_View->records[1].location, (Point{20, 40}));
}

// An input file's captures go where it says only inside the folders the run names (the capture folder, the input
// file's own folder); a path that climbs out with "..", an absolute path elsewhere or a link out is refused and
// logged, and the run goes on.
TEST_F(TouchTest, AnInputFilesCapturesStayInsideTheFoldersTheRunNames) {
    namespace fs = std::filesystem;
    // Resolves links in the temporary folder's own path, so the comparisons of path text below
    // hold even where that folder is reached through a link.
    const fs::path root = fs::weakly_canonical(m_Temp.Path()), inputs = root / "inputs";
    fs::create_directories(inputs);
    fs::create_directories(root / "private");
    // The path through this link looks as if it lies under inputs but leads to its neighbour, so
    // comparing the text alone would let it pass.
    fs::create_symlink(root / "private", inputs / "link");
    const std::string captures = (fs::weakly_canonical(DefaultOptions().captureDirectory)).string();
    // The first two are acceptable: an absolute path inside the input file's folder, and a
    // relative one, which is placed under the capture folder. The other four lead out by a
    // relative climb, a climb inside an absolute path, an absolute path elsewhere and the link.
    const std::vector<std::string> paths = {
        (inputs / "shots" / "a.png").string(),    "shots/b.png",        "../escape.png",
        (inputs / ".." / "outside.png").string(), "/tmp/elsewhere.png", (inputs / "link" / "c.png").string()};
    {
        std::ofstream file(inputs / "run.jsonl");
        for (const std::string& path : paths)
            file << R"({"frame": 1, "type": "capture", "path": ")" << path << "\"}\n";
    }
    LogCapture log;
    ASSERT_TRUE(Platform::Get().LoadInput((inputs / "run.jsonl").string()));
    // Delivers the events of frame 1 directly, without turning the run loop.
    Platform::Get().DeliverScriptedInput(1);
    // Each call hands out the next accepted path in the order of the file, and an empty string
    // once there are no more.
    EXPECT_EQ(Platform::Get().TakeCapturePath(), (inputs / "shots" / "a.png").string());
    EXPECT_EQ(Platform::Get().TakeCapturePath(), captures + "/shots/b.png");
    EXPECT_EQ(Platform::Get().TakeCapturePath(), "") << "nothing else was taken";
    for (const char* refused : {"\"../escape.png\"", "outside.png", "elsewhere.png", "c.png"})
        EXPECT_TRUE(log.Contains(refused)) << refused;
    EXPECT_TRUE(log.Contains("leads out of the capture folder"));
    // The place "../escape.png" would reach if it were taken from the inputs folder.
    EXPECT_FALSE(fs::exists(root / "escape.png"));
}
