// Buttons driven by the event camera: colour states and their tweens, sprites per state, the collider as the enabled
// flag, click callbacks; and the companions that offset, activate and swap image sprites.

#include <gtest/gtest.h>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteModule.h"
#include "engine/sprites/api/SpriteScripting.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/TweenColor.h"
#include "game/uikit/UI2DSprite.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIButtonActivate.h"
#include "game/uikit/UIButtonOffset.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIImageButton.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UIWidget.h"
#include "tests/game/uikit/UIInputTestSupport.h"

namespace UIInputTests {
namespace {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using State = UIButtonColor::State;

Ref<UISpriteData> Entry(const char16_t* name) {
    auto sd = MakeRef<UISpriteData>();
    sd->name = System::String(name);
    sd->SetRect(0, 0, 8, 8);
    return sd;
}

// Counts the clicks its button runs.
class ClickCounter : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(ClickCounter, TavroEngine::ScriptBehaviour)
public:
    void Clicked() {
        ++clicks;
        sender = UIButton::current;
        if (other != nullptr)
            other->OnClick();
    }
    int clicks = 0;
    Obj<UIButton> sender;
    Obj<UIButton> other;
};
TAVRO_REGISTER_SCRIPT_CLASS(ClickCounter, "UIInputTests", "Tovrin1.dll") {
    klass.Method<&ClickCounter::Clicked>();
}

class UIButtonTest : public UIInputTest {
protected:
    void SetUp() override {
        UIInputTest::SetUp();
        MakeEventCamera("Camera");
        atlas = MakeObject("Atlas")->AddComponent<UIAtlas>();
        for (const char16_t* name : {u"idle", u"lit", u"down", u"off", u"other"})
            atlas->mSprites->Add(Entry(name));
        go = MakeTarget("Button", 0, 0, 100, 100);
        sprite = go->AddComponent<UISprite>();
        sprite->set_atlas(atlas);
        sprite->set_spriteName(System::String(u"idle"));
        button = go->AddComponent<UIButton>();
        counter = go->AddComponent<ClickCounter>();
        EventDelegate::Add(button->onClick, EventDelegate::Callback(counter.Get(), &ClickCounter::Clicked));
    }
    Color Tint() { return sprite->color(); }
    std::string SpriteName() { return sprite->spriteName().ToUTF8(); }
    static void ExpectColor(const Color& actual, const Color& expected, const char* what) {
        EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
        EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
        EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    }
    void Notify(const char16_t* name, bool value) { UICamera::Notify(go, System::String(name), value); }

    Obj<UIAtlas> atlas;
    Obj<GameObject> go;
    Obj<UISprite> sprite;
    Obj<UIButton> button;
    Obj<ClickCounter> counter;
};

// From the input file: the pressed colour (183, 163, 123) mid-press, the click list run once, back to the normal
// colour after the release under the touch scheme.
TEST_F(UIButtonTest, ATapShowsThePressedColourAndRunsTheClickListOnce) {
    LoadScript(Touch(2, "began", 568, 320) + Touch(30, "ended", 568, 320));
    Steps(20);
    ExpectColor(Tint(), Color(183 / 255.0f, 163 / 255.0f, 123 / 255.0f, 1), "mid-press");
    EXPECT_EQ(button->state(), State::Pressed);
    EXPECT_EQ(counter->clicks, 0);
    Steps(30);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->sender, button) << "the clicked button is current while its list runs";
    EXPECT_EQ(UIButton::current, nullptr);
    EXPECT_EQ(button->state(), State::Normal);
    ExpectColor(Tint(), Color(1, 1, 1, 1), "after the release");
}

