/*
 * Drives sample scenes: on-screen panels that edit glow and motion blur settings, and bodies that
 * get random pushes. In both panels OnGUI changes the component's own fields, notes whether
 * something changed, and then hands the whole set to the effect in one update call. The two
 * physics samples prepare a body and a delay in Start, then loop in a coroutine. SphereBounce also
 * fades its vertex colours: a collision sets the target and start values, and Update blends until
 * the target is reached.
 */
#include "game/effects/samples/EffectSamples.h"

#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUILayout.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Collision.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using TavroEngine::Color;
using TavroEngine::ForceMode;
using TavroEngine::GUILayout;
using TavroEngine::Random;
using TavroEngine::Rect;
using TavroEngine::Time;
using TavroEngine::Vector3;

namespace {

// The value arrives as finished text, so a pattern here can place it but not set its number of
// decimals.
System::String Format(const char16_t* pattern, const System::String& value) {
    return System::String::Format(System::String(pattern), value);
}
System::String Text(float v) {
    return System::Single::ToString(v);
}
System::String Text(int32_t v) {
    return System::Int32::ToString(v);
}

const char* GlowModeName(GlowEffect::GlowMode m) {
    static const char* names[] = {"Glow", "AlphaGlow", "SimpleGlow", "SimpleAlphaGlow"};
    // The mask keeps the index within the four names for whatever value the field holds.
    return names[int32_t(m) & 3];
}
const char* BlendModeName(GlowEffect::BlendMode m) {
    static const char* names[] = {"Additive", "Multiply", "Screen"};
    return names[std::clamp(int32_t(m), 0, 2)];
}

// Activates or deactivates a whole hierarchy, children first.
void SetHierarchy(const Obj<TavroEngine::GameObject>& o, bool active) {
    // An unassigned group is skipped, so a scene may leave out either one.
    if (o == nullptr)
        return;
    const Obj<TavroEngine::Transform> t = o->transform();
    for (int32_t i = 0; i < t->childCount(); ++i)
        SetHierarchy(t->GetChild(i)->gameObject(), active);
    o->SetActive(active);
}

// Splits a random value from 0 to 1 into two equal halves, giving each direction the same chance.
float Sign(float r) {
    return r <= 0.5f ? 1.0f : -1.0f;
}

} // namespace

// ---- Demo

TAVRO_REGISTER_SCRIPT_CLASS(Demo, "", "Tovrin1.dll") {
    klass
        .Fields<&Demo::enableGlow, &Demo::glowMode, &Demo::blendMode, &Demo::downsamplePower, &Demo::glowStrength,
                &Demo::blurIterations, &Demo::blurSpread, &Demo::glowGroup, &Demo::alphaGlowGroup, &Demo::glowEffect>();
}

void Demo::Start() {
    glowControlsVisibleRect = Rect(0, 0, 320, 500);
    glowControlsNotVisibleRect = Rect(0, 0, 320, 100);
    showGlowControls = true;
    // Opens the first measuring window for the frame rate; Update counts this down.
    timeleft = updateInterval;
    updateGlow();
}

void Demo::updateGlow() {
    if (glowEffect == nullptr)
        return;
    glowEffect->set_enabled(enableGlow);
    // While the glow is off, the other settings stay in this component and are passed on when it
    // is switched on again.
    if (!enableGlow)
        return;
    // Modes 0 and 2 show glowGroup; modes 1 and 3, the alpha ones, show alphaGlowGroup.
    const bool even = int32_t(glowMode) % 2 == 0;
    SetHierarchy(glowGroup, even);
    SetHierarchy(alphaGlowGroup, !even);
    glowEffect->glowMode = glowMode;
    glowEffect->blendMode = blendMode;
    glowEffect->blurIterations = blurIterations;
    glowEffect->blurSpread = blurSpread;
    glowEffect->glowStrength = glowStrength;
    // The setting is a power of two: the slider's 5 to 9 give sizes 32 to 512. The clamp to 30
    // keeps the shift within a positive 32-bit integer.
    glowEffect->downsampleSize = 1 << std::clamp(downsamplePower, 0, 30);
    // Switched off and on after the fields are written, so that whatever the effect does on being
    // enabled sees the new values. Moving this above the assignments would restart it with the old
    // ones.
    glowEffect->set_enabled(false);
    glowEffect->set_enabled(true);
}

