/*
 * Sets the shared banner up for the duel and, each unpaused frame, passes its two timers to
 * ability_banner::Step, which advances them.
 */
#include "game/duel/mbAbilityCaption.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/duel/mbAbilityInfo.h"
#include "game/sys/cPauseManager.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

Obj<GameObject> mbAbilityCaption::create(const System::String& text) {
    const Obj<GameObject> root = ability_banner::Create(text, "demo_skilln1", "demo_skilln2", "demo_skilln3",
                                                        u"AbilityCaption", 426, 108, -1000);
    root->AddComponent<mbAbilityCaption>();
    return root;
}

float mbAbilityCaption::HeightFactor(float time, float dispTime, float fadeTime) {
    return ability_banner::HeightFactor(time, dispTime, fadeTime);
}

void mbAbilityCaption::Start() {
    // Step leaves the scale alone during the delay, so the banner must be flat beforehand.
    transform()->set_localScale(Vector3(1, 0, 1));
    m_Time = 0;
}

void mbAbilityCaption::Update() {
    // Returning before Step freezes both timers. After the pause, Step restores the width along
    // with the height; within the delay the zero scale simply stays until opening begins.
    if (Sys::cPauseManager::isPause()) {
        transform()->set_localScale(Vector3(0, 0, 0));
        return;
    }
    ability_banner::Step(*this, m_Delay, m_Time, DELAY_TIME, DISP_TIME, FADE_TIME);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbAbilityCaption, "Tovrin1.Duel", "Tovrin1.dll") {}

} // namespace Tovrin1::Duel
