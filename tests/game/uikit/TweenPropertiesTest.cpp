// What each concrete tween drives: widgets' colour, alpha, size and anchored position, lights, transforms and audio
// volume, through their Begin functions and their samples.

#include <gtest/gtest.h>

#include "engine/audio/api/Audio.h"
#include "engine/player/TimeManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/AnimatedAlpha.h"
#include "game/uikit/AnimatedColor.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/TweenAlpha.h"
#include "game/uikit/TweenColor.h"
#include "game/uikit/TweenFOV.h"
#include "game/uikit/TweenHeight.h"
#include "game/uikit/TweenOrthoSize.h"
#include "game/uikit/TweenPosition.h"
#include "game/uikit/TweenRotation.h"
#include "game/uikit/TweenScale.h"
#include "game/uikit/TweenTransform.h"
#include "game/uikit/TweenVolume.h"
#include "game/uikit/TweenWidth.h"
#include "game/uikit/UITable.h"
#include "tests/game/uikit/UIKitTestSupport.h"
#include "tests/support/LogCapture.h"

namespace KitTests {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Quaternion;
using TavroEngine::Vector3;

// Starts tweens through their Begin functions and then mostly calls Sample with a chosen factor,
// so blends can be checked without waiting for frames. Tweens that start from the present value
// read it in Begin, which is why the components are set up before that call. A duration of 0
// applies the end value at once. Frames are stepped only where a component has to run by itself:
// the paused colour tween, the table's layout and the animated values.
class TweenPropertiesTest : public UIKitTests::UIKitTest {};

TEST_F(TweenPropertiesTest, ColourGoesToTheWidgetAndTheLightWhichGoesOffWhenDark) {
    Obj<GameObject> go = NewObject("Lamp");
    Obj<UIWidget> widget = go->AddComponent<UIWidget>();
    Obj<TavroEngine::Light> light = go->AddComponent<TavroEngine::Light>();
    // Widget and light get different colours, so the tween's from shows which of them was read.
    widget->set_color(Color(0.5f, 0.25f, 1, 1));
    light->set_color(Color(0, 1, 0, 1));

    Obj<TweenColor> tween = TweenColor::Begin(go, 1.0f, Color(0, 0, 0, 1));
    EXPECT_EQ(tween->from, Color(0.5f, 0.25f, 1, 1)) << "reading prefers the widget's colour";
    // Halfway to black halves each channel: 0.5, 0.25, 1 become 0.25, 0.125, 0.5. The light gets
    // the same colour and loses its green.
    tween->Sample(0.5f, false);
    EXPECT_EQ(widget->color(), Color(0.25f, 0.125f, 0.5f, 1));
    EXPECT_EQ(light->color(), Color(0.25f, 0.125f, 0.5f, 1));
    // 0.25 + 0.125 + 0.5 is 0.875, far above the limit at which the light goes off.
    EXPECT_TRUE(light->enabled());
    tween->Sample(1, true);
    EXPECT_FALSE(light->enabled()) << "red + green + blue at most 0.01";

    // With neither widget, renderer nor light on the object, the first widget below it is used.
    Obj<GameObject> parent = NewObject("Parent");
    Obj<GameObject> child = NewObject("Child");
    child->transform()->set_parent(parent->transform());
    Obj<UIWidget> below = child->AddComponent<UIWidget>();
    TweenColor::Begin(parent, 0.0f, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(below->color(), Color(1, 0, 0, 0.5f)) << "an instant tween shows its end at once";
    // Nothing here can take a colour, so the white end value goes nowhere and reading gives black.
    EXPECT_EQ(TweenColor::Begin(NewObject("Bare"), 0.0f, Color::white())->color(), Color::black());
}

TEST_F(TweenPropertiesTest, AColourTweenBegunByCodeRunsWhileTheGameIsPaused) {
    // Creates the kit's clock before the time scale is set to 0 and frames are stepped.
    RealTime::time();
    m_Time->SetTimeScale(0);
    Obj<GameObject> go = NewObject("Button");
    Obj<UIWidget> widget = go->AddComponent<UIWidget>();
    Obj<TweenColor> tween = TweenColor::Begin(go, 0.5f, Color(183 / 255.0f, 163 / 255.0f, 123 / 255.0f, 1));
    EXPECT_TRUE(tween->ignoreTimeScale) << "tweens run on the kit's clock unless told otherwise";
    // Four frames of 0.25 make one second, twice the tween's duration, so it has to be finished.
    for (int i = 0; i < 4; ++i)
        Step(0.25);
    EXPECT_EQ(widget->color(), Color(183 / 255.0f, 163 / 255.0f, 123 / 255.0f, 1));
    EXPECT_FALSE(tween->enabled());
}

TEST_F(TweenPropertiesTest, AlphaWidthAndHeightOfWidgets) {
    Obj<GameObject> parent = NewObject("Parent");
    Obj<GameObject> child = NewObject("Child");
    child->transform()->set_parent(parent->transform());
    Obj<UIWidget> widget = child->AddComponent<UIWidget>();
    // The parent has no widget or panel of its own, so the tween works on the child's widget, from
    // its alpha of 1 down to 0.
    Obj<TweenAlpha> alpha = TweenAlpha::Begin(parent, 1.0f, 0.0f);
    alpha->Sample(0.25f, false);
    EXPECT_FLOAT_EQ(widget->alpha(), 0.75f) << "the rect below the object";

    // The size has to be set before Begin, which takes the 100 as the start of the width tween.
    widget->set_width(100);
    widget->set_height(40);
    Obj<TweenWidth> width = TweenWidth::Begin(widget, 1.0f, 201);
    EXPECT_EQ(width->gameObject(), child);
    const struct {
        float factor;
        int32_t width;
    } rows[] = {{0.5f, 151}, {0.25f, 125}, {0.995f, 200}, {1.0f, 201}}; // 150.5 and 125.25 round to 151 and 125
    // The blend is 100 + 101 * factor, rounded to the nearest whole number. At 0.995 it gives
    // 200.495, so the width is 200 and reaches 201 only at the end.
    for (const auto& row : rows) {
        width->Sample(row.factor, false);
        EXPECT_EQ(widget->width(), row.width) << row.factor;
    }
    TweenHeight::Begin(widget, 0.0f, 60);
    EXPECT_EQ(widget->height(), 60);
}

TEST_F(TweenPropertiesTest, SizeAndScaleTweensAskTheTableAboveForANewLayout) {
    Obj<GameObject> tableObject = NewObject("Table");
    tableObject->AddComponent<UIPanel>();
    Obj<UITable> table = tableObject->AddComponent<UITable>();
    Obj<GameObject> row = NewObject("Row");
    row->transform()->set_parent(tableObject->transform());
    Obj<UIWidget> widget = row->AddComponent<UIWidget>();
    // The table lays itself out in its first frame and then switches itself off. Only after that
    // does an enabled table mean that a tween asked for a layout.
    Step(0.02);
    ASSERT_FALSE(table->enabled()) << "laid out once at start";

    Obj<TweenHeight> height = TweenHeight::Begin(widget, 1.0f, 50);
    height->updateTable = true;
    height->Sample(0.5f, false);
    EXPECT_TRUE(table->enabled()) << "asked for one more layout";
    EXPECT_EQ(height->mTable, table);
    // The table does the requested layout in this frame and switches itself off again, ready for
    // the scale tween's request.
    Step(0.02);
    EXPECT_FALSE(table->enabled());
    Obj<TweenScale> scale = TweenScale::Begin(row, 1.0f, Vector3(2, 2, 1));
    scale->updateTable = true;
    scale->Sample(0.5f, false);
    EXPECT_TRUE(table->enabled());

    // Without a table above, the first step gives the table step up.
    Obj<GameObject> loose = NewObject("Loose");
    loose->AddComponent<UIPanel>();
    Obj<UIWidget> alone = loose->AddComponent<UIWidget>();
    Obj<TweenWidth> width = TweenWidth::Begin(alone, 1.0f, 30);
    width->updateTable = true;
    // Finding no table clears the flag, so later samples have no table to ask for.
    width->Sample(0.5f, false);
    EXPECT_FALSE(width->updateTable);
}

TEST_F(TweenPropertiesTest, AnAnchoredWidgetMovesByWholeUnitsWithItsAnchors) {
    Obj<GameObject> frame = NewObject("Frame");
    Obj<UIWidget> frameWidget = frame->AddComponent<UIWidget>();
    Obj<GameObject> go = NewObject("Anchored");
    go->transform()->set_parent(frame->transform());
    Obj<UIWidget> widget = go->AddComponent<UIWidget>();
    widget->SetAnchor(frame, 10, 10, -10, -10);
    // Remembered before the move, since the check is on how far the anchors shift.
    const int32_t left = widget->leftAnchor->absolute;
    const int32_t top = widget->topAnchor->absolute;
    const Vector3 start = go->transform()->localPosition();

    Obj<TweenPosition> tween = TweenPosition::Begin(go, 0.0f, start + Vector3(10.6f, -3.2f, 0));
    // The offset of 10.6 becomes 11 and -3.2 becomes -3, because an anchored widget moves in whole
    // units.
    EXPECT_EQ(go->transform()->localPosition(), start + Vector3(11, -3, 0));
    EXPECT_EQ(widget->leftAnchor->absolute, left + 11) << "the anchors move along";
    EXPECT_EQ(widget->topAnchor->absolute, top - 3);

    tween->worldSpace = true;
    // In world space the fractions are kept and z is written too, with no rounding and no anchors
    // involved.
    tween->set_value(Vector3(5.5f, 6.25f, 1));
    EXPECT_EQ(go->transform()->position(), Vector3(5.5f, 6.25f, 1)) << "world space is written directly";
}

TEST_F(TweenPropertiesTest, PlainBlendsFollowACurveBeyondTheEndWhereLerpsStop) {
    // Two keys with slope 1.5 make a straight line from 0 to 1.5, so a tween at its end is blended
    // with 1.5 instead of 1.
    auto keys = MakeRef<System::Array<TavroEngine::Keyframe>>(2);
    (*keys)[0] = TavroEngine::Keyframe(0, 0, 1.5f, 1.5f);
    (*keys)[1] = TavroEngine::Keyframe(1, 1.5f, 1.5f, 1.5f);
    Obj<GameObject> eye = NewObject("Eye");
    Obj<TavroEngine::Camera> camera = eye->AddComponent<TavroEngine::Camera>();
    // The starting values 40 and 2 are set first, because Begin reads them.
    camera->set_fieldOfView(40);
    camera->set_orthographicSize(2);
    Obj<TweenFOV> fov = TweenFOV::Begin(eye, 1.0f, 60);
    Obj<TweenOrthoSize> size = TweenOrthoSize::Begin(eye, 1.0f, 4);
    Obj<UIWidget> widget = NewObject("Faded")->AddComponent<UIWidget>();
    // With a start of 0 and an end of 1, a blend without a limit would come out at 1.5.
    widget->set_alpha(0);
    Obj<TweenAlpha> alpha = TweenAlpha::Begin(widget->gameObject(), 1.0f, 1);
    for (UITweener* tween : {static_cast<UITweener*>(fov.Get()), static_cast<UITweener*>(size.Get()),
                             static_cast<UITweener*>(alpha.Get())}) {
        // Replaced after Begin and before Sample, so the factor of 1 passes through this curve.
        tween->animationCurve = MakeRef<TavroEngine::AnimationCurve>(keys);
        tween->Sample(1, true);
    }
    // 40 + 20 * 1.5 is 70, and for the size below 2 + 2 * 1.5 is 5.
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 70) << "40 to 60 at 1.5";
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5) << "2 to 4 at 1.5";
    EXPECT_FLOAT_EQ(widget->alpha(), 1) << "alpha blends with a clamping lerp";
}

