#include <gtest/gtest.h>

#include "engine/script/api/Input.h"
#include "engine/script/api/Vector4.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/UIBasicSprite.h"
#include "game/uikit/UIProgressBar.h"
#include "game/uikit/UIScrollBar.h"
#include "game/uikit/UISlider.h"
#include "tests/game/uikit/UICoreFixture.h"

#include <cmath>
#include <string>
#include <vector>

using TavroEngine::KeyCode;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

namespace {

// A filled sprite without a texture: enough for the bar, which only sets its fill.
class BarFillSprite : public UIBasicSprite {
    TAVRO_SCRIPT_CLASS(BarFillSprite, UIBasicSprite)
};

// Exposes the pointer mapping of a scroll bar.
class ProbeScrollBar : public UIScrollBar {
    TAVRO_SCRIPT_CLASS(ProbeScrollBar, UIScrollBar)
public:
    float ValueAt(float x) { return LocalToValue(TavroEngine::Vector2(x, 0)); }
};

void ExpectRegion(const Vector4& actual, const Vector4& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-5f) << what;
}

class UIProgressBarTest : public UICoreTest {
protected:
    // A bar on a new object with a 100 x 20 foreground widget (pivot centre) under it.
    template <class Bar = UIProgressBar> Obj<Bar> MakeBar(const char* name = "Bar") {
        Obj<TavroEngine::GameObject> go = Make(name);
        Obj<Bar> bar = go->AddComponent<Bar>();
        Obj<UIWidget> fg = Add<UIWidget>("Foreground", go);
        fg->set_width(100);
        fg->set_height(20);
        bar->set_foregroundWidget(fg);
        return bar;
    }
    // Counts the announcements of a bar and what `current` named during them.
    struct Listener {
        int32_t calls = 0;
        std::vector<float> values;
        void Attach(const Obj<UIProgressBar>& bar) {
            EventDelegate::Add(bar->onChange, EventDelegate::Callback(System::Unbound([this] {
                                   ++calls;
                                   values.push_back(UIProgressBar::current->value());
                               })));
        }
    };
};

} // namespace