System::String Demo::FpsCaption(float fps) {
    // The number itself is formatted: a text argument would ignore "F2".
    return System::String::Format(System::String(u"{0:F2} FPS"), fps);
}

// Both captions read the global time scale instead of a flag of their own, so they stay right when
// other code changes it.
System::String Demo::PauseCaption() {
    return System::String(Time::timeScale() == 0 ? u"Play" : u"Pause");
}
System::String Demo::SpeedCaption() {
    return System::String(Time::timeScale() == 0.2f ? u"Normal Speed" : u"Slow Motion");
}
// Leaving pause sets normal speed, even if slow motion was on before.
void Demo::PressPause() {
    Time::set_timeScale(Time::timeScale() == 0 ? 1.0f : 0.0f);
}
// Pressed during pause, this starts time again at 0.2. The exact comparison relies on the same
// literal being used to set and to test the value.
void Demo::PressSpeed() {
    Time::set_timeScale(Time::timeScale() == 0.2f ? 1.0f : 0.2f);
}

void Demo::Update() {
    timeleft -= Time::deltaTime();
    // Dividing the time scale by the scaled frame time gives real frames per second: at scale 0.2
    // a real frame of 0.02 seconds reports 0.004, and 0.2 / 0.004 is 50.
    accum += Time::timeScale() / Time::deltaTime();
    ++frames;
    // Publishes the mean of the window's per-frame rates, then starts a new window. timeleft runs
    // on scaled time, so in slow motion the shown number changes less often.
    if (timeleft <= 0) {
        fps = accum / float(frames);
        timeleft = updateInterval;
        accum = 0;
        frames = 0;
    }
}

void Demo::OnGUI() {
    // Chosen before the toggle button is handled, so a press changes the area's size from the next
    // call on.
    const Rect area = showGlowControls ? glowControlsVisibleRect : glowControlsNotVisibleRect;
    GUILayout::BeginArea(area);
    // The panel's box fits its controls, inside the area.
    GUILayout::BeginVertical(TavroEngine::GUI::skin()->box().Get());
    if (GUILayout::Button(System::String(u"Toggle Controls")))
        showGlowControls = !showGlowControls;
    if (GUILayout::Button(PauseCaption()))
        PressPause();
    if (GUILayout::Button(SpeedCaption()))
        PressSpeed();
    if (showGlowControls) {
        bool changed = false;
        GUILayout::Label(Format(u"Enable Glow: {0}", System::String(enableGlow ? u"True" : u"False")));
        if (const bool v = GUILayout::Toggle(enableGlow, System::String(u"")); v != enableGlow) {
            enableGlow = v;
            changed = true;
        }
        GUILayout::Label(Format(u"Glow Mode: {0}", System::String::FromUTF8(GlowModeName(glowMode))));
        if (GUILayout::Button(System::String(u"<-"))) {
            // Adding 3 modulo 4 steps back by one without going negative: mode 0 becomes 3. The
            // blend mode below does the same with 2 modulo 3.
            glowMode = GlowEffect::GlowMode((int32_t(glowMode) + 3) % 4);
            changed = true;
        }
        if (GUILayout::Button(System::String(u"->"))) {
            glowMode = GlowEffect::GlowMode((int32_t(glowMode) + 1) % 4);
            changed = true;
        }
        GUILayout::Label(Format(u"Blend Mode: {0}", System::String::FromUTF8(BlendModeName(blendMode))));
        if (GUILayout::Button(System::String(u"<-"))) {
            blendMode = GlowEffect::BlendMode((int32_t(blendMode) + 2) % 3);
            changed = true;
        }
        if (GUILayout::Button(System::String(u"->"))) {
            blendMode = GlowEffect::BlendMode((int32_t(blendMode) + 1) % 3);
            changed = true;
        }
        const auto intSlider = [&](const char16_t* label, int32_t& value, float lo, float hi) {
            GUILayout::Label(Format(label, Text(value)));
            // The slider works in floats. The position is rounded before the comparison, so a drag
            // that stays nearest to the same whole number counts as no change.
            const int32_t v = int32_t(std::lround(GUILayout::HorizontalSlider(float(value), lo, hi)));
            if (v != value) {
                value = v;
                changed = true;
            }
        };
        const auto floatSlider = [&](const char16_t* label, float& value, float lo, float hi) {
            GUILayout::Label(Format(label, Text(value)));
            const float v = GUILayout::HorizontalSlider(value, lo, hi);
            if (v != value) {
                value = v;
                changed = true;
            }
        };
        intSlider(u"Downsample size: {0}", downsamplePower, 5, 9);
        intSlider(u"Blur Iterations: {0}", blurIterations, 1, 20);
        floatSlider(u"Blur Spread: {0}", blurSpread, 1, 2.5f);
        floatSlider(u"Glow Strength: {0}", glowStrength, 0.5f, 10);
        // One call covers all the controls handled above, so the effect restarts at most once per
        // OnGUI call, and not at all when nothing changed.
        if (changed)
            updateGlow();
    }
    GUILayout::Label(FpsCaption(fps));
    // Closes the groups in the reverse of their opening order, outside the condition, because both
    // were opened whether or not the controls are shown.
    GUILayout::EndVertical();
    GUILayout::EndArea();
}