// A release returns to Hover only under the mouse while the pointer is still over the button (or under the
// controller); the touch scheme and a finger that slid off give Normal.
TEST_F(UIButtonTest, ReleaseStatesFollowTheSchemeAndThePointer) {
    struct Case {
        UICamera::ControlScheme scheme;
        bool stillOver;
        State expected;
    };
    const Case cases[] = {
        {UICamera::ControlScheme::Mouse, true, State::Hover},
        {UICamera::ControlScheme::Mouse, false, State::Normal},
        {UICamera::ControlScheme::Touch, true, State::Normal},
        {UICamera::ControlScheme::Controller, true, State::Hover},
        {UICamera::ControlScheme::Controller, false, State::Normal},
    };
    Ref<UICamera::MouseOrTouch> touch = MakeRef<UICamera::MouseOrTouch>();
    UICamera::currentTouch = touch;
    for (const Case& c : cases) {
        UICamera::currentScheme = c.scheme;
        touch->current = c.stillOver ? go : nullptr;
        UICamera::hoveredObject = touch->current;
        Notify(u"OnPress", true);
        EXPECT_EQ(button->state(), State::Pressed);
        Notify(u"OnPress", false);
        EXPECT_EQ(button->state(), c.expected) << int(c.scheme) << " over " << c.stillOver;
    }
    UICamera::currentTouch = nullptr;
    Notify(u"OnPress", true);
    EXPECT_NE(button->state(), State::Pressed) << "no current touch: nothing";
}

TEST_F(UIButtonTest, SpritesFollowTheStateAndEmptyNamesKeepTheCurrentOne) {
    button->hoverSprite = System::String(u"lit");
    button->pressedSprite = System::String(u"down");
    Step();
    EXPECT_EQ(button->normalSprite().ToUTF8(), "idle") << "what the widget showed at initialisation";
    Notify(u"OnHover", true);
    EXPECT_EQ(SpriteName(), "lit");
    // A new normal sprite while another state shows: stored, shown on return to Normal.
    button->set_normalSprite(System::String(u"other"));
    EXPECT_EQ(SpriteName(), "lit");
    Notify(u"OnHover", false);
    EXPECT_EQ(SpriteName(), "other");
    // While the normal sprite shows, a new one shows at once.
    button->set_normalSprite(System::String(u"idle"));
    EXPECT_EQ(SpriteName(), "idle");
    button->set_state(State::Disabled); // no disabled sprite named
    EXPECT_EQ(SpriteName(), "idle");
}

// The collider is the enabled flag: switching it off disables the collider and tints grey; without any collider
// the button reads as disabled and setting true only enables the behaviour.
TEST_F(UIButtonTest, TheColliderIsTheEnabledFlag) {
    Step();
    button->set_isEnabled(false);
    EXPECT_FALSE(go->GetComponent<TavroEngine::Collider>()->enabled());
    EXPECT_EQ(button->state(), State::Disabled);
    Steps(20);
    ExpectColor(Tint(), Color(0.5f, 0.5f, 0.5f, 1), "disabled");
    button->set_isEnabled(true);
    EXPECT_TRUE(button->isEnabled());
    Steps(20);
    ExpectColor(Tint(), Color(1, 1, 1, 1), "enabled again");

    Obj<GameObject> bare = MakeObject("Bare");
    bare->transform()->set_parent(m_Panel->transform());
    bare->AddComponent<UIWidget>();
    Obj<UIButton> loose = bare->AddComponent<UIButton>();
    EXPECT_FALSE(loose->isEnabled());
    loose->set_enabled(false);
    loose->set_isEnabled(true);
    EXPECT_TRUE(loose->enabled());
    EXPECT_FALSE(loose->isEnabled());
}

// The default colour changes the Normal colour; setting it restarts the present state's tween; reset returns to the
// colour captured at initialisation.
TEST_F(UIButtonTest, DefaultColourChangesAndResets) {
    Step();
    UICamera::currentScheme = UICamera::ControlScheme::Mouse;
    Notify(u"OnHover", true);
    Steps(20);
    button->set_defaultColor(Color(1, 0, 0, 1));
    EXPECT_EQ(button->state(), State::Hover);
    Obj<TweenColor> tween = go->GetComponent<TweenColor>();
    ASSERT_NE(tween, nullptr);
    EXPECT_TRUE(tween->enabled()) << "the hover tween restarted";
    ExpectColor(tween->to, button->hover, "toward the hover colour");
    Notify(u"OnHover", false);
    Steps(20);
    ExpectColor(Tint(), Color(1, 0, 0, 1), "the new normal colour");
    button->set_defaultColor(Color(0, 1, 0, 1));
    button->ResetDefaultColor();
    Steps(20);
    ExpectColor(Tint(), Color(1, 1, 1, 1), "back to the starting colour");
}

