/*
 * Checks how key, mouse and joystick states become named axis and button values. A test sets raw
 * input, calls ProcessAxes with a time step, and reads the result by axis name or straight from
 * the axis. ClearFrameInput then ends the frame: it drops key transitions and mouse movement but
 * keeps held keys. Several axes may share a name, and a lookup by name combines them. The last
 * tests cover resetting and storing the axis list.
 */
#include "engine/player/InputManager.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/TransferUtility.h"

namespace {

// Each test gets its own manager with the default axes, so changes to an axis don't carry over.
class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        input = static_cast<InputManager*>(
            Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        ASSERT_NE(input, nullptr);
    }
    void TearDown() override { DestroySingleObject(input); }
    // One frame in the order that matters: the axes must see the input before the clearing removes
    // what lasts a single frame.
    void Frame(float dt) {
        input->ProcessAxes(dt);
        input->ClearFrameInput();
    }
    // The reference points into the axis list and does not survive a resize or assign of it.
    InputAxis& Axis(size_t index) { return input->GetAxes()[index]; }
    InputManager* input = nullptr;
};

// The position of a row matters too: other tests reach the first axis as Axis(0) and the joystick
// pair as Axis(9) and Axis(10).
TEST_F(InputManagerTest, DefaultAxesAreExact) {
    struct Row {
        const char* name;
        int32_t type;
        const char *positive, *negative, *altPositive, *altNegative;
        float gravity, dead, sensitivity;
        bool snap, invert;
        int32_t axis;
    };
    // Type 0 rows are driven by keys, type 1 by the mouse and type 2 by a joystick. Names repeat
    // on purpose, as with the key and joystick forms of "Horizontal".
    const Row rows[] = {
        {"Horizontal", 0, "right", "left", "d", "a", 3, 0.001f, 3, true, false, 0},
        {"Vertical", 0, "up", "down", "w", "s", 3, 0.001f, 3, true, false, 0},
        {"Fire1", 0, "left ctrl", "", "mouse 0", "", 1000, 0.001f, 1000, false, false, 0},
        {"Fire2", 0, "left alt", "", "mouse 1", "", 1000, 0.001f, 1000, false, false, 0},
        {"Fire3", 0, "left cmd", "", "mouse 2", "", 1000, 0.001f, 1000, false, false, 0},
        {"Jump", 0, "space", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Mouse X", 1, "", "", "", "", 0, 0, 0.1f, false, false, 0},
        {"Mouse Y", 1, "", "", "", "", 0, 0, 0.1f, false, false, 1},
        {"Mouse ScrollWheel", 1, "", "", "", "", 0, 0, 0.1f, false, false, 2},
        {"Horizontal", 2, "", "", "", "", 0, 0.19f, 1, false, false, 0},
        {"Vertical", 2, "", "", "", "", 0, 0.19f, 1, false, true, 1},
        {"Fire1", 0, "joystick button 0", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Fire2", 0, "joystick button 1", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Fire3", 0, "joystick button 2", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Jump", 0, "joystick button 3", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Submit", 0, "return", "", "joystick button 0", "", 1000, 0.001f, 1000, false, false, 0},
        {"Submit", 0, "enter", "", "space", "", 1000, 0.001f, 1000, false, false, 0},
        {"Cancel", 0, "escape", "", "joystick button 1", "", 1000, 0.001f, 1000, false, false, 0},
    };
    ASSERT_EQ(input->GetAxes().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        const InputAxis& a = Axis(i);
        // Failure messages count the rows from 1, so trace 10 means Axis(9).
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(a.m_Name, r.name);
        EXPECT_EQ(a.type, r.type);
        // StringToKey gives 0 for an unknown name, so a misspelt name on both sides would compare
        // equal. The check after the loop guards against that.
        EXPECT_EQ(a.positiveButton, StringToKey(r.positive));
        EXPECT_EQ(a.negativeButton, StringToKey(r.negative));
        EXPECT_EQ(a.altPositiveButton, StringToKey(r.altPositive));
        EXPECT_EQ(a.altNegativeButton, StringToKey(r.altNegative));
        EXPECT_EQ(a.gravity, r.gravity);
        EXPECT_EQ(a.dead, r.dead);
        EXPECT_EQ(a.sensitivity, r.sensitivity);
        EXPECT_EQ(a.snap, r.snap);
        EXPECT_EQ(a.invert, r.invert);
        EXPECT_EQ(a.axis, r.axis);
        // Joystick number 0 reads the row that combines all joysticks.
        EXPECT_EQ(a.joyNum, 0);
        EXPECT_TRUE(a.descriptiveName.empty());
    }
    EXPECT_NE(Axis(0).positiveButton, 0); // the names were found
}

// An axis is a value with one virtual operation (Tick): copied around in the axis list, never deleted through a
// base pointer.
static_assert(std::is_polymorphic_v<InputAxis> && !std::has_virtual_destructor_v<InputAxis>);

TEST_F(InputManagerTest, KeyAxisRisesReturnsAndSnaps) {
    const int32_t right = StringToKey("right"), left = StringToKey("left");
    // With a sensitivity and gravity of 3, a frame moves the value by 3/60 = 0.05. It is at about
    // 0.95 after 19 frames and at 1 after 20.
    const float dt = 1.0f / 60.0f;
    input->SetKeyState(right, true);
    for (int frame = 0; frame < 19; ++frame)
        Frame(dt);
    EXPECT_LT(input->GetAxisValue("Horizontal"), 1.0f);
    Frame(dt);
    EXPECT_FLOAT_EQ(input->GetAxisValue("Horizontal"), 1.0f);
    EXPECT_EQ(input->GetAxisRawValue("Horizontal"), 1.0f);

    input->SetKeyState(right, false);
    // The way back takes the same 20 frames: about 0.05 is left after 19, and the last one ends at
    // exactly 0 despite rounding.
    for (int frame = 0; frame < 19; ++frame)
        Frame(dt);
    EXPECT_GT(input->GetAxisValue("Horizontal"), 0.0f);
    Frame(dt);
    EXPECT_EQ(input->GetAxisValue("Horizontal"), 0.0f);

    Axis(0).value = 0.5f;
    input->SetKeyState(left, true);
    // With snap on, a key against the current sign spends this frame on the jump from 0.5 to 0.
    // Movement starts in the next one, with -0.05.
    Frame(dt);
    EXPECT_EQ(Axis(0).value, 0.0f); // snapped
    Frame(dt);
    EXPECT_FLOAT_EQ(Axis(0).value, -3.0f * dt);

    input->SetKeyState(right, true); // both held: frozen, raw 0
    const float frozen = Axis(0).value;
    Frame(dt);
    EXPECT_EQ(Axis(0).value, frozen);
    EXPECT_EQ(Axis(0).rawValue, 0.0f);
}

TEST_F(InputManagerTest, WithoutSnapOppositeKeyAddsGravity) {
    Axis(0).snap = false;
    Axis(0).value = 0.5f;
    input->SetKeyState(StringToKey("left"), true);
    input->ProcessAxes(0.1f);
    // Sensitivity and gravity add up while the key pulls against the value: 0.5 - (3 + 3) * 0.1 =
    // -0.1.
    EXPECT_NEAR(Axis(0).value, -0.1f, 1e-6);
}

TEST_F(InputManagerTest, ButtonAxisReachesOneInOneFrame) {
    input->SetKeyState(StringToKey("space"), true);
    // A sensitivity of 1000 covers the whole way even in a frame of one millisecond: 1000 * 0.001
    // = 1.
    input->ProcessAxes(0.001f);
    EXPECT_FLOAT_EQ(input->GetAxisValue("Jump"), 1.0f);
}

TEST_F(InputManagerTest, JoystickDeadZoneAndInversion) {
    // The joystick forms of "Horizontal" and "Vertical"; the second is inverted.
    InputAxis& horizontal = Axis(9);
    InputAxis& vertical = Axis(10);
    const struct {
        float raw, expected;
    } cases[] = {{0.1f, 0}, {0.19f, 0}, {0.595f, 0.5f}, {-0.595f, -0.5f}, {2.0f, 1}, {-2.0f, -1}};
    // The range beyond the dead zone of 0.19 is stretched back to 0..1: (0.595 - 0.19) / (1 -
    // 0.19) = 0.5. A reading of 2 is limited to 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        input->SetJoystickAxisValue(1, 0, c.raw);
        input->SetJoystickAxisValue(1, 1, c.raw);
        input->ProcessAxes(0.02f);
        EXPECT_NEAR(horizontal.value, c.expected, 1e-6);
        EXPECT_NEAR(vertical.value, -c.expected, 1e-6);
        // The raw value is inverted but neither limited nor cut by the dead zone: a reading of 2
        // gives -2.
        EXPECT_NEAR(vertical.rawValue, -c.raw, 1e-6);
        input->ProcessAxes(0.02f); // the inversion is not applied twice
        EXPECT_NEAR(vertical.value, -c.expected, 1e-6);
    }
}