// ---- SphereBounce, RandomForce

TAVRO_REGISTER_SCRIPT_CLASS(SphereBounce, "", "Tovrin1.dll") {
    klass.Fields<&SphereBounce::force, &SphereBounce::torque, &SphereBounce::interval>();
    klass.Method<&SphereBounce::applyForceAndTorque>();
}

void SphereBounce::Start() {
    thisRigidbody = GetComponent<TavroEngine::Rigidbody>();
    if (const Obj<TavroEngine::MeshFilter> filter = GetComponent<TavroEngine::MeshFilter>(); filter != nullptr)
        thisMesh = filter->mesh();
    // Without a mesh the arrays have length zero but still exist; the colour code then does
    // nothing, while the pushes go on.
    const int32_t n = thisMesh != nullptr ? thisMesh->vertexCount() : 0;
    startColor = MakeRef<System::Array<Color>>(n);
    startTime = MakeRef<System::Array<float>>(n);
    duration = MakeRef<System::Array<float>>(n);
    // Drawn once and reused for each wait: with an interval of 2, a sphere keeps one fixed pause
    // between 2 and 6 seconds, so several spheres drift out of step.
    delay = MakeRef<TavroEngine::WaitForSeconds>(interval + 4 * Random::value());
    targetColor = Color::white();
    if (thisMesh != nullptr) {
        // Gives every vertex a colour, so that a collision has a full set to copy as its starting
        // point.
        auto colours = MakeRef<System::Array<Color>>(n);
        for (Color& c : *colours)
            c = Color::white();
        thisMesh->set_colors(colours);
    }
    // Started last, because the coroutine uses the body and the delay set above.
    StartCoroutine<&SphereBounce::applyForceAndTorque>();
}

IEnumerator SphereBounce::applyForceAndTorque() {
    while (true) {
        if (thisRigidbody != nullptr) {
            // Each product draws its sign before its size, in the order the products are written.
            const float sx = Sign(Random::value()), r1 = Random::value();
            const float sy = Sign(Random::value()), r2 = Random::value();
            // Sideways pushes go either way, vertical ones have a quarter of the strength, and z
            // stays zero: a force of 100 gives x from -100 to 100 and y from -25 to 25.
            thisRigidbody->AddForce(Vector3(sx * force * r1, sy * 0.25f * force * r2, 0), ForceMode::Force);
            const float tx = Sign(Random::value()), r3 = Random::value();
            // The y torque has no sign draw, so it turns one way only. Adding a draw here would
            // shift all later values of the random sequence.
            const float r4 = Random::value();
            const float tz = Sign(Random::value()), r5 = Random::value();
            thisRigidbody->AddTorque(Vector3(tx * torque * r3, torque * r4, tz * torque * r5),
                                     ForceMode::VelocityChange);
        }
        co_yield delay;
    }
}

