// The root's virtual screen: active heights, pixel-size adjustments and the scale they give, the design-size
// switch of the scalable root, broadcasts to every enabled root's hierarchy, and the orthographic camera helpers.

#include <gtest/gtest.h>

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomUtilScalableUIRoot.h"
#include "game/uikit/UIOrthoCamera.h"
#include "game/uikit/UIRoot.h"
#include "game/uikit/UISnapshotPoint.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/uikit/UIKitTestSupport.h"
#include "tests/support/LogCapture.h"

#include <limits>

// Records the broadcast it hears, by object name.
class UIRootTestReceiver : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIRootTestReceiver, TavroEngine::ScriptBehaviour)
public:
    void OnLocalize() { ScriptEvents().push_back(gameObject()->name().ToUTF8() + ":OnLocalize"); }
};
TAVRO_REGISTER_SCRIPT_CLASS(UIRootTestReceiver, "", "Tovrin1.dll") {
    // Broadcast names its method by a string, so the method is registered here to be found under
    // that name.
    klass.Method<&UIRootTestReceiver::OnLocalize>();
}

namespace UIKitTests {
namespace {

using TavroEngine::Camera;
using TavroEngine::GameObject;
using TavroEngine::Rect;
using TavroEngine::Vector3;

class UIRootTest : public UIKitTest {
protected:
    Obj<UIRoot> NewRoot(const char* name = "UI Root") { return NewObject(name)->AddComponent<UIRoot>(); }
};

// One screen and root setup with the results expected from it. The adjustment is the factor from
// screen pixels to virtual units, taken before any portrait shrinking.
struct RootCase {
    const char* what;
    UIRoot::Scaling style;
    int32_t manualHeight;
    bool shrinkPortrait;
    int32_t screenWidth, screenHeight;
    int32_t activeHeight;
    float adjustment;
};

TEST_F(UIRootTest, ActiveHeightAdjustmentAndScaleFollowTheScreen) {
    // Pixel perfect keeps the screen height within 320 to 1536: 2048 becomes 1536, and 1536 / 2048
    // = 0.75. The portrait row then grows by the aspect, 1136 * 1136 / 640 = 2016, which may
    // exceed the maximum, while its adjustment stays 1. Fixed size uses manualHeight whatever the
    // screen: 720 / 1536 = 0.46875.
    const RootCase cases[] = {
        {"pixel perfect inside the limits", UIRoot::Scaling::PixelPerfect, 720, false, 1136, 640, 640, 1.0f},
        {"pixel perfect above the maximum", UIRoot::Scaling::PixelPerfect, 720, false, 2732, 2048, 1536, 0.75f},
        {"pixel perfect below the minimum", UIRoot::Scaling::PixelPerfect, 720, false, 300, 200, 320, 1.6f},
        {"portrait shrinks by the aspect", UIRoot::Scaling::PixelPerfect, 720, true, 640, 1136, 2016, 1.0f},
        {"landscape is not shrunk", UIRoot::Scaling::PixelPerfect, 720, true, 1136, 640, 640, 1.0f},
        {"fixed size", UIRoot::Scaling::FixedSize, 720, false, 2048, 1536, 720, 0.46875f},
        {"fixed size on mobiles is fixed size", UIRoot::Scaling::FixedSizeOnMobiles, 720, false, 2048, 1536, 720,
         0.46875f},
    };
    for (const RootCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetScreen(c.screenWidth, c.screenHeight);
        Obj<UIRoot> root = NewRoot();
        root->scalingStyle = c.style;
        root->manualHeight = c.manualHeight;
        root->shrinkPortraitUI = c.shrinkPortrait;
        EXPECT_EQ(root->activeHeight(), c.activeHeight);
        EXPECT_FLOAT_EQ(root->pixelSizeAdjustment(), c.adjustment);
        EXPECT_FLOAT_EQ(UIRoot::GetPixelSizeAdjustment(root->gameObject()), c.adjustment);
        Step(); // Start scales at once
        // The virtual screen is always two world units high, so a height of 640 gives a scale of 2
        // / 640 = 0.003125 on each axis.
        const float s = 2.0f / float(c.activeHeight);
        EXPECT_EQ(root->transform()->localScale(), Vector3(s, s, s));
        // Each row needs the root of the previous one gone, since live roots share the static
        // list.
        TavroEngine::Object::DestroyImmediate(root->gameObject());
    }
}

TEST_F(UIRootTest, AdjustmentForAGivenHeightNeverDividesByZero) {
    Obj<UIRoot> root = NewRoot();
    root->scalingStyle = UIRoot::Scaling::FixedSize;
    root->manualHeight = 720;
    // The divisor is held at 2 or more, so both 0 and -5 give 720 / 2 = 360.
    EXPECT_FLOAT_EQ(root->GetPixelSizeAdjustment(0), 360.0f) << "heights below 2 count as 2";
    EXPECT_FLOAT_EQ(root->GetPixelSizeAdjustment(-5), 360.0f);
    root->scalingStyle = UIRoot::Scaling::PixelPerfect;
    // 640 lies between the default limits of 320 and 1536, so pixel perfect leaves it unscaled.
    EXPECT_FLOAT_EQ(root->GetPixelSizeAdjustment(640), 1.0f);
    EXPECT_FLOAT_EQ(UIRoot::GetPixelSizeAdjustment(Obj<GameObject>()), 1.0f) << "no root above: 1";
    Obj<GameObject> child = NewObject("child");
    // The child has no root component of its own, so the static lookup must climb to the parent to
    // find one.
    child->transform()->SetParent(root->transform());
    EXPECT_FLOAT_EQ(UIRoot::GetPixelSizeAdjustment(child), root->pixelSizeAdjustment()) << "found above the object";
}

struct ScalableCase {
    int32_t manualWidth, screenWidth, screenHeight;
    int32_t manualHeight; // what the root holds afterwards
};

TEST_F(UIRootTest, ScalableRootChoosesAFixedHeightFromTheDesignSize) {
    // The expected height is 960 * screenHeight / screenWidth, but not below 640. For 1024 x 768
    // that is 720 and for 640 x 1136 it is 1704, while 1334 x 750 would give about 540 and so
    // stays at 640.
    const ScalableCase cases[] = {
        {960, 960, 640, 640},  {960, 1136, 640, 640},  {960, 1334, 750, 640},
        {960, 1024, 768, 720}, {960, 2048, 1536, 720}, {960, 640, 1136, 1704},
    };
    for (const ScalableCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenWidth << " x " << c.screenHeight);
        SetScreen(c.screenWidth, c.screenHeight);
        Obj<UIRoot> root = NewRoot();
        // The object is active, so adding the component applies the design size at once. The
        // checks below therefore run without a Step.
        Obj<LoomUtilScalableUIRoot> scalable = root->gameObject()->AddComponent<LoomUtilScalableUIRoot>();
        EXPECT_EQ(scalable->root, root);
        EXPECT_EQ(root->scalingStyle, UIRoot::Scaling::FixedSize);
        EXPECT_EQ(root->manualHeight, c.manualHeight);
        EXPECT_EQ(root->minimumHeight, 1);
        // Limits this wide keep the root's own height clamping from altering the chosen height.
        EXPECT_EQ(root->maximumHeight, std::numeric_limits<int32_t>::max());
        EXPECT_EQ(root->activeHeight(), c.manualHeight);
        TavroEngine::Object::DestroyImmediate(root->gameObject());
    }

