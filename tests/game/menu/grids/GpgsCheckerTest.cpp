// The games-service sign-in state: nothing on this platform signs the player in, so a checker made by its class
// name (as a prefab places it) reports false when new and after frames have run its hook.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/menu/grids/GpgsChecker.h"
#include "tests/game/uikit/UIKitTestSupport.h"

namespace {

using GpgsCheckerTest = UIKitTests::UIKitTest;

TEST_F(GpgsCheckerTest, StaysSignedOutFrameAfterFrame) {
    Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(System::String(u"Gpgs"));
    Obj<GpgsChecker> checker = go->AddComponent(System::String(u"GpgsChecker")).As<GpgsChecker>();
    ASSERT_NE(checker, nullptr) << "found by its class name";
    EXPECT_FALSE(checker->isSignin());
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_FALSE(checker->isSignin()) << "frame " << i;
    }
}

} // namespace