TEST_F(InputManagerTest, HorizontalTakesTheStrongerOfKeysAndJoystick) {
    // The axis has joystick number 0, so a reading from joystick 2 reaches it as well.
    input->SetJoystickAxisValue(2, 0, -0.595f);
    input->SetKeyState(StringToKey("d"), true);
    input->ProcessAxes(0.1f); // key axis 0.3, joystick -0.5
    EXPECT_NEAR(input->GetAxisValue("Horizontal"), -0.5f, 1e-6);
    // An unknown name reads as 0 and not pressed.
    EXPECT_EQ(input->GetAxisValue("No Such Axis"), 0.0f);
    EXPECT_FALSE(input->IsButtonDown("No Such Axis"));
}

TEST_F(InputManagerTest, AllJoysticksRowTakesTheStrongestReading) {
    const struct {
        float first, second, expected;
    } cases[] = {{0.3f, -0.7f, -0.7f}, {0.5f, -0.5f, 0.5f}, {0, 0, 0}};
    // Strongest means largest in size, with the sign kept: -0.7 beats 0.3. In a tie between 0.5
    // and -0.5 the first joystick wins.
    for (const auto& c : cases) {
        input->SetJoystickAxisValue(1, 4, c.first);
        input->SetJoystickAxisValue(2, 4, c.second);
        input->ProcessAxes(0.02f);
        EXPECT_EQ(input->GetJoystickAxisValue(0, 4), c.expected);
    }
    // Joysticks 12 and -1 and axis 20 lie outside the table: such writes are dropped and such
    // reads give 0.
    input->SetJoystickAxisValue(12, 0, 1.0f);
    input->SetJoystickAxisValue(1, 20, 1.0f);
    input->SetJoystickAxisValue(-1, 0, 1.0f);
    EXPECT_EQ(input->GetJoystickAxisValue(12, 0), 0.0f);
    EXPECT_EQ(input->GetJoystickAxisValue(1, 20), 0.0f);
    EXPECT_EQ(input->GetJoystickAxisValue(-1, 0), 0.0f);
}