// Colour tweens run on the kit's real time: at a time scale of 0 a press still reaches the pressed colour.
TEST_F(UIButtonTest, ColourTweensRunWhileTheGameIsPaused) {
    Step();
    TavroEngine::Time::set_timeScale(0);
    LoadScript(Touch(m_Input.frame() + 1, "began", 568, 320));
    Steps(20);
    TavroEngine::Time::set_timeScale(1);
    ExpectColor(Tint(), button->pressed, "pressed at time scale 0");
}

TEST_F(UIButtonTest, AClickFromInsideAClickListIsIgnored) {
    Obj<GameObject> otherGo = MakeTarget("Other", 300, 0, 10, 10);
    otherGo->AddComponent<UIWidget>();
    Obj<UIButton> other = otherGo->AddComponent<UIButton>();
    Obj<ClickCounter> otherCounter = otherGo->AddComponent<ClickCounter>();
    EventDelegate::Add(other->onClick, EventDelegate::Callback(otherCounter.Get(), &ClickCounter::Clicked));
    counter->other = other;
    Step();
    button->OnClick();
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(otherCounter->clicks, 0);
    other->OnClick();
    EXPECT_EQ(otherCounter->clicks, 1);
}

// Only the touch that pressed the button, or any drag with dragHighlight, shows Pressed while dragged over.
TEST_F(UIButtonTest, DragHighlightDecidesWhoseDragsPress) {
    Step();
    Ref<UICamera::MouseOrTouch> touch = MakeRef<UICamera::MouseOrTouch>();
    UICamera::currentTouch = touch;
    UICamera::Notify(go, System::String(u"OnDragOver"));
    EXPECT_EQ(button->state(), State::Normal) << "a drag that started elsewhere";
    touch->pressed = go;
    UICamera::Notify(go, System::String(u"OnDragOver"));
    EXPECT_EQ(button->state(), State::Pressed);
    UICamera::Notify(go, System::String(u"OnDragOut"));
    EXPECT_EQ(button->state(), State::Normal);
    touch->pressed = nullptr;
    button->dragHighlight = true;
    UICamera::Notify(go, System::String(u"OnDragOver"));
    EXPECT_EQ(button->state(), State::Pressed);
    UICamera::currentTouch = nullptr;
}

// A target without widget, renderer or light leaves the button uninitialised and colourless; the next event tries
// again and takes a light's colour once there is one.
TEST_F(UIButtonTest, ATargetWithNothingToTintIsTriedAgainAtTheNextEvent) {
    Obj<GameObject> lamp = MakeTarget("Lamp", 300, 0, 10, 10);
    Obj<UIButtonColor> tint = lamp->AddComponent<UIButtonColor>();
    Step();
    EXPECT_FALSE(tint->mInitDone);
    EXPECT_EQ(tint->tweenTarget, nullptr);
    UICamera::Notify(lamp, System::String(u"OnHover"), true);
    EXPECT_EQ(tint->state(), State::Normal) << "no target: no state change";
    Obj<TavroEngine::Light> light = lamp->AddComponent<TavroEngine::Light>();
    light->set_color(Color(0, 0, 1, 1));
    UICamera::Notify(lamp, System::String(u"OnHover"), true);
    EXPECT_TRUE(tint->mInitDone);
    EXPECT_EQ(tint->state(), State::Hover);
    ExpectColor(tint->defaultColor(), Color(0, 0, 1, 1), "the light's colour is the normal colour");
    Steps(20);
    ExpectColor(light->color(), tint->hover, "the light is tinted");
}

