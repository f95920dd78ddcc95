/*
 * Runs the finishing blow as a coroutine: the screen goes white, the drop panels and the slow
 * motion start once that fade is over, and normal speed returns after the picture is back. A
 * second coroutine runs alongside it and times the enemy's voice. The mission start's reply
 * decides which drop panels appear.
 */
#include "game/duel/mbTerminateEffect.h"

#include "engine/script/api/Time.h"
#include "game/chase/hud/cRareDropPanel.h"
#include "game/duel/Common.h"
#include "game/duel/cBattler.h"
#include "game/duel/mbDuelDemoDebugger.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/network/MissionResponses.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

using TavroEngine::Time;
using TavroEngine::Vector3;
using Tovrin1::Sys::cScreen;

TAVRO_REGISTER_SCRIPT_CLASS(mbTerminateEffect, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbTerminateEffect::m_Se, &mbTerminateEffect::m_SeRareDrop>();
}

void mbTerminateEffect::start() {
    StartCoroutine(coroutine());
}

IEnumerator mbTerminateEffect::coroutine() {
    m_Running = true;
    cScreen::WhiteOut(0.125f);
    // Puts a frame between the fade request and the first poll of IsFadeExec.
    co_yield nullptr;
    while (cScreen::IsFadeExec())
        co_yield nullptr;
    launchDropItem();
    // Applies to the whole game, so an early exit added between here and the reset to 1 would
    // leave everything at a tenth of its speed. playFinishVoice reads this scale and is therefore
    // started after it.
    Time::set_timeScale(TIME_RATIO);
    cScreen::WhiteIn(0.25f);
    StartCoroutine(playFinishVoice());
    if (m_Se != nullptr)
        Tovrin1::Sys::cSe::PlayOneShot(m_Se);
    co_yield nullptr;
    while (cScreen::IsFadeExec())
        co_yield nullptr;
    // Counting begins when the white-in is over, so the slow motion covers that fade as well as
    // the 0.03 s.
    float t = 0;
    co_yield nullptr;
    while (t < 0.03f) {
        t += Time::deltaTime();
        if (t >= 0.03f)
            break;
        co_yield nullptr;
    }
    Time::set_timeScale(1.0f);
    m_Running = false;
}

IEnumerator mbTerminateEffect::playFinishVoice() {
    float t = 0;
    while (true) {
        t += Time::deltaTime();
        // deltaTime is scaled, so the limit is scaled too: at 0.1 it is 0.0875 s of game time, or
        // 0.875 s of real time. The scale is read anew each frame, so the limit rises to 0.875
        // when normal speed returns, while t keeps what it has gathered.
        if (t >= 0.875f * Time::timeScale())
            break;
        co_yield nullptr;
    }
    if (Common::Enemy != nullptr)
        Common::Enemy->playFinishVoice();
    co_yield nullptr;
}

void mbTerminateEffect::launchDropItem() {
    // A raid shows its drops per hit instead (cDamageNumber).
    if (cMissionStartBridge::isRaid())
        return;
    const int32_t flags = checkBossRareDrop();
    // Turns the bits into slots: 3 gives (0, 1), 2 gives (-1, 1).
    if (flags != 0)
        launchRareDropEffect((flags & 1) != 0 ? 0 : -1, (flags & 2) != 0 ? 1 : -1);
}

int32_t mbTerminateEffect::checkBossRareDrop() {
    if (Common::Debugger != nullptr)
        return 3;
    const auto& reply = cMissionStartBridge::s_startMissionRes;
    if (reply == nullptr)
        return 0;
    int32_t flags = 0;
    for (const auto& drop : reply->RareDrops) {
        if (drop.EntryIndex != 0 || !drop.IsDrop)
            continue;
        const auto kind = int32_t(drop.DropType);
        // Even kinds set bit 1 and odd kinds bit 2. Drops of the same parity merge: kinds 0 and 2
        // give 1, kinds 0 and 3 give 3.
        flags |= kind % 2 == 0 ? 1 : 2;
    }
    return flags;
}

void mbTerminateEffect::launchRareDropEffect(int32_t first, int32_t second) {
    const auto panel = [](int32_t prefab, float dx, float dy, int32_t slot, float delay) {
        MakeRef<Tovrin1::Chase::cRareDropPanel>()->launch2D(prefab, Tovrin1::Sys::eLayout::RIGHT,
                                                             Vector3(BASE_X + dx, BASE_Y + dy, BASE_Z - 20), slot,
                                                             delay);
    };
    bool launched = false;
    if (first >= 0) {
        panel(21, -126, 0, first, 0);
        panel(20, 2, 0, first, 0);
        launched = true;
    }
    if (second >= 0) {
        // The second pair moves aside only if the first is shown: its y is then 264 + 48 = 312 and
        // it comes 0.125 s later. Alone, it takes the first pair's place at once.
        const float dy = launched ? 48.0f : 0.0f;
        const float delay = launched ? 0.125f : 0.0f;
        panel(11, -126, dy, second, delay);
        panel(10, 2, dy, second, delay);
        launched = true;
    }
    // One sound per call, even when both pairs are launched.
    if (launched && m_SeRareDrop != nullptr)
        Tovrin1::Sys::cSe::PlayOneShot(m_SeRareDrop);
}

} // namespace Tovrin1::Duel