TEST_F(InputManagerTest, MouseAxesAreScaledNotClamped) {
    // Both deltas are multiplied by the sensitivity of 0.1, the raw value too. So 12 gives 1.2,
    // past the limit of 1 that holds for keys and joysticks.
    input->mouseDelta[0] = 12.0f;
    input->mouseScrollDelta[1] = -3.0f;
    input->ProcessAxes(0.02f);
    EXPECT_NEAR(input->GetAxisValue("Mouse X"), 1.2f, 1e-6);
    EXPECT_NEAR(input->GetAxisRawValue("Mouse X"), 1.2f, 1e-6);
    EXPECT_NEAR(input->GetAxisValue("Mouse ScrollWheel"), -0.3f, 1e-6);
    input->ClearFrameInput();
    input->ProcessAxes(0.02f);
    EXPECT_EQ(input->GetAxisValue("Mouse X"), 0.0f);
}

TEST_F(InputManagerTest, KeyTransitionsLastOneFrame) {
    const int32_t mouse0 = StringToKey("mouse 0");
    input->SetKeyState(mouse0, true);
    // The press shows at once, without ProcessAxes, because button queries look at the keys and
    // not at axis values. "mouse 0" is the alternative key of "Fire1".
    EXPECT_TRUE(input->IsButtonDown("Fire1"));
    EXPECT_TRUE(input->AnyKeyDown());
    input->SetKeyState(mouse0, true); // a repeated press is no new event
    input->ClearFrameInput();
    EXPECT_FALSE(input->IsButtonDown("Fire1"));
    EXPECT_FALSE(input->AnyKeyDown());
    EXPECT_TRUE(input->GetKey(mouse0));

    input->SetKeyState(mouse0, false);
    EXPECT_TRUE(input->GetKeyUp(mouse0));
    EXPECT_FALSE(input->GetKey(mouse0));
    input->ClearFrameInput();
    input->SetKeyState(mouse0, false); // release of a key not held: nothing
    EXPECT_FALSE(input->GetKeyUp(mouse0));

    input->SetKeyState(mouse0, true); // press and release in one frame
    input->SetKeyState(mouse0, false);
    EXPECT_TRUE(input->GetKeyDown(mouse0));
    EXPECT_TRUE(input->GetKeyUp(mouse0));
    EXPECT_TRUE(input->GetKey(mouse0)); // reads held through the down event
}

