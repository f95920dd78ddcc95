#pragma once

// The ranking event's result window, shown by the duel's result view after a ranking mission: a points page (the
// points gained, the new total, the rank before and after with the rise or fall, a bonus-time badge), then one
// reward page per tap for each event reward the new total reached; the tap after the last page (or the first tap
// without rewards) ends it. Taps count only after one second and once the reward icons have loaded; the header's
// tap indicator shows from then on. The window builds its meshes itself from the chase/duel atlas, the common line,
// the icon service and text objects. The values start as the test values below and are read from the last
// end-of-mission reply in the normal flow. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/sys/eOriginIs.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/String.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
}
class mbResultPanel0;

class mbResultPanel4 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbResultPanel4, TavroEngine::ScriptBehaviour)
public:
    using GameObjectRef = Obj<TavroEngine::GameObject>;
    using eOriginIs = Tovrin1::Sys::eOriginIs;

    static constexpr float WAIT_TIME = 1.0f;

    bool m_DoneAll = false;
    float m_WaitTime = WAIT_TIME;
    int32_t m_Pages = 0;
    GameObjectRef m_Window;
    GameObjectRef m_Panel1;
    GameObjectRef m_Panel2;
    bool m_IconLoaded = false;
    Obj<mbResultPanel0> m_Panel0;
    bool m_ShowAhead = false;
    int32_t m_BannerId = 1;
    int64_t m_RankPoint = 123456;
    int64_t m_TotalRankPoint = 12345600;
    int64_t m_PrevRank = 0;
    int64_t m_NowRank = 24680;
    bool m_BonusTime = true;
    float m_Boost = 1.0f;
    int32_t m_RewardCount = 2;
    int64_t m_RewardPoint = 100000;
    System::String m_RewardIcon = System::String(u"iWeapon0001");
    System::String m_RewardName = System::String(u"【アイテム名○○】");
    int64_t m_RewardNum = 1;

    void SetPanel0(const Obj<mbResultPanel0>& panel) { m_Panel0 = panel; }
    bool IsBusy() const { return !m_DoneAll; }

    // The rank line's change text: the localised rise or fall formatted with the difference, or empty (no rank
    // before, or no change).
    static System::String RankChangeText(int64_t prevRank, int64_t nowRank);

    void Start();
    void Update();

    IEnumerator loadIcon();
    void setup();
    GameObjectRef setupPanel1(const GameObjectRef& win);
    GameObjectRef setupPanel2(const GameObjectRef& win);
    GameObjectRef genWindow(TavroEngine::Rect r, const GameObjectRef& top);
    GameObjectRef genLine(float x, float y, float w, const GameObjectRef& top);
    GameObjectRef genString(int32_t size, float x, float y, const System::String& str, eOriginIs origin,
                            const GameObjectRef& top);

private:
    // An atlas piece of the chase/duel atlas at its own size, attached to `top` at scale one.
    GameObjectRef genPiece(const char* name, TavroEngine::Vector3 centre, const GameObjectRef& top);
};
