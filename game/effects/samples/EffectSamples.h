#pragma once

// (A folder of its own: the immediate-mode GUI headers it needs must not share a unity batch with files that use
// the engine namespace.) The sample scenes of the glow and motion blur: Demo and MotionBlurDemo are on-screen control
// panels (immediate-mode GUI) that apply their settings to the effect by switching it off and on; SphereBounce and
// RandomForce push their rigid body by random impulses (the sphere also fades its vertex colours to what it hits);
// VertexColor is an empty marker. Only the sample scenes use them. Main thread only.

#include "engine/script/api/Color.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/YieldInstruction.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IEnumerator.h"

#include <cstdint>

#include "game/effects/ImageEffects.h"

namespace TavroEngine {
class Collision;
class GameObject;
class Mesh;
class Rigidbody;
class WaitForSeconds;
} // namespace TavroEngine

class Demo : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Demo, TavroEngine::ScriptBehaviour)
public:
    bool enableGlow = true;
    GlowEffect::GlowMode glowMode = GlowEffect::GlowMode::Glow;
    GlowEffect::BlendMode blendMode = GlowEffect::BlendMode::Additive;
    int32_t downsamplePower = 8;
    float glowStrength = 2.0f;
    int32_t blurIterations = 8;
    float blurSpread = 1.2f;
    Obj<TavroEngine::GameObject> glowGroup;
    Obj<TavroEngine::GameObject> alphaGlowGroup;
    Obj<GlowEffect> glowEffect;

    void updateGlow();
    // The frame-rate line: two decimals.
    static System::String FpsCaption(float fps);
    // The two time buttons: their captions now, and what a press does.
    static System::String PauseCaption();
    static System::String SpeedCaption();
    static void PressPause();
    static void PressSpeed();
    float Fps() const { return fps; }
    bool ControlsShown() const { return showGlowControls; }

private:
    void Start();
    void Update();
    void OnGUI();
    TavroEngine::Rect glowControlsVisibleRect, glowControlsNotVisibleRect;
    bool showGlowControls = true;
    float updateInterval = 0.5f, accum = 0;
    int32_t frames = 0;
    float timeleft = 0, fps = 0;
};

class SphereBounce : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(SphereBounce, TavroEngine::ScriptBehaviour)
public:
    float force = 0, torque = 0, interval = 0;
    IEnumerator applyForceAndTorque();
    TavroEngine::Color TargetColor() const { return targetColor; }

private:
    void Start();
    void Update();
    void OnCollisionEnter(const Ref<TavroEngine::Collision>& collision);
    Obj<TavroEngine::Rigidbody> thisRigidbody;
    Obj<TavroEngine::Mesh> thisMesh;
    Ref<System::Array<TavroEngine::Color>> startColor;
    Ref<System::Array<float>> startTime, duration;
    TavroEngine::Color targetColor = TavroEngine::Color::white();
    bool needToLerp = false;
    // Made once at start and yielded after every push.
    Ref<TavroEngine::WaitForSeconds> delay;
};

class RandomForce : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(RandomForce, TavroEngine::ScriptBehaviour)
public:
    float force = 0, torque = 0, interval = 0;
    IEnumerator applyForceAndTorque();

private:
    void Start();
    Ref<TavroEngine::WaitForSeconds> delay;
    Obj<TavroEngine::Rigidbody> thisRigidbody;
};

class MotionBlurDemo : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(MotionBlurDemo, TavroEngine::ScriptBehaviour)
public:
    bool enableMotionBlur = true;
    bool useAlphaChannelForMotionBlur = false;
    bool fullScreenMotionBlur = false;
    float motionBlurAmount = 0.7f;
    int32_t extraBlurIterations = 2;
    float extraBlurSpread = 1.0f;
    Obj<MotionBlur2> motionBlur;

    void updateMotionBlur();

private:
    void Start() { updateMotionBlur(); }
    void OnGUI();
};

class VertexColor : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(VertexColor, TavroEngine::ScriptBehaviour)
};