TEST_F(InputManagerTest, OutOfRangeAndNoKeyCodesAreIgnored) {
    // Code 0 stands for no key, and 570 is the first code past the end; 569 below is the last one
    // accepted.
    for (int32_t code : {-1, 0, 570, 100000}) {
        input->SetKeyState(code, true);
        EXPECT_FALSE(input->GetKey(code)) << code;
    }
    EXPECT_FALSE(input->AnyKeyDown());
    input->ProcessAxes(0.1f);
    EXPECT_EQ(input->GetAxisValue("Jump"), 0.0f); // unused key slots (code 0) never read as pressed
    EXPECT_TRUE(input->GetKey(StringToKey("joystick 11 button 19")) == false);
    input->SetKeyState(569, true);
    EXPECT_TRUE(input->GetKey(569));
}

TEST_F(InputManagerTest, SubmitAndCancelAnswerTheirKeys) {
    // The four keys are spread over two rows named "Submit". Each is released and its frame
    // cleared, so the next key has to answer alone.
    for (const char* key : {"return", "enter", "space", "joystick button 0"}) {
        input->SetKeyState(StringToKey(key), true);
        EXPECT_TRUE(input->IsButtonDown("Submit")) << key;
        input->SetKeyState(StringToKey(key), false);
        input->ClearFrameInput();
    }
    for (const char* key : {"escape", "joystick button 1"}) {
        input->SetKeyState(StringToKey(key), true);
        EXPECT_TRUE(input->IsButtonDown("Cancel")) << key;
        input->SetKeyState(StringToKey(key), false);
        input->ClearFrameInput();
    }
}

TEST_F(InputManagerTest, ResetAndClearAllInput) {
    input->GetAxes().resize(2);
    input->compositionString = "ka";
    input->SetKeyState(40, true);
    input->SetJoystickAxisValue(3, 3, 0.5f);
    input->mousePosition[0] = 7.0f;
    // Drops held keys and joystick readings but leaves the mouse position alone.
    input->CheckConsistency();
    EXPECT_FALSE(input->GetKey(40));
    EXPECT_EQ(input->GetJoystickAxisValue(3, 3), 0.0f);
    EXPECT_EQ(input->mousePosition[0], 7.0f);
    input->Reset();
    // The list cut to two axes above is back to the 18 defaults.
    EXPECT_EQ(input->GetAxes().size(), 18u);
    EXPECT_TRUE(input->compositionString.empty());
}

TEST_F(InputManagerTest, AxesRoundTripByKeyName) {
    InputAxis custom("Custom");
    custom.positiveButton = StringToKey("f1");
    custom.negativeButton = 0;
    custom.sensitivity = 2.5f;
    custom.invert = true;
    custom.type = InputAxis::kJoystickAxis;
    custom.joyNum = 3;
    custom.value = 0.7f; // run time only
    // Replaces all the default axes, so that the stored list holds one entry.
    input->GetAxes().assign(1, custom);

    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*input, buffer, 0));
    InputManager* other = static_cast<InputManager*>(
        Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    ASSERT_TRUE(ReadObjectFromBuffer(*other, buffer, 0));
    // The second manager began with the 18 defaults; a count of 1 shows that reading replaces the
    // list and does not append to it.
    ASSERT_EQ(other->GetAxes().size(), 1u);
    const InputAxis& read = other->GetAxes()[0];
    EXPECT_EQ(read.m_Name, "Custom");
    EXPECT_EQ(read.positiveButton, StringToKey("f1"));
    EXPECT_EQ(read.negativeButton, 0);
    EXPECT_EQ(read.sensitivity, 2.5f);
    EXPECT_TRUE(read.invert);
    EXPECT_EQ(read.type, InputAxis::kJoystickAxis);
    EXPECT_EQ(read.joyNum, 3);
    // The current value is not stored: 0.7 was set before writing.
    EXPECT_EQ(read.value, 0.0f);
    // TearDown destroys the fixture's manager only.
    DestroySingleObject(other);
}

} // namespace
