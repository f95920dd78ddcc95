#pragma once

// The banner of a special attack (the player's or the boss's). The chase stage creates it when its race ends in a
// special attack and opens it: the screen darkens, a band opens across the screen and two copies of the attack's
// title slide in from both sides to meet in the middle (0.4 s), then it waits; the chase changes scene once it
// waits. The banner is resident, so it crosses into the duel, whose phase machine closes it: bursts of the title
// flash out (0.55 s), the band folds shut (0.25 s) and the banner destroys itself with its fade plane. Sprites
// missing from the chase/duel atlas are left out. Main thread.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/sys/cFade.h"

#include <string>

namespace Tovrin1::Duel {

class mbPeakburstCaption : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbPeakburstCaption, TavroEngine::ScriptBehaviour)
public:
    enum class ePhase : int32_t { None = 0, Opening = 1, Wait = 2, Flashing = 3, Closing = 4 };
    static constexpr float TEXT_OFFSET_Y = 2.0f;
    // How far beyond the title's half width its copies start.
    static constexpr float SLIDE_IN = 1200.0f;

    // The banner in flight: set by the chase stage, cleared by the duel when it closes it.
    static inline Obj<mbPeakburstCaption> Instance;
    // Builds the banner (resident, at z -995), not yet opened.
    static Obj<mbPeakburstCaption> createPeakburstCaption(bool isPlayer);

    void initialize(bool isPlayer);
    void open();
    bool isWaiting() const { return m_Phase == ePhase::Wait; }
    // Flashes and folds the banner (also before it opened).
    void close();
    bool isPlayer() const { return m_isPlayer; }
    void LateUpdate();
    void OnDestroy();

    Obj<TavroEngine::GameObject> m_Cushion;
    Obj<TavroEngine::GameObject> m_Back;
    std::string m_ContentName;
    Obj<TavroEngine::GameObject> m_FromRightContent;
    Obj<TavroEngine::GameObject> m_FromLeftContent;
    Ref<Tovrin1::Sys::cFade3D> m_Fade;
    float m_ContentLength = 0;
    float m_Time = 0;
    float m_EndTime = 0;
    float m_ExpandTime = 0;
    ePhase m_Phase = ePhase::None;
    // Bursts spawned while flashing.
    int32_t m_Bursts = 0;

private:
    bool m_isPlayer = false;
};

} // namespace Tovrin1::Duel