TEST_F(TweenPropertiesTest, RotationTransformAndVolume) {
    Obj<GameObject> go = NewObject("Spinner");
    Obj<TweenRotation> spin = TweenRotation::Begin(go, 1.0f, Quaternion::Euler(0, 0, 90));
    // Replaces the 90 degrees given to Begin. As a rotation 360 degrees equals none at all, so
    // only a blend of the angles themselves passes through 180 at the halfway point.
    spin->to = Vector3(0, 0, 360); // angles blend one by one: a full turn
    spin->Sample(0.5f, false);
    EXPECT_NEAR(Quaternion::Angle(go->transform()->localRotation(), Quaternion::Euler(0, 0, 180)), 0.0f, 0.01f);

    Obj<GameObject> a = NewObject("A");
    Obj<GameObject> b = NewObject("B");
    a->transform()->set_position(Vector3(0, 0, 0));
    b->transform()->set_position(Vector3(10, 20, 0));
    b->transform()->set_localScale(Vector3(3, 3, 3));
    Obj<GameObject> mover = NewObject("Mover");
    Obj<TweenTransform> carry = TweenTransform::Begin(mover, 1.0f, a->transform(), b->transform());
    // Halfway the mover only takes the blended position and scale, 5 and 10 units along and twice
    // the size; the new parent comes with the finishing sample.
    carry->parentWhenFinished = true;
    carry->Sample(0.5f, false);
    EXPECT_EQ(mover->transform()->position(), Vector3(5, 10, 0));
    EXPECT_EQ(mover->transform()->localScale(), Vector3(2, 2, 2));
    carry->Sample(1, true);
    EXPECT_EQ(mover->transform()->parent(), b->transform()) << "put under `to` when it arrives";

    // The volume tween switches its source off while it is silent, and reports a missing source.
    Obj<GameObject> speaker = NewObject("Speaker");
    Obj<TavroEngine::AudioSource> source = speaker->AddComponent<TavroEngine::AudioSource>();
    // The source starts at full volume, so halfway to 0 is 0.5 and it stays enabled.
    Obj<TweenVolume> fade = TweenVolume::Begin(speaker, 1.0f, 0.0f);
    fade->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_TRUE(source->enabled());
    fade->Sample(1, true);
    EXPECT_FALSE(source->enabled());

    // Must exist before the next line, because the missing source is reported from within Begin.
    LogCapture log;
    Obj<TweenVolume> lost = TweenVolume::Begin(NewObject("Silent"), 1.0f, 1.0f);
    EXPECT_TRUE(log.Contains("TweenVolume needs an AudioSource to work with"));
    EXPECT_FALSE(lost->enabled());
}