// An engine-sprite widget as the target: the states show the 2D sprites, and an empty slot keeps the present one.
TEST_F(UIButtonTest, EngineSpriteTargetsFollowTheStateToo) {
    static const bool s_Sprites = (InitializeSpriteModule(), true);
    (void)s_Sprites;
    Obj<TavroEngine::Texture2D> texture = TavroEngine::Texture2D::Create(16, 16);
    std::vector<::Sprite*> made;
    auto newSprite = [&] {
        auto* sprite = static_cast<::Sprite*>(
            ::Object::Produce(::Sprite::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
        sprite->Reset();
        sprite->m_Rect = Rectf(0, 0, 16, 16);
        sprite->GetRenderData().textureRect = Rectf(0, 0, 16, 16);
        sprite->GetRenderData().texture = static_cast<::Texture2D*>(texture->GetCachedPtr());
        made.push_back(sprite);
        return Obj<TavroEngine::Sprite>::FromInstanceID(sprite->GetInstanceID());
    };
    const Obj<TavroEngine::Sprite> idle = newSprite(), lit = newSprite();
    Obj<GameObject> other = MakeTarget("Image", 300, 0, 10, 10);
    Obj<UI2DSprite> widget = other->AddComponent<UI2DSprite>();
    widget->set_sprite2D(idle);
    Obj<UIButton> b = other->AddComponent<UIButton>();
    b->hoverSprite2D = lit;
    Step();
    EXPECT_EQ(b->normalSprite2D(), idle);
    UICamera::Notify(other, System::String(u"OnHover"), true);
    EXPECT_EQ(widget->sprite2D(), lit);
    UICamera::currentTouch = MakeRef<UICamera::MouseOrTouch>();
    UICamera::Notify(other, System::String(u"OnPress"), true);
    EXPECT_EQ(b->state(), State::Pressed);
    EXPECT_EQ(widget->sprite2D(), lit) << "no pressed sprite: the present one stays";
    UICamera::currentTouch = nullptr;
    b->set_state(State::Normal);
    EXPECT_EQ(widget->sprite2D(), idle);
    other->SetActive(false);
    for (::Sprite* s : made)
        DestroySingleObject(s);
}

TEST_F(UIButtonTest, OffsetsActivationAndImageButtons) {
    // The offset moves by (2, -2, 0) while pressed and not on hover.
    Obj<UIButtonOffset> offset = go->AddComponent<UIButtonOffset>();
    Step();
    Notify(u"OnHover", true);
    Steps(20);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 0, 0));
    Notify(u"OnPress", true);
    Steps(20);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(2, -2, 0));
    offset->set_enabled(false);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 0, 0)) << "disabled: back at rest at once";

    // Activation: every click applies the state; nothing without a target.
    Obj<GameObject> panel = MakeObject("Panel");
    Obj<UIButtonActivate> activate = go->AddComponent<UIButtonActivate>();
    activate->state = false;
    UICamera::Notify(go, System::String(u"OnClick"));
    activate->target = panel;
    UICamera::Notify(go, System::String(u"OnClick"));
    UICamera::Notify(go, System::String(u"OnClick"));
    EXPECT_FALSE(panel->activeSelf());

    // The image button: sprites the atlas lacks are not shown; a switched-off collider shows the disabled sprite.
    Obj<GameObject> imageGo = MakeTarget("Image", 300, 0, 10, 10);
    Obj<UISprite> imageSprite = imageGo->AddComponent<UISprite>();
    imageSprite->set_atlas(atlas);
    imageSprite->set_spriteName(System::String(u"idle"));
    Obj<UIImageButton> image = imageGo->AddComponent<UIImageButton>();
    image->pixelSnap = false;
    image->normalSprite = System::String(u"idle");
    image->hoverSprite = System::String(u"missing");
    image->pressedSprite = System::String(u"down");
    image->disabledSprite = System::String(u"off");
    UICamera::Notify(imageGo, System::String(u"OnHover"), true);
    EXPECT_EQ(imageSprite->spriteName().ToUTF8(), "idle");
    UICamera::Notify(imageGo, System::String(u"OnPress"), true);
    EXPECT_EQ(imageSprite->spriteName().ToUTF8(), "down");
    image->set_isEnabled(false);
    EXPECT_EQ(imageSprite->spriteName().ToUTF8(), "off");
}

} // namespace
} // namespace UIInputTests
