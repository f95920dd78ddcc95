/*
 * Checks that an input event is a value that owns its command name: construction and assignment
 * duplicate the text, and an event without a name hands on null. The queue relies on this when it
 * stores events and gives them back.
 */
#include "engine/player/InputEvent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(InputEventTest, DefaultIsAnIgnoredEventWithoutCommand) {
    const InputEvent event;
    EXPECT_EQ(event.type, InputEvent::kIgnore);
    EXPECT_EQ(event.button, 0);
    EXPECT_EQ(event.keyCode, 0);
    EXPECT_EQ(event.GetCommandName(), nullptr);
}

TEST(InputEventTest, CopiesOwnTheirCommandName) {
    InputEvent source;
    source.type = InputEvent::kMouseDown;
    source.mousePositionX = 3.0f;
    source.keyCode = 273;
    source.SetCommandName("Copy");

    InputEvent copy(source);
    source.SetCommandName("Paste");
    EXPECT_EQ(copy.type, InputEvent::kMouseDown);
    EXPECT_EQ(copy.mousePositionX, 3.0f);
    EXPECT_EQ(copy.keyCode, 273);
    ASSERT_NE(copy.GetCommandName(), nullptr);
    EXPECT_STREQ(copy.GetCommandName(), "Copy");
    // Equal text would not be enough; two events sharing one buffer would both release it.
    EXPECT_NE(copy.GetCommandName(), source.GetCommandName());

    InputEvent assigned;
    assigned = source;
    EXPECT_STREQ(assigned.GetCommandName(), "Paste");
    // The source and the target are one object here, so releasing the old name before copying
    // would lose it.
    const auto& self = assigned;
    assigned = self; // self-assignment keeps the name
    EXPECT_STREQ(assigned.GetCommandName(), "Paste");
}

TEST(InputEventTest, AssigningAnEventWithoutNameDropsTheOldName) {
    const InputEvent plain;
    InputEvent named;
    named.SetCommandName("SelectAll");
    named = plain;
    EXPECT_EQ(named.GetCommandName(), nullptr);
    const InputEvent copy(plain);
    EXPECT_EQ(copy.GetCommandName(), nullptr);
}

} // namespace