    // Without a design width the root is left as it is; so is it before the screen has a size.
    for (auto [manualWidth, screenWidth] : {std::pair{0, 1024}, std::pair{960, 0}}) {
        SetScreen(screenWidth, 768);
        Obj<UIRoot> root = NewRoot();
        Obj<GameObject> go = root->gameObject();
        // The object is switched off first so that manualWidth can be written before the component
        // does its work. On an active object the default width would already have been applied.
        go->SetActive(false);
        Obj<LoomUtilScalableUIRoot> scalable = go->AddComponent<LoomUtilScalableUIRoot>();
        scalable->manualWidth = manualWidth;
        go->SetActive(true);
        // These four values are the root's untouched defaults, so a partial change by the
        // component would show.
        EXPECT_EQ(root->scalingStyle, UIRoot::Scaling::PixelPerfect);
        EXPECT_EQ(root->manualHeight, 720);
        EXPECT_EQ(root->minimumHeight, 320);
        EXPECT_EQ(root->maximumHeight, 1536);
        TavroEngine::Object::DestroyImmediate(go);
    }
}

TEST_F(UIRootTest, BroadcastReachesEveryEnabledRootHierarchyOnce) {
    Obj<UIRoot> first = NewRoot("first");
    Obj<UIRoot> second = NewRoot("second");
    Obj<UIRoot> off = NewRoot("off");
    for (const Obj<UIRoot>& root : {first, second, off}) {
        root->gameObject()->AddComponent<UIRootTestReceiver>();
        Obj<GameObject> child = NewObject((root->gameObject()->name().ToUTF8() + "/child").c_str());
        child->AddComponent<UIRootTestReceiver>();
        // The slash in the child's name is only a label for the event list. It is this call that
        // puts the child below the root.
        child->transform()->SetParent(root->transform());
    }
    // Only the component is disabled; its objects stay active. Their silence below thus comes from
    // the root having left the list.
    off->set_enabled(false);
    Obj<UIRoot> gone = NewRoot("gone");
    TavroEngine::Object::DestroyImmediate(gone->gameObject());
    // Four roots were made: one was disabled and one destroyed, and both ways out must remove the
    // entry.
    EXPECT_EQ(UIRoot::list.size, 2);

    ScriptEvents().clear();
    UIRoot::Broadcast(System::String(u"OnLocalize"));
    // The comparison is exact, so it also fixes the order: roots as they were added, each object
    // before its child, with no receiver called twice.
    EXPECT_EQ(ScriptEvents(), (std::vector<std::string>{"first:OnLocalize", "first/child:OnLocalize",
                                                        "second:OnLocalize", "second/child:OnLocalize"}));

    ScriptEvents().clear();
    LogCapture log;
    // The empty Ref selects the overload with a parameter, which logs the message and returns
    // without sending, unlike the call without a parameter above.
    UIRoot::Broadcast(System::String(u"OnLocalize"), Ref<System::Object>());
    EXPECT_TRUE(ScriptEvents().empty()) << "a missing parameter sends nothing";
    EXPECT_TRUE(log.Contains("SendMessage is bugged when you try to pass 'null' in the parameter field."));
}

TEST_F(UIRootTest, RootDisablesAnOrthoCameraBelowItAndOrthoCameraFollowsItsViewport) {
    SetScreen(1136, 640);
    Obj<GameObject> camObject = NewObject("camera");
    Obj<Camera> cam = camObject->AddComponent<Camera>();
    // The viewport covers half of the height, 320 of 640 pixels. The orthographic size is half the
    // visible height, hence 160.
    cam->set_rect(Rect(0, 0.25f, 1, 0.5f));
    Obj<UIOrthoCamera> ortho = camObject->AddComponent<UIOrthoCamera>();
    Step();
    EXPECT_TRUE(cam->orthographic());
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 160.0f) << "a quarter of the screen height";
    camObject->transform()->set_localScale(Vector3(2, 2, 2));
    Step();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 320.0f) << "times the lossy y scale";

    // The capture has to start before the root's first Step, which is when the message is logged.
    LogCapture log;
    Obj<UIRoot> root = NewRoot();
    // The camera must be below the root before that Step, because the root looks for it among its
    // descendants when it starts.
    camObject->transform()->SetParent(root->transform());
    Step();
    EXPECT_TRUE(log.Contains("UIRoot should not be active at the same time as UIOrthoCamera."));
    EXPECT_FALSE(ortho->enabled());
    // A size of 1 shows two world units in height, which matches the root's scale of 2 divided by
    // the active height.
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 1.0f);
    EXPECT_FLOAT_EQ(root->transform()->localScale().y, 2.0f / 640.0f) << "the root still scales in its updates";
}

TEST_F(UIRootTest, SnapshotPointKeepsOutOfBuiltContent) {
    Obj<UISnapshotPoint> point = NewObject("Snapshot")->AddComponent<UISnapshotPoint>();
    EXPECT_TRUE(point->isOrthographic);
    EXPECT_EQ(point->nearClip, -100.0f);
    EXPECT_EQ(point->farClip, 100.0f);
    EXPECT_EQ(point->fieldOfView, 35);
    EXPECT_EQ(point->orthoSize, 30.0f);
    // The defaults above hold as soon as the component is added; the tag is checked only after a
    // frame has let it start.
    Step();
    EXPECT_EQ(point->tag().ToUTF8(), "EditorOnly");
}

} // namespace
} // namespace UIKitTests
