// The games-service sign-in state: nothing on this platform signs the player in, so a new checker reports false,
// and still does after frames have run its hook.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/menu/grids/GpgsChecker.h"
#include "tests/game/uikit/UIKitTestSupport.h"

namespace {

using GpgsCheckerTest = UIKitTests::UIKitTest;

TEST_F(GpgsCheckerTest, StaysSignedOutFrameAfterFrame) {
    Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(System::String(u"Gpgs"));
    Obj<GpgsChecker> checker = go->AddComponent<GpgsChecker>();
    ASSERT_NE(checker, nullptr);
    EXPECT_FALSE(checker->isSignin());
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_FALSE(checker->isSignin()) << "frame " << i;
    }
}

} // namespace
