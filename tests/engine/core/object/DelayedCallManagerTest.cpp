#include "engine/core/object/messages/DelayedCallManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestObjectClasses.h"
#include "tests/support/TypeTreeRows.h"

namespace {

// Read through its functions, or, with `fields`, through its fields as the player's time manager is (calls without
// delay scheduled inside a pass then take their short path).
class FakeClock : public ITimeManager {
public:
    double GetCurTime() const override { return time; }
    int32_t GetFrameCount() const override { return frame; }
    const double* GetCurTimeField() const override { return fields ? &time : nullptr; }
    const int32_t* GetFrameCountField() const override { return fields ? &frame : nullptr; }
    double time = 100.0;
    int32_t frame = 1;
    bool fields = false;
};

// What ran, as "tag@point"; clean-ups as "~tag".
std::vector<std::string> gLog;
const char* gPoint = "";

void Record(Object*, void* userData) {
    gLog.push_back(std::string(static_cast<const char*>(userData)) + "@" + gPoint);
}
void OtherRecord(Object* object, void* userData) {
    Record(object, userData);
}
void RecordCleanup(void* userData) {
    gLog.push_back(std::string("~") + static_cast<const char*>(userData));
}
// Schedules one call by each entry point for calls without delay.
void ScheduleByBothPaths(Object* object, void*) {
    CallDelayed(&Record, object->GetInstanceID(), 0.0f, const_cast<char*>("general"), 0.0f, &RecordCleanup,
                kRunDynamicFrameRate);
    CallDelayedWithoutDelay(&Record, object->GetInstanceID(), const_cast<char*>("short"), &RecordCleanup,
                            kRunDynamicFrameRate);
}
bool MatchTag(void* userData, void* matchData) {
    return std::string(static_cast<const char*>(userData)) == static_cast<const char*>(matchData);
}
// The ring's resume of Record: asks to run again while gRunsAgain is above 0.
int gRunsAgain = 0;
bool RecordAndRunAgain(Object* object, void* userData) {
    Record(object, userData);
    if (gRunsAgain <= 0)
        return false;
    --gRunsAgain;
    return true;
}

struct Setting {
    bool fields; // the clock is read through its fields (calls without delay scheduled inside a pass then take
                 // their short path)
    bool ring;   // Record with RecordCleanup at the update points is the managers' resume kind
};

// Every case runs with both kinds of clock, and with and without the ring for the calls most cases schedule, whose
// order must come out the same.
class DelayedCallTest : public ::testing::TestWithParam<Setting> {
protected:
    void SetUp() override {
        gLog.clear();
        gRunsAgain = 0;
        clock.fields = GetParam().fields;
        if (GetParam().ring)
            SetDelayedResumeCall(&Record, &RecordAndRunAgain, &RecordCleanup, kRunDynamicFrameRate);
        SetITimeManager(&clock);
        manager = static_cast<DelayedCallManager*>(
            Object::Produce(DelayedCallManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        ASSERT_NE(manager, nullptr);
        SetManagerPtrInContext(kDelayedCallManagerSlot, manager);
        object = ProduceTestObject<TestThing>();
        id = object->GetInstanceID();
    }
    void TearDown() override {
        DestroySingleObject(manager);
        if (Object::IDToPointer(id) != nullptr)
            DestroySingleObject(object);
        SetITimeManager(nullptr);
        SetDelayedResumeCall(nullptr, nullptr, nullptr, 0);
    }

    void Pass(int32_t mask, const char* point) {
        gPoint = point;
        manager->Update(mask);
    }
    // The frame as the player loop runs it, with one fixed step.
    void Frame(double deltaTime = 0.02) {
        ++clock.frame;
        clock.time += deltaTime;
        Pass(4, "start");
        Pass(1, "fixed");
        Pass(2, "update");
        Pass(2, "late");
        Pass(32, "end");
    }
    void Schedule(const char* tag, float delay, int32_t mode, float repeatRate = 0.0f,
                  DelayedCallFunction function = &Record) {
        CallDelayed(function, id, delay, const_cast<char*>(tag), repeatRate, &RecordCleanup, mode);
    }

    FakeClock clock;
    DelayedCallManager* manager = nullptr;
    TestThing* object = nullptr;
    int32_t id = 0;
};

using Log = std::vector<std::string>;

} // namespace

TEST_P(DelayedCallTest, ManagerIsRegisteredAndFoundInItsSlot) {
    const ClassRecord* record = Object::ClassIDToRTTI(98);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->className, "DelayedCallManager");
    EXPECT_EQ(Object::GetSuperClassID(98), 6);
    EXPECT_STREQ(Object::ClassIDToString(6), "GlobalGameManager");
    EXPECT_EQ(GetDelayedCallManager(), manager);
    EXPECT_STREQ(manager->GetName(), "DelayedCallManager");
    // Nothing of its own is stored.
    TypeTree tree;
    BuildTypeTreeOfObject(*manager, tree, 0);
    ExpectTypeTreeRows(tree, {{0, "Base", "DelayedCallManager", 0, 0}});
}

TEST_P(DelayedCallTest, CallsRunAtTheFramePointsOfTheirMode) {
    Schedule("fixed", 0, kRunFixedFrameRate);
    Schedule("update", 0, kRunDynamicFrameRate);
    Schedule("start", 0, kRunStartupFrame);
    Schedule("load", 0, kAfterLoadingCompleted);
    Schedule("end", 0, kEndOfFrame);
    Schedule("first", 0, kRunFixedFrameRate | kRunDynamicFrameRate | kRunStartupFrame);
    Frame();
    EXPECT_EQ(gLog, (Log{"start@start", "~start", "first@start", "~first", "fixed@fixed", "~fixed", "update@update",
                         "~update", "end@end", "~end"}));
    gLog.clear();
    Pass(16, "load");
    EXPECT_EQ(gLog, (Log{"load@load", "~load"}));
    EXPECT_EQ(manager->GetCallCount(), 0u);
}

TEST_P(DelayedCallTest, CallsWaitForTheirDueTimeAndEqualTimesKeepSchedulingOrder) {
    Schedule("a", 0.5f, kRunDynamicFrameRate);
    Schedule("later", 1.0f, kRunDynamicFrameRate);
    Schedule("b", 0.5f, kRunDynamicFrameRate);
    Schedule("c", 0.5f, kRunDynamicFrameRate);
    Pass(2, "now");
    EXPECT_TRUE(gLog.empty());
    clock.time += 0.5;
    Pass(2, "half");
    EXPECT_EQ(gLog, (Log{"a@half", "~a", "b@half", "~b", "c@half", "~c"}));
    gLog.clear();
    clock.time += 0.5;
    Pass(2, "one");
    EXPECT_EQ(gLog, (Log{"later@one", "~later"}));
}

namespace {
// Schedules "inner" with the mode passed as user data, from inside a running call.
int32_t gInnerMode = 0;
void ScheduleInner(Object* object, void*) {
    gLog.push_back(std::string("outer@") + gPoint);
    CallDelayed(&Record, object->GetInstanceID(), 0.0f, const_cast<char*>("inner"), 0.0f, nullptr, gInnerMode);
}
} // namespace

TEST_P(DelayedCallTest, CallsScheduledDuringAPassWaitForTheNextPassOrTheNextFrame) {
    struct Case {
        int32_t mode;
        Log expected;
    };
    const Case cases[] = {
        {kRunDynamicFrameRate, {"outer@update", "inner@late"}},
        {kRunDynamicFrameRate | kWaitForNextFrame, {"outer@update", "inner@update"}},
    };
    for (const Case& c : cases) {
        gLog.clear();
        gInnerMode = c.mode;
        CallDelayed(&ScheduleInner, id, 0.0f, nullptr, 0.0f, nullptr, kRunDynamicFrameRate);
        Frame();
        Frame();
        EXPECT_EQ(gLog, c.expected) << "mode " << c.mode;
    }
}

TEST_P(DelayedCallTest, CallsOfADestroyedObjectAreDroppedWithTheirCleanup) {
    Schedule("gone", 1.0f, kRunDynamicFrameRate);
    Schedule("start", 1.0f, kRunStartupFrame);
    DestroySingleObject(object);
    EXPECT_EQ(manager->GetCallCount(), 2u);
    Frame(2.0);
    // Each is dropped at its first matching pass, never called.
    EXPECT_EQ(gLog, (Log{"~start", "~gone"}));
    EXPECT_EQ(manager->GetCallCount(), 0u);
}

TEST_P(DelayedCallTest, PollingWithNegativeRateRunsOncePerFrameUntilCancelled) {
    Schedule("poll", 0, kRunDynamicFrameRate | kWaitForNextFrame, -1.0f);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(gLog, (Log{"poll@update", "poll@update", "poll@update"}));
    manager->CancelCallDelayed(id, &Record, nullptr, nullptr);
    EXPECT_EQ(gLog.back(), "~poll");
    Frame();
    EXPECT_EQ(gLog.size(), 4u);
}

TEST_P(DelayedCallTest, OverdueRepeatingCallsRunOncePerPassUnlessTheyLandBehindTheNextEntry) {
    // Alone and 2 s overdue at 0.5 s: once per pass, due at 98, 98.5, 99, 99.5, 100, then not yet.
    Schedule("r", -2.0f, kRunDynamicFrameRate, 0.5f);
    int runs = 0;
    for (int pass = 0; pass < 6; ++pass) {
        gLog.clear();
        Pass(2, "p");
        runs += int(gLog.size());
        EXPECT_LE(gLog.size(), 1u);
    }
    EXPECT_EQ(runs, 5);
    manager->ClearAll();

    // At 1.5 s its new due time (0.5 s ago) lies behind a call due 1 s ago, so it runs again in the same pass; the
    // same when that call was scheduled without delay (due 1 s ago too, kept apart from the map).
    for (const float otherDelay : {-1.0f, 0.0f}) {
        SCOPED_TRACE(otherDelay);
        gLog.clear();
        Schedule("r", -2.0f, kRunDynamicFrameRate, 1.5f);
        Schedule("o", otherDelay, kRunDynamicFrameRate);
        Pass(2, "p");
        EXPECT_EQ(gLog, (Log{"r@p", "o@p", "~o", "r@p"}));
        manager->ClearAll();
    }

    // Calls without delay scheduled by an earlier call of the pass are due 1 s ago, behind a repeating call due
    // 0.5 s ago: its copy (0.3 s ago) lands behind nothing the pass has still to meet, so it runs once.
    gLog.clear();
    Schedule("s", -2.0f, kRunDynamicFrameRate, 0.0f, &ScheduleByBothPaths);
    Schedule("r", -0.5f, kRunDynamicFrameRate, 0.2f);
    Pass(2, "p");
    EXPECT_EQ(gLog, (Log{"~s", "r@p"}));
}

TEST_P(DelayedCallTest, RepeatingCallsThatCannotAdvanceTheirDueTimeDoNotStallThePass) {
    // At this game time 0.01 s is below float resolution; two such calls used to overtake each other forever.
    clock.time = 1.0e6;
    Schedule("a", -1.0f, kRunDynamicFrameRate, 0.01f);
    Schedule("b", -1.0f, kRunDynamicFrameRate, 0.01f);
    Pass(2, "p");
    EXPECT_EQ(gLog, (Log{"a@p", "b@p"}));
    gLog.clear();
    Pass(2, "q");
    EXPECT_EQ(gLog, (Log{"a@q", "b@q"}));
}

// An infinite rate is a rate: +inf runs once and then is never due again (it stays until cancelled, and so does
// one that starts due at -inf); -inf runs once a pass, as any negative rate.
TEST_P(DelayedCallTest, InfiniteRepeatRatesRunOnceOrOncePerPass) {
    const float inf = std::numeric_limits<float>::infinity();
    LogCapture log;
    Schedule("once", 0, kRunDynamicFrameRate, inf);
    Schedule("from-minus-inf", -inf, kRunDynamicFrameRate, inf);
    Schedule("every", 0, kRunDynamicFrameRate, -inf);
    EXPECT_TRUE(log.Entries().empty()) << log.Text();
    EXPECT_EQ(manager->GetCallCount(), 3u);
    for (int i = 0; i < 2; ++i)
        Frame();
    EXPECT_EQ(gLog, (Log{"from-minus-inf@update", "once@update", "every@update", "every@late", "every@update",
                         "every@late"}));
    EXPECT_EQ(manager->GetCallCount(), 3u);
    gLog.clear();
    manager->ClearAll();
    EXPECT_EQ(gLog, (Log{"~every", "~from-minus-inf", "~once"}));
}

namespace {
std::vector<std::string> gMatched;
bool RecordMatch(void* userData, void*) {
    gMatched.push_back(static_cast<const char*>(userData));
    return true;
}
} // namespace

// Cancellation visits the object's calls in due-time order, whichever container holds them, and cleans up in it.
TEST_P(DelayedCallTest, CancellationVisitsCallsInDueOrder) {
    gMatched.clear();
    Schedule("later", 5.0f, kRunDynamicFrameRate);     // due 105
    Schedule("now", 0.0f, kRunDynamicFrameRate);       // due 99
    Schedule("earliest", -3.0f, kRunDynamicFrameRate); // due 97
    Schedule("now2", 0.0f, kRunDynamicFrameRate);      // due 99, after "now"
    manager->CancelCallDelayed(id, &Record, &RecordMatch, nullptr);
    EXPECT_EQ(gMatched, (std::vector<std::string>{"earliest", "now", "now2", "later"}));
    EXPECT_EQ(gLog, (Log{"~earliest", "~now", "~now2", "~later"}));
    EXPECT_EQ(manager->GetCallCount(), 0u);
}

TEST_P(DelayedCallTest, CancellationByFunctionMatchAndObject) {
    TestThing* other = ProduceTestObject<TestThing>();
    Schedule("a", 0, kRunDynamicFrameRate);
    Schedule("b", 0, kRunDynamicFrameRate);
    Schedule("c", 0, kRunDynamicFrameRate, 0.0f, &OtherRecord);
    CallDelayed(&Record, other->GetInstanceID(), 0.0f, const_cast<char*>("other"), 0.0f, nullptr, kRunDynamicFrameRate);

    manager->CancelCallDelayed(id, &Record, &MatchTag, const_cast<char*>("b"));
    EXPECT_EQ(gLog, (Log{"~b"}));
    EXPECT_TRUE(manager->HasDelayedCall(id, &Record));
    manager->CancelCallDelayed(id, &Record, &MatchTag, const_cast<char*>("nothing"));
    EXPECT_EQ(manager->GetCallCount(), 3u);

    manager->CancelCallDelayedEither(id, &Record, &OtherRecord);
    EXPECT_EQ(gLog, (Log{"~b", "~a", "~c"}));
    EXPECT_FALSE(manager->HasDelayedCall(id, nullptr));
    EXPECT_TRUE(manager->HasDelayedCall(other->GetInstanceID(), &Record));
    DestroySingleObject(other);
}

namespace {
DelayedCallManager* gManager = nullptr;
int32_t gCancelID = 0;
void CancelNext(Object*, void*) {
    gLog.push_back(std::string("canceller@") + gPoint);
    gManager->CancelCallDelayed(gCancelID, &Record, &MatchTag, const_cast<char*>("victim"));
}
} // namespace

TEST_P(DelayedCallTest, CancellingTheNextEntryFromInsideACallKeepsThePassOnTrack) {
    gManager = manager;
    gCancelID = id;
    CallDelayed(&CancelNext, id, 0.0f, nullptr, 0.0f, nullptr, kRunDynamicFrameRate);
    Schedule("victim", 0, kRunDynamicFrameRate);
    Schedule("after", 0, kRunDynamicFrameRate);
    Pass(2, "p");
    EXPECT_EQ(gLog, (Log{"canceller@p", "~victim", "after@p", "~after"}));
}

// A call from the zero-delay queue that cancels the delayed call the pass stands on (due later, but before now).
TEST_P(DelayedCallTest, AQueuedCallCancellingTheDelayedCallTheWalkStandsOnKeepsThePassOnTrack) {
    gManager = manager;
    gCancelID = id;
    CallDelayedWithoutDelay(&CancelNext, id, nullptr, nullptr, kRunDynamicFrameRate);
    Schedule("victim", 0.005f, kRunDynamicFrameRate);
    Schedule("after", 0.008f, kRunDynamicFrameRate);
    clock.time += 0.01;
    Pass(2, "p");
    EXPECT_EQ(gLog, (Log{"canceller@p", "~victim", "after@p", "~after"}));
}

TEST_P(DelayedCallTest, WaitOnlyCallsNeverRunAndClearAllCleansUpInDueOrder) {
    Schedule("late", 5.0f, kWaitForNextFrame);
    Schedule("early", 1.0f, kWaitForNextFrame);
    for (int i = 0; i < 3; ++i)
        Frame(10.0);
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(manager->GetCallCount(), 2u);
    manager->ClearAll();
    EXPECT_EQ(gLog, (Log{"~early", "~late"}));
    EXPECT_EQ(manager->GetCallCount(), 0u);

    // The destructor clears too.
    gLog.clear();
    Schedule("pending", 1.0f, kRunDynamicFrameRate);
    DestroySingleObject(manager);
    EXPECT_EQ(gLog, (Log{"~pending"}));
    EXPECT_EQ(GetManagerPtrFromContext(kDelayedCallManagerSlot), nullptr);
    manager = static_cast<DelayedCallManager*>(
        Object::Produce(DelayedCallManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
}

TEST_P(DelayedCallTest, RefusedCallsAreReportedAndCleanedUp) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    LogCapture log;
    Schedule("nan-delay", nan, kRunDynamicFrameRate);
    Schedule("nan-rate", 0, kRunDynamicFrameRate, nan);
    EXPECT_EQ(gLog, (Log{"~nan-delay", "~nan-rate"}));
    EXPECT_EQ(manager->GetCallCount(), 0u);
    EXPECT_TRUE(log.Contains("is not scheduled"));
    (void)inf;

    // Without a manager in the context.
    gLog.clear();
    log.Clear();
    SetManagerPtrInContext(kDelayedCallManagerSlot, nullptr);
    Schedule("orphan", 0, kRunDynamicFrameRate);
    EXPECT_EQ(gLog, (Log{"~orphan"}));
    EXPECT_TRUE(log.Contains("no delayed call manager"));
}

// Calls without delay wait in a queue of their own beside the map of delayed calls; the pass, cancellation and
// clearing see one order by due time, then scheduling order. A game time that went back (a reset clock) cannot
// break the queue's order: such a call joins the map.
TEST_P(DelayedCallTest, ZeroDelayCallsAndDelayedCallsKeepOneDueOrder) {
    auto scheduleAll = [&] {
        clock.time = 100.0;
        Schedule("m-before", -1.0f, kRunDynamicFrameRate); // due 99, like the queued call below
        Schedule("q", 0.0f, kRunDynamicFrameRate);         // due 99
        Schedule("m-after", -1.0f, kRunDynamicFrameRate);  // due 99
        Schedule("delayed", 0.5f, kRunDynamicFrameRate);   // due 100.5
        clock.time = 101.0;
        Schedule("q2", 0.0f, kRunDynamicFrameRate); // due 100
        clock.time = 50.0;
        Schedule("rewound", 0.0f, kRunDynamicFrameRate); // due 49
        clock.time = 101.0;
    };
    scheduleAll();
    EXPECT_EQ(manager->GetCallCount(), 6u);
    Pass(2, "p");
    EXPECT_EQ(gLog, (Log{"rewound@p", "~rewound", "m-before@p", "~m-before", "q@p", "~q", "m-after@p", "~m-after",
                         "q2@p", "~q2", "delayed@p", "~delayed"}));
    EXPECT_EQ(manager->GetCallCount(), 0u);

    gLog.clear();
    scheduleAll();
    manager->CancelCallDelayed(id, &Record, &MatchTag, const_cast<char*>("q"));
    EXPECT_FALSE(manager->HasDelayedCall(id, &OtherRecord));
    EXPECT_TRUE(manager->HasDelayedCall(id, &Record));
    manager->ClearAll();
    EXPECT_EQ(gLog, (Log{"~q", "~rewound", "~m-before", "~m-after", "~q2", "~delayed"}));
    EXPECT_EQ(manager->GetCallCount(), 0u);
}

// A call scheduled from inside a pass goes to the context's manager even while another manager runs the pass (the
// running manager is only a shortcut to the context's), and the short path for calls without delay behaves as
// CallDelayed, also without a manager.
TEST_P(DelayedCallTest, CallsScheduledFromAnotherManagersPassGoToTheContextsManager) {
    DelayedCallManager* other = static_cast<DelayedCallManager*>(
        Object::Produce(DelayedCallManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    ASSERT_NE(other, nullptr);
    other->CallDelayed(&ScheduleByBothPaths, id, 0.0f, nullptr, 0.0f, nullptr, kRunDynamicFrameRate);
    other->Update(kRunDynamicFrameRate);
    EXPECT_EQ(other->GetCallCount(), 0u);
    EXPECT_EQ(manager->GetCallCount(), 2u);
    DestroySingleObject(other);
    Pass(kRunDynamicFrameRate, "p");
    EXPECT_EQ(gLog, (Log{"general@p", "~general", "short@p", "~short"}));

    gLog.clear();
    LogCapture log;
    SetManagerPtrInContext(kDelayedCallManagerSlot, nullptr);
    CallDelayedWithoutDelay(&Record, id, const_cast<char*>("orphan"), &RecordCleanup, kRunDynamicFrameRate);
    EXPECT_EQ(gLog, (Log{"~orphan"}));
    EXPECT_TRUE(log.Contains("no delayed call manager"));
}

// The queue of calls without delay grows while it holds live calls, and drops its run front by moving the live
// calls down: both keep every call once, in scheduling order.
TEST_P(DelayedCallTest, QueuedCallsKeepTheirOrderAcrossGrowthAndCompaction) {
    static std::vector<std::string> tags;
    tags.clear();
    for (int i = 0; i < 300; ++i)
        tags.push_back(std::to_string(i));
    auto schedule = [&](int from, int to, int32_t mode) {
        for (int i = from; i < to; ++i)
            CallDelayedWithoutDelay(&Record, id, tags[size_t(i)].data(), nullptr, mode);
    };
    auto ran = [](const char* point) {
        std::vector<int> order;
        for (const std::string& entry : gLog) {
            const size_t at = entry.find('@');
            if (at != std::string::npos && entry.compare(at + 1, std::string::npos, point) == 0)
                order.push_back(std::stoi(entry.substr(0, at)));
        }
        return order;
    };
    auto range = [](int from, int to) {
        std::vector<int> order;
        for (int i = from; i < to; ++i)
            order.push_back(i);
        return order;
    };
    schedule(0, 100, kRunDynamicFrameRate);
    schedule(100, 200, kEndOfFrame);
    EXPECT_EQ(manager->GetCallCount(), 200u);
    Pass(kRunDynamicFrameRate, "update"); // the front hundred run; the other hundred move down
    EXPECT_EQ(ran("update"), range(0, 100));
    schedule(200, 300, kRunDynamicFrameRate);
    EXPECT_EQ(manager->GetCallCount(), 200u);
    EXPECT_TRUE(manager->HasDelayedCall(id, &Record));
    Pass(kEndOfFrame, "end");
    Pass(kRunDynamicFrameRate, "late");
    EXPECT_EQ(ran("end"), range(100, 200));
    EXPECT_EQ(ran("late"), range(200, 300));
    EXPECT_EQ(manager->GetCallCount(), 0u);
    EXPECT_FALSE(manager->HasDelayedCall(id, &Record));
}

namespace {
// From inside a pass: 100 calls without delay (more than the queue's first storage holds), then, with the clock set
// back by a second, one more, whose earlier due time sends it to the map ahead of them.
FakeClock* gClock = nullptr;
std::vector<std::string> gTags;
void ScheduleHundredThenStepBack(Object* object, void*) {
    for (int i = 0; i < 100; ++i)
        CallDelayedWithoutDelay(&Record, object->GetInstanceID(), gTags[size_t(i)].data(), nullptr,
                                kRunDynamicFrameRate | kWaitForNextFrame);
    gClock->time -= 1.0;
    CallDelayedWithoutDelay(&Record, object->GetInstanceID(), const_cast<char*>("earlier"), nullptr,
                            kRunDynamicFrameRate | kWaitForNextFrame);
    gClock->time += 1.0;
}
} // namespace

TEST_P(DelayedCallTest, CallsWithoutDelayFromInsideAPassKeepTheirOrderThroughGrowthAndAClockSetBack) {
    gClock = &clock;
    gTags.clear();
    for (int i = 0; i < 100; ++i)
        gTags.push_back(std::to_string(i));
    CallDelayed(&ScheduleHundredThenStepBack, id, 0.0f, nullptr, 0.0f, nullptr, kRunDynamicFrameRate);
    Pass(2, "first");
    Pass(2, "same frame"); // each waits for the next frame
    ++clock.frame;
    Pass(2, "next");
    Log expected{"earlier@next"};
    for (const std::string& tag : gTags)
        expected.push_back(tag + "@next");
    EXPECT_EQ(gLog, expected);
    EXPECT_EQ(manager->GetCallCount(), 0u);
}

// The ring of the resume kind, the queue of other calls without delay and the map of delayed calls hold one order
// by due time, then scheduling order, for the pass, for cancellation (whose clean-ups run in that order too) and for
// clearing. Calls of the kind's function with another clean-up or mode go to the general containers.
TEST_P(DelayedCallTest, TheRingTheQueueAndTheMapKeepOneOrder) {
    SetDelayedResumeCall(&Record, &RecordAndRunAgain, &RecordCleanup, kRunDynamicFrameRate);
    auto scheduleAll = [&] {
        clock.time = 100.0;
        Schedule("ring-1", 0.0f, kRunDynamicFrameRate); // due 99
        CallDelayed(&Record, id, 0.0f, const_cast<char*>("queue-1"), 0.0f, nullptr, kRunDynamicFrameRate);
        Schedule("map-1", -1.0f, kRunDynamicFrameRate); // due 99 as well
        Schedule("ring-2", 0.0f, kRunDynamicFrameRate);
        Schedule("fixed", 0.0f, kRunFixedFrameRate); // the queue: another mode
        CallDelayed(&Record, id, 0.0f, const_cast<char*>("queue-2"), 0.0f, nullptr, kRunDynamicFrameRate);
        clock.time = 101.0;
        Schedule("ring-3", 0.0f, kRunDynamicFrameRate); // due 100
        Schedule("map-2", -0.5f, kRunDynamicFrameRate); // due 100.5
        clock.time = 50.0;
        Schedule("rewound", 0.0f, kRunDynamicFrameRate); // due 49: behind the ring's last call, so to the map
        clock.time = 101.0;
    };
    scheduleAll();
    EXPECT_EQ(manager->GetCallCount(), 9u);
    Pass(kRunDynamicFrameRate, "p");
    EXPECT_EQ(gLog, (Log{"rewound@p", "~rewound", "ring-1@p", "~ring-1", "queue-1@p", "map-1@p", "~map-1", "ring-2@p",
                         "~ring-2", "queue-2@p", "ring-3@p", "~ring-3", "map-2@p", "~map-2"}));
    gLog.clear();
    Pass(kRunFixedFrameRate, "f");
    EXPECT_EQ(gLog, (Log{"fixed@f", "~fixed"}));
    EXPECT_EQ(manager->GetCallCount(), 0u);

    gLog.clear();
    scheduleAll();
    manager->CancelCallDelayed(id, &Record, &MatchTag, const_cast<char*>("ring-2"));
    EXPECT_EQ(gLog, (Log{"~ring-2"}));
    EXPECT_TRUE(manager->HasDelayedCall(id, &Record));
    manager->CancelCallDelayed(id, &Record, nullptr, nullptr);
    EXPECT_EQ(gLog, (Log{"~ring-2", "~rewound", "~ring-1", "~map-1", "~fixed", "~ring-3", "~map-2"}));
    EXPECT_FALSE(manager->HasDelayedCall(id, nullptr));
    EXPECT_EQ(manager->GetCallCount(), 0u);

    gLog.clear();
    scheduleAll();
    manager->ClearAll();
    EXPECT_EQ(gLog, (Log{"~rewound", "~ring-1", "~map-1", "~ring-2", "~fixed", "~ring-3", "~map-2"}));
    EXPECT_EQ(manager->GetCallCount(), 0u);
}

// A pass with nothing but the ring's calls due (the queue's, without the ring) runs those due by now and leaves the
// later ones, scheduled before the clock was set back, to the pass that finds them due.
TEST_P(DelayedCallTest, APassRunsTheCallsDueByNowAndLeavesTheLaterOnes) {
    clock.time = 100.0;
    Schedule("a", 0.0f, kRunDynamicFrameRate); // due 99
    clock.time = 105.0;
    Schedule("b", 0.0f, kRunDynamicFrameRate); // due 104
    Schedule("c", 0.0f, kRunDynamicFrameRate);
    clock.time = 101.0;
    Pass(kRunDynamicFrameRate, "1");
    EXPECT_EQ(manager->GetCallCount(), 2u);
    clock.time = 104.0;
    Pass(kRunDynamicFrameRate, "2");
    EXPECT_EQ(gLog, (Log{"a@1", "~a", "b@2", "~b", "c@2", "~c"}));
    EXPECT_EQ(manager->GetCallCount(), 0u);
}

// A call of the kind whose resume asks to run again is scheduled by the ring as the resume returns, so it keeps the
// place a schedule made as the call's last act would have: after calls scheduled before it ran, before calls
// scheduled after. Its clean-up runs once, when it finally ends.
TEST_P(DelayedCallTest, ARingCallThatRunsAgainKeepsItsPlaceAndItsCleanupRunsOnce) {
    constexpr int32_t kNextFrame = kRunDynamicFrameRate | kWaitForNextFrame;
    SetDelayedResumeCall(&Record, &RecordAndRunAgain, &RecordCleanup, kNextFrame);
    gRunsAgain = 2;
    Schedule("r", 0.0f, kNextFrame);
    CallDelayed(&Record, id, 0.0f, const_cast<char*>("g"), 0.0f, nullptr, kNextFrame);
    ++clock.frame;
    Pass(kRunDynamicFrameRate, "1");
    EXPECT_EQ(manager->GetCallCount(), 1u);
    EXPECT_TRUE(manager->HasDelayedCall(id, &Record));
    CallDelayed(&Record, id, 0.0f, const_cast<char*>("g2"), 0.0f, nullptr, kNextFrame);
    Pass(kRunDynamicFrameRate, "1 late"); // both wait for the next frame
    ++clock.frame;
    Pass(kRunDynamicFrameRate, "2");
    ++clock.frame;
    Pass(kRunDynamicFrameRate, "3");
    EXPECT_EQ(gLog, (Log{"r@1", "g@1", "r@2", "g2@2", "r@3", "~r"}));
    EXPECT_EQ(manager->GetCallCount(), 0u);

    // Cancelled while waiting after running again: the clean-up runs once.
    gLog.clear();
    gRunsAgain = 1;
    Schedule("c", 0.0f, kNextFrame);
    ++clock.frame;
    Pass(kRunDynamicFrameRate, "4");
    manager->CancelCallDelayed(id, &Record, nullptr, nullptr);
    ++clock.frame;
    Pass(kRunDynamicFrameRate, "5");
    EXPECT_EQ(gLog, (Log{"c@4", "~c"}));
}

INSTANTIATE_TEST_SUITE_P(Settings, DelayedCallTest,
                         ::testing::Values(Setting{false, false}, Setting{true, false}, Setting{false, true},
                                           Setting{true, true}),
                         [](const ::testing::TestParamInfo<Setting>& info) {
                             return std::string(info.param.fields ? "Fields" : "Functions") +
                                    (info.param.ring ? "Ring" : "");
                         });
