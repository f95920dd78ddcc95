// The singleton base: Instance set on wake-up, initialize run once, a second copy overwrites, a destroyed one
// compares equal to null.

#include <gtest/gtest.h>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/script/ScriptBehaviour.h"
#include "game/data/util/UniqueComponent.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/script/ScriptLoopFixture.h"

namespace GameSysUniqueTest {

// Passes itself as the template argument, which gives this class an Instance of its own type. It
// adds a counter so the test can see how often the base ran the set-up step.
class UniqueProbe : public UniqueComponent<UniqueProbe> {
    TAVRO_SCRIPT_CLASS(UniqueProbe, MyScriptBehaviour)
public:
    int initialized = 0;

protected:
    void initialize() override { ++initialized; }

private:
    // The base does not hook the wake-up by itself: a derived class has to forward its Awake, or
    // Instance stays unset and initialize does not run.
    void Awake() { UniqueAwake(); }
};

TAVRO_REGISTER_SCRIPT_CLASS(UniqueProbe, "GameSysUniqueTest", "Tovrin1.dll") {}

using UniqueComponentTest = ScriptLoopTest;

TEST_F(UniqueComponentTest, InstanceFollowsTheLatestWakeUp) {
    EXPECT_EQ(UniqueProbe::Instance(), nullptr) << "nothing awoke yet";
    ::ScriptBehaviour* first = AddScript(UniqueProbe::StaticClass(), "Probe");
    // No frame is run before Instance is read, so the wake-up must already happen while the script
    // is being added.
    ASSERT_NE(first, nullptr);
    Obj<UniqueProbe> one = UniqueProbe::Instance();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->initialized, 1);

    ::ScriptBehaviour* second = AddScript(UniqueProbe::StaticClass(), "Probe");
    ASSERT_NE(second, nullptr);
    Obj<UniqueProbe> two = UniqueProbe::Instance();
    EXPECT_NE(two.Get(), one.Get()) << "a second copy overwrites; the first stays alive";
    EXPECT_NE(one, nullptr);

    // The copy destroyed is the one Instance points to. The first is still alive, yet Instance
    // does not fall back to it.
    DestroyGameObjectHierarchy(*second->GetGameObject());
    Frame();
    EXPECT_EQ(UniqueProbe::Instance(), nullptr) << "a destroyed singleton compares equal to null";
}

} // namespace GameSysUniqueTest