void SphereBounce::OnCollisionEnter(const Ref<TavroEngine::Collision>& collision) {
    Color glow = Color::black();
    bool has = false;
    // The colour is taken from the object that was hit, if it has a renderer whose material has
    // the glow property. The shared material is enough, since it is only read.
    if (collision != nullptr && collision->collider() != nullptr)
        if (const Obj<TavroEngine::Renderer> r = collision->collider()->GetComponent<TavroEngine::Renderer>();
            r != nullptr && r->sharedMaterial() != nullptr &&
            r->sharedMaterial()->HasProperty(System::String(u"_GlowColor"))) {
            glow = r->sharedMaterial()->GetColor(System::String(u"_GlowColor"));
            has = true;
        }
    // A black glow counts as none, and a random opaque colour is used instead.
    if (has && glow != Color::black())
        targetColor = glow;
    else {
        // Drawn one by one: the order of a call's arguments is the compiler's, and red, green, blue is the order.
        const float red = Random::value();
        const float green = Random::value();
        const float blue = Random::value();
        targetColor = Color(red, green, blue, 1);
    }
    if (thisMesh == nullptr)
        return;
    const auto current = thisMesh->colors();
    // The fade starts from the colours shown now, so a hit during a running fade causes no jump.
    // Each vertex draws its own duration, so the new colour arrives unevenly over the surface.
    for (int32_t i = 0; i < startColor->Length() && i < current->Length(); ++i) {
        (*startColor)[i] = (*current)[i];
        (*startTime)[i] = Time::time();
        (*duration)[i] = Random::Range(0.35f, 1.0f);
    }
    // Set after the arrays are filled, as Update reads them once this flag is on.
    needToLerp = true;
}

void SphereBounce::Update() {
    if (!needToLerp || thisMesh == nullptr)
        return;
    auto colours = thisMesh->colors();
    bool differs = false;
    for (int32_t i = 0; i < colours->Length() && i < startColor->Length(); ++i) {
        // A vertex with a duration of 0.5, hit 0.2 seconds ago, is at t = 0.4. Durations are at
        // least 0.35 once a collision has filled them, so the division is never by zero.
        const float t = std::clamp((Time::time() - (*startTime)[i]) / (*duration)[i], 0.0f, 1.0f);
        (*colours)[i] = Color::Lerp((*startColor)[i], targetColor, t);
        differs |= (*colours)[i] != targetColor;
    }
    thisMesh->set_colors(colours);
    // Goes on while at least one vertex is short of the target; after that the mesh is not written
    // again until the next collision.
    needToLerp = differs;
}

TAVRO_REGISTER_SCRIPT_CLASS(RandomForce, "", "Tovrin1.dll") {
    klass.Fields<&RandomForce::force, &RandomForce::torque, &RandomForce::interval>();
    klass.Method<&RandomForce::applyForceAndTorque>();
}

void RandomForce::Start() {
    thisRigidbody = GetComponent<TavroEngine::Rigidbody>();
    // The random part is fixed at start, so each body keeps its own rhythm, up to 4 seconds longer
    // than interval.
    delay = MakeRef<TavroEngine::WaitForSeconds>(interval + 4 * Random::value());
    StartCoroutine<&RandomForce::applyForceAndTorque>();
}

