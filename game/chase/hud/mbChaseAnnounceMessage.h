#pragma once

// One announcement of the chase as a news ticker: after its delay a light effect, a grey band that opens across the
// upper screen, a looping sound and the text flowing from the right edge to the left twice; then the band closes,
// the receiver is told and the object removes itself. It runs on real time (slow motion does not slow it; its clips
// are driven to real-time speed), stops while the game is paused (and hides), and is removed at once, silently and
// without telling the receiver, when the race closes. Built at run time on an object of its own. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/hud/cRaidAnnounceMessage.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <string>

namespace TavroEngine {
class Animation;
class AudioClip;
class GameObject;
} // namespace TavroEngine
namespace Tovrin1::Sys {
class cSePlayer;
}
class cMakeMap;

namespace Tovrin1::Chase {

class mbChaseAnnounceMessage : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseAnnounceMessage, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* EFFECT_PATH =
        "Assets/ABResources/Chase/Effect/UI/AnnounceMessage/Eff_AnnounceMessage.prefab";
    static constexpr const char* SE_LINE_EFFECT = "Assets/ABResources/Sound/Se/sys/se_sys_raid_line_effect.wav";
    static constexpr const char* SE_ENCOUNTER_LOOP =
        "Assets/ABResources/Sound/Se/sys/se_sys_raid_announce_encounter_loop.wav";
    static constexpr const char* SE_REPORT_LOOP =
        "Assets/ABResources/Sound/Se/sys/se_sys_raid_announce_report_loop.wav";
    static constexpr float TEXT_DISPLAY_Y = 180, TEXT_DISPLAY_Z = -499, BACKGROUND_WINDOW_HEIGHT = 75,
                           BACKGROUND_WINDOW_OPEN_TIME_SEC = 0.2f, BACKGROUND_WINDOW_DISPLAY_Z = -498,
                           BACKGROUND_WINDOW_SCALE_Y = 0.7f, EFFECT_LIGHT_WAIT_TIME_SEC = 0.2f,
                           EFFECT_ACTIVE_SWITCH_TIME_SEC = 2;
    static constexpr float DESIGN_WIDTH = 853, TEXT_FLOW_SPEED = 200;

    // Where the presentation is (a record for the tests and the debug pages).
    enum class eState : int32_t { Waiting, Light, Opening, Flowing, Closing, Finished };

    static Obj<TavroEngine::GameObject> CreateObj(const System::String& text, float dispDelay_sec,
                                                  const Obj<cMakeMap>& makeMap, eChaseAnnounceMessageType announceType,
                                                  const Ref<cPostFinishedAnnounceReciever>& reciever);
    static const char* getAnnounceObjectName(eChaseAnnounceMessageType type);
    void createObj(const System::String& text, float dispDelay_sec, eChaseAnnounceMessageType announceType,
                   const Ref<cPostFinishedAnnounceReciever>& reciever, const Obj<cMakeMap>& makeMap);

    Obj<TavroEngine::GameObject> m_announceEffectPrefab, m_announceEffect, m_announceStartEffectObj,
        m_announceWaitEffectObj;
    System::String m_announceStartAnimationName = System::String(u"Eff_AnnounceMessage_start");
    System::String m_announceWaitAnimationName = System::String(u"Eff_AnnounceMessage_wait");
    // [0] the line effect, [1] the loop of the announcement's kind (made by createObj).
    Ref<System::Array<Obj<TavroEngine::AudioClip>>> m_audioClip;
    Obj<cMakeMap> m_makeMap;
    Obj<TavroEngine::GameObject> m_textObjParent, m_bgWindow;
    float m_displayDelay_s = 0;
    int32_t m_textFlowTimes = 2;
    float m_textPixelLength = 0;
    float m_textFlowPixelSpd_sec = TEXT_FLOW_SPEED;
    bool m_isPaused = false;
    Ref<cPostFinishedAnnounceReciever> m_postFinishReciever;
    std::string m_message; // for the log
    float m_deltaTime_sec = 0;
    float m_lastRealTime_sec = -1;

    eState state = eState::Waiting;
    // The text object, the screen width in layout units, and the looping sound's player while it plays.
    Obj<TavroEngine::GameObject> m_text;
    float m_screenWidth = DESIGN_WIDTH;
    Ref<Sys::cSePlayer> m_loopSe;
    bool m_loopOn = false;

    void Start();
    void Update();
    IEnumerator displaySequence();
    IEnumerator waitCycle();
    bool checkStopAnnounce() const;
    void updateAnimation(const Obj<TavroEngine::Animation>& anim, const System::String& name);

private:
    bool createEffect();
    void StopLoop();
    void SetBandScale(float y);
};

} // namespace Tovrin1::Chase
