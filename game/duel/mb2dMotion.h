#pragma once

// Three small motion widgets of the 2D layer, added from code and driven by their own updates (the duel, the
// roulettes and the 2D screens use them): mb2dBand opens or closes a band by scaling its height, optionally after a
// wait; mb2dDance makes one sprite of a row wait, hop up while fading in and drop back; mb2dExpand is a one-shot
// burst that fades in, holds, grows to 7 times its size while fading out in real time (slow motion does not slow
// it), and destroys its object. Colours go through cAssist::changeColor (vertex colour). Main thread.

#include "engine/script/api/Color.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"

#include <array>
#include <string>

namespace Tovrin1::Duel {

class mb2dBand : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mb2dBand, TavroEngine::ScriptBehaviour)
public:
    void wait(float seconds) { m_WaitTime = m_WaitEnd = seconds; }
    void close(float seconds);
    void open(float seconds);
    void Update();

    float m_WaitTime = 0, m_WaitEnd = 0, m_CloseTime = 0, m_CloseEnd = 0;
    bool m_IsOpen = false;
};

class mb2dDance : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mb2dDance, TavroEngine::ScriptBehaviour)
public:
    enum class ePhase : int32_t { None = 0, Wait = 1, JumpUp = 2, JumpDown = 3, Max = 4 };
    void setColor(const TavroEngine::Color& color);
    void start();
    bool isStopped() const { return m_Phase == ePhase::None; }
    void Update();

    std::array<float, 4> m_Times = {0, 0.1f, 0.085f, 0.055f};
    ePhase m_Phase = ePhase::None;
    float m_Time = 0;
    float m_EndTime = 0;
    TavroEngine::Vector3 m_StartPosition;
    TavroEngine::Vector3 m_HighestPosition;
    TavroEngine::Color m_Color = TavroEngine::Color(1, 1, 1, 1);
    float m_JumpHeight = 24;
};

class mb2dExpand : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mb2dExpand, TavroEngine::ScriptBehaviour)
public:
    enum class ePhase : int32_t { None = 0, FadeIn = 1, Wait = 2, FadeOut = 3, Dead = 4 };
    void createMessage(const Obj<TavroEngine::GameObject>& source, const TavroEngine::Vector3& offset);
    void createAtlas(const std::string& name, const TavroEngine::Vector3& position);
    // As createAtlas with a sprite already made (from another atlas); nothing for a null one.
    void createSprite(const Obj<TavroEngine::GameObject>& sprite, const TavroEngine::Vector3& position);
    void start();
    void Update();
    // The frame's time in real time: the scaled frame time divided by the time scale, or the unscaled frame time
    // when the time scale is 0 (a division by 0 would freeze or explode the burst).
    static float RealFrameTime();

    float m_FadeInTime = 0;
    float m_DispTime = 0;
    float m_FadeOutTime = 0.25f;
    ePhase m_Phase = ePhase::None;
    float m_Time = 0;
    TavroEngine::Color m_DefaultColor = TavroEngine::Color(1, 1, 1, 1);
    Obj<TavroEngine::GameObject> m_2D;
    float m_MaxScale = 6;
};

// A one-line caption: a message sprite over the band "caption_peakburst_line" across the screen's middle, which
// fades in, stays, optionally sends expanding echoes, and fades out while the band shrinks to a line; then both
// are destroyed. Its owner adds it to a new object, hands it the sprite with createMessage and starts it.
class mbLineMessage : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbLineMessage, TavroEngine::ScriptBehaviour)
public:
    enum class ePhase : int32_t { None = 0, FadeIn = 1, Wait = 2, FadeOut = 3, Dead = 4 };
    void createMessage(const Obj<TavroEngine::GameObject>& sprite);
    void start();
    void Start() {}
    void Update();

    float m_FadeInTime = 0.25f;
    float m_DispTime = 1.5f;
    float m_FadeOutTime = 0.25f;
    ePhase m_Phase = ePhase::None;
    float m_Time = 0;
    TavroEngine::Color m_DefaultColor = TavroEngine::Color(1, 1, 1, 1);
    Obj<TavroEngine::GameObject> m_Back;
    Obj<TavroEngine::GameObject> m_Message;
    bool m_Expand = false;
    float m_ExpandTime = 1.1f;
    // Echoes sent so far.
    int32_t m_Echoes = 0;
};

} // namespace Tovrin1::Duel
