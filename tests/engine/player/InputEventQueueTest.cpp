/*
 * Checks a first-in, first-out queue of input events, both as separate instances and as the global
 * one that start-up creates. Events are copied on the way in and handed out by overwriting the
 * caller's record, command name included. Events of type kIgnore never enter, and the same type is
 * what a read at a bad index gives back. The player loop empties the global queue through a hook,
 * so events not used in a frame don't reach the next.
 */
#include "engine/player/InputEventQueue.h"

#include <gtest/gtest.h>

#include "engine/player/PlayerHooks.h"
#include "tests/support/LogCapture.h"

namespace {

// A null command, the default, makes an event without a name.
InputEvent MakeEvent(int32_t type, int32_t button, const char* command = nullptr) {
    InputEvent event;
    event.type = type;
    event.button = button;
    event.SetCommandName(command);
    return event;
}

// The global queue is shared by all tests of the process, so the zero count relies on the others
// leaving it empty.
TEST(InputEventQueueTest, StartUpCreatesTheGlobalQueue) {
    ASSERT_NE(GetInputEventQueue(), nullptr);
    EXPECT_EQ(GetInputEventQueue()->Count(), 0u);
}

TEST(InputEventQueueTest, PushDropsIgnoredEventsAndPopIsFirstInFirstOut) {
    InputEventQueue queue;
    queue.Push(MakeEvent(InputEvent::kIgnore, 7));
    EXPECT_EQ(queue.Count(), 0u);

    queue.Push(MakeEvent(InputEvent::kMouseDown, 0, "Copy"));
    queue.Push(MakeEvent(InputEvent::kMouseUp, 1));
    ASSERT_EQ(queue.Count(), 2u);

    InputEvent out;
    ASSERT_TRUE(queue.Pop(out));
    EXPECT_EQ(out.type, InputEvent::kMouseDown);
    ASSERT_NE(out.GetCommandName(), nullptr);
    EXPECT_STREQ(out.GetCommandName(), "Copy");
    ASSERT_TRUE(queue.Pop(out));
    EXPECT_EQ(out.type, InputEvent::kMouseUp);
    EXPECT_EQ(out.GetCommandName(), nullptr); // the popped event's lack of a name replaces the old one

    // An empty queue leaves the caller's record as it was.
    out.button = 42;
    EXPECT_FALSE(queue.Pop(out));
    EXPECT_EQ(out.button, 42);
    EXPECT_EQ(out.type, InputEvent::kMouseUp);
}

TEST(InputEventQueueTest, QueuedEventsAreCopiesOfTheCallersRecord) {
    InputEventQueue queue;
    InputEvent event = MakeEvent(InputEvent::kMouseDrag, 0, "Cut");
    queue.Push(event);
    // Changing the caller's record after the push shows that the queue holds its own name text,
    // not a pointer to the caller's.
    event.SetCommandName("Paste");
    event.button = 3;
    EXPECT_STREQ(queue.At(0).GetCommandName(), "Cut");
    EXPECT_EQ(queue.At(0).button, 0);
}

TEST(InputEventQueueTest, RemoveAtKeepsTheOrderOfTheOthers) {
    InputEventQueue queue;
    for (int32_t button = 0; button < 3; ++button)
        queue.Push(MakeEvent(InputEvent::kMouseDown, button));
    queue.RemoveAt(1);
    ASSERT_EQ(queue.Count(), 2u);
    EXPECT_EQ(queue.At(0).button, 0);
    EXPECT_EQ(queue.At(1).button, 2);

    // Removing the used events highest index first keeps the remaining indexes valid.
    queue.Push(MakeEvent(InputEvent::kMouseUp, 5));
    queue.At(0).type = InputEvent::kUsed;
    queue.At(2).type = InputEvent::kUsed;
    // The test comes before the decrement, so the unsigned index visits 2, 1, 0 and stops without
    // wrapping. Going upwards, removing index 0 would move the event at 2 down to 1.
    for (size_t i = queue.Count(); i-- > 0;)
        if (queue.At(i).type == InputEvent::kUsed)
            queue.RemoveAt(i);
    ASSERT_EQ(queue.Count(), 1u);
    EXPECT_EQ(queue.At(0).button, 2);
}

TEST(InputEventQueueTest, BadIndexesAreReportedAndHarmless) {
    InputEventQueue queue;
    queue.Push(MakeEvent(InputEvent::kMouseDown, 0));
    LogCapture log;
    // One event is queued, so index 1 is just past the end. The read yields an ignored event and
    // the removal does nothing, each without touching the queued one.
    EXPECT_EQ(queue.At(1).type, InputEvent::kIgnore);
    queue.RemoveAt(5);
    EXPECT_EQ(queue.Count(), 1u);
    EXPECT_TRUE(log.Contains("index out of range"));
}

TEST(InputEventQueueTest, ClearEmptiesTheQueue) {
    InputEventQueue queue;
    queue.Push(MakeEvent(InputEvent::kMouseMove, 0, "Scroll"));
    queue.Push(MakeEvent(InputEvent::kRepaint, 0));
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0u);
    InputEvent out;
    EXPECT_FALSE(queue.Pop(out));
}

} // namespace

namespace {

TEST(InputEventQueueTest, TheEndOfEveryFrameEmptiesTheGlobalQueue) {
    InputEventQueue* queue = GetInputEventQueue();
    ASSERT_NE(queue, nullptr);
    // Compares the hook itself first, so that the call below is known to run the queue's own
    // function.
    ASSERT_EQ(GetPlayerHooks().clearInputEvents, &ClearInputEventQueue);
    queue->Push(MakeEvent(InputEvent::kMouseDown, 0, "Copy"));
    GetPlayerHooks().clearInputEvents(); // the player loop's end-of-frame step
    EXPECT_EQ(queue->Count(), 0u);
}

} // namespace