TEST_F(TweenPropertiesTest, AnimatedValuesAreWrittenEveryFrame) {
    Obj<GameObject> faded = NewObject("Faded");
    Obj<UIWidget> widget = faded->AddComponent<UIWidget>();
    Obj<AnimatedAlpha> alpha = faded->AddComponent<AnimatedAlpha>();
    Obj<GameObject> panelObject = NewObject("Panel");
    Obj<UIPanel> panel = panelObject->AddComponent<UIPanel>();
    Obj<AnimatedAlpha> panelAlpha = panelObject->AddComponent<AnimatedAlpha>();
    Obj<GameObject> tinted = NewObject("Tinted");
    Obj<UIWidget> tintedWidget = tinted->AddComponent<UIWidget>();
    Obj<AnimatedColor> tint = tinted->AddComponent<AnimatedColor>();
    // AnimatedColor starts out white and writes that on being added, before any frame has passed.
    EXPECT_EQ(tintedWidget->color(), Color::white()) << "written as soon as it is enabled";

    // These only set fields on the animating components; the widgets and the panel take the values
    // over in the next frame.
    alpha->alpha = 0.25f;
    panelAlpha->alpha = 0.5f;
    tint->color = Color(1, 0, 0, 1);
    Step(0.02);
    EXPECT_FLOAT_EQ(widget->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(panel->alpha(), 0.5f);
    EXPECT_EQ(tintedWidget->color(), Color(1, 0, 0, 1));
    // A value written from outside lasts only until the next frame, when the component writes its
    // own 0.25 again.
    widget->set_alpha(1);
    Step(0.02);
    EXPECT_FLOAT_EQ(widget->alpha(), 0.25f) << "every frame, after the updates";
}

} // namespace KitTests
