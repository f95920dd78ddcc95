// The springs: a panel moving against its clip offset on the unscaled clock, and a position spring's relative
// stopping threshold, clock choice, retargeting and notifications.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/player/TimeManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/SpringPanel.h"
#include "game/uikit/SpringPosition.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/uikit/UIKitTestSupport.h"

namespace KitTests {

using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

// Starts springs with Begin and steps frames until they switch themselves off, checking the path,
// the landing point and who is told. The fixture creates the unscaled clock before any spring. A
// spring's static current is expected to be set while its callbacks run and null afterwards. The
// listener below receives the notification that a position spring sends by method name.
class SpringListener : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(SpringListener, TavroEngine::ScriptBehaviour)
public:
    // One entry per call, so comparing with a single "spring" also proves that the message came
    // once.
    std::vector<std::string> heard;
    void Arrived(Ref<System::Object> sender) {
        heard.push_back(dynamic_cast<SpringPosition*>(sender.Get()) != nullptr && SpringPosition::current != nullptr
                            ? "spring"
                            : "other");
    }
};
TAVRO_REGISTER_SCRIPT_CLASS(SpringListener, "KitTests", "Tovrin1.dll") {
    // The spring is given the method as the text "Arrived", so it must be registered to be found.
    klass.Method<&SpringListener::Arrived>();
}

class SpringsTest : public UIKitTests::UIKitTest {
protected:
    void SetUp() override {
        UIKitTests::UIKitTest::SetUp();
        RealTime::time(); // the clock steps before the springs in every frame
    }
};

TEST_F(SpringsTest, APanelSpringScrollsAgainstItsClipOffsetOnTheUnscaledClock) {
    Obj<GameObject> go = NewObject("Panel");
    Obj<UIPanel> panel = go->AddComponent<UIPanel>();
    // Scaled time stands still for the whole test, so all movement comes from the unscaled clock.
    m_Time->SetTimeScale(0);
    int finished = 0;
    Obj<SpringPanel> spring = SpringPanel::Begin(go, Vector3(100, -40, 0), 13);
    spring->onFinished = SpringPanel::OnFinished(System::Unbound([&finished] {
        ++finished;
        EXPECT_NE(SpringPanel::current, nullptr);
    }));
    Step(0.1);
    const Vector3 moved = go->transform()->localPosition();
    EXPECT_GT(moved.x, 0.0f) << "moves while the game is paused";
    EXPECT_LT(moved.x, 100.0f);
    // The limit of 200 frames keeps a spring that never settles from hanging the test; the check
    // after the loop then fails.
    for (int i = 0; i < 200 && spring->enabled(); ++i) {
        Step(0.1);
        const Vector3 p = go->transform()->localPosition();
        // Position and clip offset cancel out: with the panel at x = 100 the offset is -100.
        EXPECT_NEAR(p.x + panel->clipOffset().x, 0.0f, 1e-3f) << "the visible area stays in place";
        EXPECT_NEAR(p.y + panel->clipOffset().y, 0.0f, 1e-3f);
    }
    EXPECT_FALSE(spring->enabled());
    EXPECT_EQ(go->transform()->localPosition(), Vector3(100, -40, 0)) << "lands exactly";
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(SpringPanel::current, nullptr);

    // Within 0.1 units it lands in the first frame.
    finished = 0;
    spring = SpringPanel::Begin(go, Vector3(100.05f, -40, 0), 13);
    EXPECT_TRUE(spring->onFinished.IsNull()) << "Begin clears the callback";
    spring->onFinished = SpringPanel::OnFinished(System::Unbound([&finished] { ++finished; }));
    // Taken before the step, because the offset must move by the 0.05 still to go, in the opposite
    // direction to the panel.
    const Vector2 clip = panel->clipOffset();
    Step(0.02);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(100.05f, -40, 0));
    EXPECT_NEAR(panel->clipOffset().x, clip.x - 0.05f, 1e-4f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(spring->enabled());

    // Without a panel there is nothing to scroll.
    Obj<GameObject> bare = NewObject("Bare");
    // The target is 10 units away, but the object must not move at all.
    SpringPanel::Begin(bare, Vector3(10, 0, 0), 13);
    Step(0.1);
    EXPECT_EQ(bare->transform()->localPosition(), Vector3::zero());
}