IEnumerator RandomForce::applyForceAndTorque() {
    while (true) {
        if (thisRigidbody != nullptr) {
            // Separate variables fix the order of the draws, which is not defined between the
            // arguments of one call. No signs are drawn, so each axis is pushed towards the sign
            // of force.
            const float f1 = Random::value(), f2 = Random::value(), f3 = Random::value();
            thisRigidbody->AddForce(Vector3(force * f1, force * f2, force * f3), ForceMode::VelocityChange);
            const float t1 = Random::value(), t2 = Random::value(), t3 = Random::value();
            thisRigidbody->AddTorque(Vector3(torque * t1, torque * t2, torque * t3), ForceMode::VelocityChange);
        }
        co_yield delay;
    }
}

// ---- MotionBlurDemo, VertexColor

TAVRO_REGISTER_SCRIPT_CLASS(MotionBlurDemo, "", "Tovrin1.dll") {
    klass.Fields<&MotionBlurDemo::enableMotionBlur, &MotionBlurDemo::useAlphaChannelForMotionBlur,
                 &MotionBlurDemo::fullScreenMotionBlur, &MotionBlurDemo::motionBlurAmount,
                 &MotionBlurDemo::extraBlurIterations, &MotionBlurDemo::extraBlurSpread, &MotionBlurDemo::motionBlur>();
}

void MotionBlurDemo::updateMotionBlur() {
    if (motionBlur == nullptr)
        return;
    motionBlur->set_enabled(enableMotionBlur);
    if (!enableMotionBlur)
        return;
    // Full screen wins over the alpha option, so with both toggles on the mode is Full; with
    // neither it is PerObject.
    motionBlur->mode = fullScreenMotionBlur           ? MotionBlurType::Full
                       : useAlphaChannelForMotionBlur ? MotionBlurType::Alpha
                                                      : MotionBlurType::PerObject;
    motionBlur->motionBlurAmount = motionBlurAmount;
    motionBlur->extraBlurIterations = extraBlurIterations;
    motionBlur->extraBlurSpread = extraBlurSpread;
    // As with the glow, the restart follows the assignments so that enabling happens with the new
    // values.
    motionBlur->set_enabled(false);
    motionBlur->set_enabled(true);
}

void MotionBlurDemo::OnGUI() {
    GUILayout::BeginVertical(TavroEngine::GUI::skin()->box().Get());
    bool changed = false;
    // Writes the field and marks a change only when the toggle returns a different value, so
    // drawing the panel alone leaves the effect untouched.
    const auto toggle = [&](bool& value, const char16_t* text) {
        if (const bool v = GUILayout::Toggle(value, System::String(text)); v != value) {
            value = v;
            changed = true;
        }
    };
    toggle(enableMotionBlur, u"Enable Motion Blur");
    toggle(useAlphaChannelForMotionBlur, u"Use Alpha Channel For Motion Blur");
    toggle(fullScreenMotionBlur, u"Fullscreen Motion Blur");
    GUILayout::Label(System::String(u"Motion Blur Amount"));
    if (const float v = GUILayout::HorizontalSlider(motionBlurAmount, 0, 1); v != motionBlurAmount) {
        motionBlurAmount = v;
        changed = true;
    }
    GUILayout::Label(Text(motionBlurAmount));
    GUILayout::Label(System::String(u"Extra Blur Iterations"));
    // Rounded to a whole number of passes before comparing: a slider at 3.4 still means 3.
    if (const int32_t v = int32_t(std::lround(GUILayout::HorizontalSlider(float(extraBlurIterations), 0, 10)));
        v != extraBlurIterations) {
        extraBlurIterations = v;
        changed = true;
    }
    GUILayout::Label(Text(extraBlurIterations));
    GUILayout::Label(System::String(u"Extra Blur Spread"));
    if (const float v = GUILayout::HorizontalSlider(extraBlurSpread, 0, 2.5f); v != extraBlurSpread) {
        extraBlurSpread = v;
        changed = true;
    }
    GUILayout::Label(Text(extraBlurSpread));
    // Runs after the last control, so the effect gets all of this call's edits together.
    if (changed)
        updateMotionBlur();
    GUILayout::EndVertical();
}

// Registered by name with no fields or methods listed.
TAVRO_REGISTER_SCRIPT_CLASS(VertexColor, "", "Tovrin1.dll") {}
