// The small widget behaviours' rules: a list item's content by its height against the band (the edges keep the
// state), a slider's colour blended or by threshold, and linked alpha: a child's alpha follows the tween of its
// nearest linked parent (else its own tween), times its rate.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/menu/widgets/LinkedWidgets.h"
#include "game/uikit/TweenAlpha.h"
#include "game/uikit/UIWidget.h"
#include "tests/game/uikit/UIKitTestSupport.h"

namespace {

using TavroEngine::GameObject;

class LinkedAlphaTest : public UIKitTests::UIKitTest {
protected:
    // A widget at `alpha` with a tween that reads it and stands still (the tween's value is its widget's alpha).
    Obj<TweenAlpha> StillTween(const char* name, const Obj<GameObject>& parent, float alpha) {
        Obj<UIWidget> widget = Add<UIWidget>(name, parent);
        widget->set_alpha(alpha);
        Obj<TweenAlpha> tween = widget->gameObject()->AddComponent<TweenAlpha>();
        tween->set_enabled(false);
        return tween;
    }
    // A widget at alpha 1 under `parent`, with a linked child behaviour at `rate`.
    Obj<LinkedTweenAlpha_Child> Child(const char* name, const Obj<GameObject>& parent, float rate) {
        Obj<UIWidget> widget = Add<UIWidget>(name, parent);
        Obj<LinkedTweenAlpha_Child> child = widget->gameObject()->AddComponent<LinkedTweenAlpha_Child>();
        child->tweenRate = rate;
        return child;
    }
};

// The rows of one scene: the parent found two levels up, a rate, a child's own tween with no parent above, both set
// (the parent's wins), and neither (the alpha left alone).
TEST_F(LinkedAlphaTest, AChildFollowsItsParentsTweenElseItsOwnTimesItsRate) {
    Obj<TweenAlpha> fading = StillTween("Fading", nullptr, 0.5f);
    fading->gameObject()->AddComponent<LinkedTweenAlpha_Parent>()->BaseTween = fading;
    Obj<GameObject> group = NewObject("Group");
    group->transform()->SetParent(fading->transform(), false);
    Obj<TweenAlpha> own = StillTween("Own", nullptr, 0.8f);

    Obj<LinkedTweenAlpha_Child> below = Child("Below", group, 1.0f);
    Obj<LinkedTweenAlpha_Child> halved = Child("Halved", group, 0.5f);
    Obj<LinkedTweenAlpha_Child> alone = Child("Alone", nullptr, 0.5f);
    alone->tweenAlpha = own;
    Obj<LinkedTweenAlpha_Child> both = Child("Both", group, 1.0f);
    both->tweenAlpha = own;
    both->parent = fading->GetComponent<LinkedTweenAlpha_Parent>();
    Obj<LinkedTweenAlpha_Child> none = Child("None", nullptr, 1.0f);
    Step();
    Step();

    const struct {
        const char* name;
        Obj<LinkedTweenAlpha_Child> child;
        float alpha;
    } rows[] = {{"below", below, 0.5f},
                {"halved", halved, 0.25f},
                {"alone", alone, 0.4f},
                {"both", both, 0.5f},
                {"none", none, 1.0f}};
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(row.child->value(), row.alpha) << row.name;
    EXPECT_EQ(below->parent, fading->GetComponent<LinkedTweenAlpha_Parent>()) << "found in the parents";
    EXPECT_EQ(alone->parent, nullptr) << "a child with a tween of its own looks for no parent";

    // The tween's widget moves on: the children follow in the next frame.
    fading->cachedRect()->set_alpha(0.2f);
    Step();
    EXPECT_FLOAT_EQ(below->value(), 0.2f);
    EXPECT_FLOAT_EQ(halved->value(), 0.1f);
}

TEST(ListItemCulling, TheBandSwitchesTheContent) {
    const struct {
        bool shown;
        float y;
        bool force, after;
    } rows[] = {{true, 0.0f, false, true},     {true, 1.2f, false, false},     {false, 1.0f, false, true},
                {true, -1.2f, false, false},   {false, -1.2f, false, false},   {true, 1.125f, false, true},
                {false, 1.125f, false, false}, {false, -1.125f, false, false}, {false, 5.0f, true, true}};
    for (const auto& row : rows)
        EXPECT_EQ(ListItemRoot::ShownAt(row.shown, row.y, 1.125f, -1.125f, row.force), row.after)
            << "shown " << row.shown << " at " << row.y << " force " << row.force;
}

TEST(SliderColour, BlendOrThreshold) {
    const TavroEngine::Color green(0, 1, 0, 1), red(1, 0, 0, 1);
    const struct {
        float value;
        bool threshold;
        TavroEngine::Color colour;
    } rows[] = {{1.0f, false, green}, {0.0f, false, red}, {0.5f, false, TavroEngine::Color(0.5f, 0.5f, 0, 1)},
                {0.3f, true, red}, // at the threshold: the minimum colour
                {0.31f, true, green}, {0.0f, true, red}};
    for (const auto& row : rows) {
        const TavroEngine::Color c = UI_SliderColor::ColorAt(row.value, red, green, row.threshold, 0.3f);
        EXPECT_FLOAT_EQ(c.r, row.colour.r) << row.value << " " << row.threshold;
        EXPECT_FLOAT_EQ(c.g, row.colour.g) << row.value << " " << row.threshold;
        EXPECT_FLOAT_EQ(c.b, row.colour.b) << row.value << " " << row.threshold;
        EXPECT_FLOAT_EQ(c.a, row.colour.a) << row.value << " " << row.threshold;
    }
}

} // namespace