TEST_F(SpringsTest, APositionSpringStopsAtAThresholdRelativeToItsStartingDistance) {
    const float dt = 0.02f;
    const float step = LoomMath::SpringLerp(10, dt); // the share of the distance covered per frame
    // Both rows start 100 units from the target. The factors give sqrt(10000 * 0.00001) = 0.316
    // and sqrt(10000 * 0.001) = 3.162.
    const struct {
        const char* what;
        bool worldSpace;
        float threshold; // distance at which it counts as arrived: sqrt(100 squared times the factor)
    } rows[] = {{"local: a hundred-thousandth of distance squared", false, 0.3162278f},
                {"world: a thousandth of distance squared", true, 3.1622777f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Obj<GameObject> parent = NewObject("Parent");
        // An offset parent makes local and world positions differ, so a spring working in the
        // wrong space would miss its target.
        parent->transform()->set_position(Vector3(5, 5, 0));
        Obj<GameObject> go = NewObject("Mover");
        go->transform()->set_parent(parent->transform());
        go->transform()->set_localPosition(Vector3::zero());
        // The mover starts at world (5, 5, 0), so x = 105 in world space is as far away as x = 100
        // in local space.
        const Vector3 target = row.worldSpace ? Vector3(105, 5, 0) : Vector3(100, 0, 0);
        Obj<SpringPosition> spring = SpringPosition::Begin(go, target, 10);
        // Set after Begin but before the first frame, which is when the threshold is worked out.
        spring->worldSpace = row.worldSpace;
        float before = 100;
        int frames = 0;
        while (spring->enabled() && frames < 2000) {
            const Vector3 p = row.worldSpace ? go->transform()->position() : go->transform()->localPosition();
            // When the loop ends this holds the distance just before the last step.
            before = (target - p).magnitude();
            Step(dt);
            ++frames;
        }
        ASSERT_FALSE(spring->enabled());
        EXPECT_EQ(row.worldSpace ? go->transform()->position() : go->transform()->localPosition(), target);
        EXPECT_GT(before, row.threshold) << "not within the threshold one frame earlier";
        // The spring snaps onto the target, so the distance after its last step cannot be
        // measured. It is worked out from the share covered per frame, with a little room for
        // float rounding.
        EXPECT_LE(before * (1 - step), row.threshold * 1.0001f) << "within it after the last step";
    }

    // Already there: it finishes in its first frame.
    Obj<GameObject> still = NewObject("Still");
    Obj<SpringPosition> idle = SpringPosition::Begin(still, Vector3::zero(), 10);
    Step(dt);
    EXPECT_FALSE(idle->enabled());
}

TEST_F(SpringsTest, APositionSpringFollowsItsClockKeepsItsThresholdAndNotifies) {
    Obj<GameObject> go = NewObject("Mover");
    Obj<SpringPosition> spring = SpringPosition::Begin(go, Vector3(100, 0, 0), 10);
    m_Time->SetTimeScale(0);
    Step(0.1);
    EXPECT_EQ(go->transform()->localPosition(), Vector3::zero()) << "scaled time does not move at time scale 0";
    const float threshold = spring->mThreshold;
    // Worked out in the first frame even though nothing moved. It is a squared distance: 100 * 100
    // * 0.00001 is 0.1.
    EXPECT_FLOAT_EQ(threshold, 0.1f);
    spring->ignoreTimeScale = true;
    Step(0.1);
    EXPECT_GT(go->transform()->localPosition().x, 0.0f) << "the unscaled clock moves it";

    // The spring is still enabled, so this only changes the target; the threshold from the
    // distance of 100 stays.
    SpringPosition::Begin(go, Vector3(10, 0, 0), 10);
    EXPECT_EQ(spring->mThreshold, threshold) << "retargeting a moving spring keeps its threshold";

    Obj<SpringListener> listener = NewObject("Listener")->AddComponent<SpringListener>();
    spring->eventReceiver = listener->gameObject();
    spring->callWhenFinished = System::String(u"Arrived");
    int finished = 0;
    // Has to come after Begin, which clears the callback. The receiver's method and this callback
    // are both expected to be told.
    spring->onFinished = SpringPosition::OnFinished(System::Unbound([&finished] { ++finished; }));
    for (int i = 0; i < 500 && spring->enabled(); ++i)
        Step(0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"spring"});
    EXPECT_EQ(SpringPosition::current, nullptr);

    // The spring landed at 10 and is off, so this is a new start over a distance of 10.
    SpringPosition::Begin(go, Vector3(20, 0, 0), 10);
    EXPECT_EQ(spring->mThreshold, 0.0f) << "a finished spring starts with a fresh threshold";
    EXPECT_TRUE(spring->onFinished.IsNull());
    Step(0.1);
    // 10 * 10 * 0.00001, worked out in the first frame after Begin.
    EXPECT_FLOAT_EQ(spring->mThreshold, 0.001f);
}

} // namespace KitTests