TAVRO_REGISTER_SCRIPT_CLASS(BarFillSprite, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(ProbeScrollBar, "", "Tovrin1.dll") {}

// Reading, storing, redrawing and announcing with steps: a change that keeps the stepped value stores the raw value
// and nothing else.
TEST_F(UIProgressBarTest, StepsSnapTheReadingAndOnlyAShownChangeIsAnnounced) {
    Obj<UIProgressBar> bar = MakeBar();
    bar->numberOfSteps = 5;
    Listener listener;
    listener.Attach(bar);
    const struct {
        float set;
        float raw;
        float reads;
        int32_t calls;
    } rows[] = {
        {0.3f, 0.3f, 0.25f, 1},   {0.375f, 0.375f, 0.5f, 2}, // halves round away from zero
        {0.4f, 0.4f, 0.5f, 2},    {-0.5f, 0.0f, 0.0f, 3},    {2.0f, 1.0f, 1.0f, 4},
    };
    for (const auto& row : rows) {
        bar->set_value(row.set);
        EXPECT_FLOAT_EQ(bar->mValue, row.raw) << row.set;
        EXPECT_FLOAT_EQ(bar->value(), row.reads) << row.set;
        EXPECT_EQ(listener.calls, row.calls) << row.set;
        EXPECT_NEAR(bar->foregroundWidget()->drawRegion().z, row.reads, 1e-6f) << "drawn at the stepped value";
    }
    EXPECT_EQ(listener.values, (std::vector<float>{0.25f, 0.5f, 0.0f, 1.0f})) << "current names the bar";
    EXPECT_TRUE(UIProgressBar::current == nullptr);
    bar->numberOfSteps = 0;
    bar->set_value(0.3f);
    EXPECT_FLOAT_EQ(bar->value(), 0.3f) << "continuous without steps";
}

// Each fill direction draws its part of the foreground; a thumb sits at the value along the bar's inner edges.
TEST_F(UIProgressBarTest, FillDirectionsDrawTheirRegionAndPlaceTheThumb) {
    Obj<UIProgressBar> bar = MakeBar();
    Obj<TavroEngine::Transform> thumb = Make("Thumb", bar->gameObject())->transform();
    bar->thumb = thumb;
    using F = UIProgressBar::FillDirection;
    const struct {
        F fill;
        Vector4 region;
        Vector3 thumb;
    } rows[] = {
        // 100 x 20 around the origin: x from -50 to 50, y from -10 to 10.
        {F::LeftToRight, Vector4(0, 0, 0.3f, 1), Vector3(-20, 0, 0)},
        {F::RightToLeft, Vector4(0.7f, 0, 1, 1), Vector3(20, 0, 0)},
        {F::BottomToTop, Vector4(0, 0, 1, 0.3f), Vector3(0, -4, 0)},
        {F::TopToBottom, Vector4(0, 0.7f, 1, 1), Vector3(0, 4, 0)},
    };
    bar->set_value(0.3f);
    for (const auto& row : rows) {
        bar->set_fillDirection(row.fill);
        const std::string what = "direction " + std::to_string(int(row.fill));
        ExpectRegion(bar->foregroundWidget()->drawRegion(), row.region, what);
        EXPECT_EQ(thumb->localPosition(), row.thumb) << what;
    }
}

// A filled sprite follows the value through its fill amount; its straight fill turns with the bar, a radial one
// keeps its direction.
TEST_F(UIProgressBarTest, AFilledSpriteForegroundTakesTheValueAsItsFillAmount) {
    Obj<UIProgressBar> bar = MakeBar();
    Obj<BarFillSprite> sprite = Add<BarFillSprite>("Fill", bar->gameObject());
    sprite->set_type(UIBasicSprite::Type::Filled);
    sprite->set_fillDirection(UIBasicSprite::FillDirection::Horizontal);
    bar->set_foregroundWidget(sprite);
    bar->set_fillDirection(UIProgressBar::FillDirection::TopToBottom);
    bar->set_value(0.4f);
    EXPECT_EQ(sprite->fillDirection(), UIBasicSprite::FillDirection::Vertical);
    EXPECT_TRUE(sprite->invert());
    EXPECT_FLOAT_EQ(sprite->fillAmount(), 0.4f);
    ExpectRegion(sprite->drawRegion(), Vector4(0, 0, 1, 1), "the draw region stays whole");
    sprite->set_fillDirection(UIBasicSprite::FillDirection::Radial360);
    bar->set_value(0.6f);
    EXPECT_EQ(sprite->fillDirection(), UIBasicSprite::FillDirection::Radial360);
    EXPECT_FLOAT_EQ(sprite->fillAmount(), 0.6f);
}

// A value set from inside any bar's announcement is drawn but not announced.
TEST_F(UIProgressBarTest, ChangesMadeWhileABarAnnouncesAreDrawnButNotAnnounced) {
    Obj<UIProgressBar> first = MakeBar("First");
    Obj<UIProgressBar> second = MakeBar("Second");
    Listener secondListener;
    secondListener.Attach(second);
    EventDelegate::Add(first->onChange, EventDelegate::Callback(System::Unbound([&] {
                           second->set_value(0.2f);
                           first->set_value(0.9f);
                       })));
    first->set_value(0.5f);
    EXPECT_FLOAT_EQ(second->value(), 0.2f);
    EXPECT_NEAR(second->foregroundWidget()->drawRegion().z, 0.2f, 1e-6f);
    EXPECT_EQ(secondListener.calls, 0);
    EXPECT_FLOAT_EQ(first->value(), 0.9f) << "the bar's own change too";
    EXPECT_TRUE(UIProgressBar::current == nullptr);
}

// The scroll bar's bar slides along the track; its size change is announced although the value stays.
TEST_F(UIProgressBarTest, AScrollBarDrawsABarOfItsSizeAtItsValue) {
    Obj<ProbeScrollBar> bar = MakeBar<ProbeScrollBar>();
    Listener listener;
    listener.Attach(bar);
    bar->set_value(0.5f);
    bar->set_barSize(0.25f);
    EXPECT_EQ(listener.calls, 2);
    using F = UIProgressBar::FillDirection;
    const struct {
        F fill;
        float size;
        float value;
        Vector4 region;
    } rows[] = {
        {F::LeftToRight, 0.25f, 0.5f, Vector4(0.375f, 0, 0.625f, 1)},
        {F::LeftToRight, 0.25f, 1.0f, Vector4(0.75f, 0, 1, 1)},
        {F::RightToLeft, 0.25f, 1.0f, Vector4(0, 0, 0.25f, 1)},
        {F::BottomToTop, 0.5f, 0.0f, Vector4(0, 0, 1, 0.5f)},
        {F::TopToBottom, 0.5f, 0.0f, Vector4(0, 0.5f, 1, 1)},
        {F::LeftToRight, 0.0f, 0.3f, Vector4(0.3f, 0, 0.3f, 1)},
        {F::LeftToRight, 1.0f, 0.3f, Vector4(0, 0, 1, 1)},
    };
    for (const auto& row : rows) {
        bar->set_fillDirection(row.fill);
        bar->set_barSize(row.size);
        bar->set_value(row.value);
        bar->ForceUpdate();
        ExpectRegion(bar->foregroundWidget()->drawRegion(), row.region,
                     "size " + std::to_string(row.size) + " value " + std::to_string(row.value));
    }
    // The finger sets the bar's middle, which travels between h and 1 - h of the 100-unit track.
    bar->set_fillDirection(F::LeftToRight);
    bar->set_barSize(0.5f);
    EXPECT_FLOAT_EQ(bar->ValueAt(-25), 0.0f);
    EXPECT_FLOAT_EQ(bar->ValueAt(0), 0.5f);
    EXPECT_FLOAT_EQ(bar->ValueAt(25), 1.0f);
    bar->set_value(0.7f);
    bar->set_barSize(1.0f);
    EXPECT_FLOAT_EQ(bar->ValueAt(-50), 0.7f) << "a bar that fills the track ignores the finger";
}

// Arrow keys step along the bar's own axis only: 1 / (n - 1) with steps, 0.125 without.
TEST_F(UIProgressBarTest, ArrowKeysStepTheSliderAlongItsAxis) {
    Obj<UISlider> slider = MakeBar<UISlider>();
    const struct {
        int32_t steps;
        UIProgressBar::FillDirection fill;
        KeyCode key;
        float start;
        float after;
    } rows[] = {
        {11, UIProgressBar::FillDirection::LeftToRight, KeyCode::RightArrow, 0.5f, 0.6f},
        {11, UIProgressBar::FillDirection::LeftToRight, KeyCode::LeftArrow, 0.5f, 0.4f},
        {0, UIProgressBar::FillDirection::LeftToRight, KeyCode::RightArrow, 0.5f, 0.625f},
        {1, UIProgressBar::FillDirection::RightToLeft, KeyCode::RightArrow, 0.5f, 0.625f}, // not mirrored
        {0, UIProgressBar::FillDirection::LeftToRight, KeyCode::UpArrow, 0.5f, 0.5f},
        {0, UIProgressBar::FillDirection::BottomToTop, KeyCode::UpArrow, 0.5f, 0.625f},
        {0, UIProgressBar::FillDirection::BottomToTop, KeyCode::RightArrow, 0.5f, 0.5f},
    };
    for (const auto& row : rows) {
        slider->numberOfSteps = row.steps;
        slider->set_fillDirection(row.fill);
        slider->set_value(row.start);
        slider->OnKey(row.key);
        EXPECT_NEAR(slider->value(), row.after, 1e-5f) << "steps " << row.steps << " key " << int(row.key);
    }
    slider->set_enabled(false);
    slider->OnKey(KeyCode::RightArrow);
    EXPECT_NEAR(slider->value(), 0.5f, 1e-5f) << "a disabled slider ignores keys";
}

// Older vertical data: sliders filled upwards, scroll bars downwards.
TEST_F(UIProgressBarTest, OlderVerticalDataFillsSlidersUpAndScrollBarsDown) {
    Obj<UISlider> slider = MakeBar<UISlider>("Slider");
    slider->direction = UISlider::Direction::Vertical;
    slider->rawValue = 0.25f;
    Obj<UIScrollBar> scroll = MakeBar<UIScrollBar>("Scroll");
    scroll->mDir = UISlider::Direction::Vertical;
    scroll->mScroll = 0.75f;
    NextFrame(); // Start upgrades
    EXPECT_EQ(slider->fillDirection(), UIProgressBar::FillDirection::BottomToTop);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(slider->direction, UISlider::Direction::Upgraded);
    EXPECT_EQ(scroll->fillDirection(), UIProgressBar::FillDirection::TopToBottom);
    EXPECT_FLOAT_EQ(scroll->value(), 0.75f);
}
