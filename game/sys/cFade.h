#pragma once

// Full-screen fades: one colour whose alpha moves towards a target over a time span. cFadeBase holds the state
// machine (NONE: nothing shown, FADE_EXEC: moving, FADE_STOP: held at a non-zero alpha); the kinds differ only in
// how the colour reaches the screen:
// - cFadeScreen, the game-wide fade: a colour plane of the 2D layer at z -999 under the game manager object, a
//   singleton made and stepped by the behaviour mbFade; the scene-level fade calls forward to its statics.
// - cFade3D: a plane its owner creates, places at its own z and steps; cFade3DForPause runs on real time, so it
//   keeps moving while the time scale is 0 (the pause darkens the screen through it).
// - cFadeGUI: the same family drawn in an immediate-mode GUI pass by its owner.
// A negative span is taken as 0: the fade reaches its target on the next step. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Object.h"

namespace TavroEngine {
class GameObject;
class Texture2D;
} // namespace TavroEngine

namespace Tovrin1::Sys {

class cFadeBase : public System::Object {
public:
    using Color = TavroEngine::Color;
    enum class eStat : int32_t { NONE = 0, FADE_STOP = 1, FADE_EXEC = 2 };

    cFadeBase();

    // From the alpha shown now to `dist` over `span_sec` seconds; the colour's alpha is ignored.
    void fadeStart(Color color, float dist, float span_sec);
    // Shows `color` at `alpha` at once (state NONE for alpha 0, else FADE_STOP).
    virtual void fadeSet(Color color, float alpha);
    virtual void Update();
    bool isFade() const { return m_stat != eStat::NONE; }
    bool isFadeExec() const { return m_stat == eStat::FADE_EXEC; }

    eStat stat() const { return m_stat; }
    float nowAlpha() const { return m_nowAlpha; }
    Color color() const { return m_color; }
    Obj<TavroEngine::Texture2D> texture() const { return m_tex; }

protected:
    // The fade's clock: the scaled game time.
    virtual float GetTime();

    Obj<TavroEngine::Texture2D> m_tex;
    Color m_color;
    float m_distAlpha = 0;
    float m_nowAlpha = 0;
    float m_speedAlpha = 0;
    float m_prevTime = 0;
    eStat m_stat = eStat::NONE;
};

// Logs a second Setup of a game-wide fade (the new instance replaces the old).
void ReportFadeExists();

class cFade3D : public cFadeBase {
public:
    static constexpr const char* OBJ_NAME = "Fade3D";

    cFade3D() = default;
    explicit cFade3D(float z) : m_z(z) {}

    void fadeSet(Color color, float alpha) override;
    void Update() override;
    // The plane, made now (renderer off) when missing; null while the quad service is not set up.
    Obj<TavroEngine::GameObject> obj();
    void Destroy();
    void DontDestroyOnLoad();
    void SetChildOf(const Obj<TavroEngine::GameObject>& parent);

protected:
    void createObj();

    Obj<TavroEngine::GameObject> m_obj;
    float m_z = 0;
};

class cFade3DForPause : public cFade3D {
public:
    explicit cFade3DForPause(float z) : cFade3D(z) {}

protected:
    float GetTime() override;
};

// The statics of a game-wide fade: one instance between Setup and Remove; the operations do nothing without it.
template <class Self> class cFadeSingle : public cFadeBase {
public:
    static constexpr float DEFAULT_SPAN = 0.5f;

    static void Setup() {
        if (s_inst != nullptr)
            ReportFadeExists();
        s_inst = MakeRef<Self>();
    }
    static void Remove() { s_inst = nullptr; }
    static Ref<Self> instance() { return s_inst; }
    static bool IsFade() { return s_inst != nullptr && s_inst->isFade(); }
    static bool IsFadeExec() { return s_inst != nullptr && s_inst->isFadeExec(); }
    static void FadeOut() { FadeOut(DEFAULT_SPAN); }
    static void FadeIn() { FadeIn(DEFAULT_SPAN); }
    static void FadeOut(float span_sec) { start(Color(0, 0, 0, 1), 1, span_sec); }
    static void FadeIn(float span_sec) { start(Color(0, 0, 0, 1), 0, span_sec); }
    static void FadeHalf(float alpha, float span_sec) { start(Color(0, 0, 0, 1), alpha, span_sec); }
    static void FadeSet(float alpha) { set(Color(0, 0, 0, 1), alpha); }
    static void WhiteOut(float span_sec) { start(Color(1, 1, 1, 1), 1, span_sec); }
    static void WhiteIn(float span_sec) { start(Color(1, 1, 1, 1), 0, span_sec); }
    static void WhiteSet(float alpha) { set(Color(1, 1, 1, 1), alpha); }
    static void ColorOut(Color color, float span_sec) { start(color, 1, span_sec); }
    static void ColorIn(Color color, float span_sec) { start(color, 0, span_sec); }

private:
    static void start(Color color, float dist, float span) {
        if (s_inst != nullptr)
            s_inst->fadeStart(color, dist, span);
    }
    static void set(Color color, float alpha) {
        if (s_inst != nullptr)
            s_inst->fadeSet(color, alpha);
    }

    static inline Ref<Self> s_inst;
};

class cFadeScreen : public cFadeSingle<cFadeScreen> {
public:
    void fadeSet(Color color, float alpha) override;
    void Update() override;
    void updateObj();
    void OnGUI() {}
    Obj<TavroEngine::GameObject> obj() const { return m_obj; }

private:
    Obj<TavroEngine::GameObject> m_obj;
};

class cFadeGUI : public cFadeSingle<cFadeGUI> {
public:
    // Draws the texture tinted by the colour over the layout's screen rectangle; call from a GUI pass.
    void OnGUI();
};

} // namespace Tovrin1::Sys

// Makes the screen fade when it wakes (a second one removes its own object) and steps it every frame.
class mbFade : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbFade, TavroEngine::ScriptBehaviour)
public:
    static Obj<mbFade> instance() { return s_inst; }

private:
    void Awake();
    void OnDestroy();
    void Update();
    void OnGUI();

    Ref<Tovrin1::Sys::cFadeScreen> m_fade;
    static inline Obj<mbFade> s_inst;
};
