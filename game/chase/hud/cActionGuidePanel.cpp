/*
 * Plays the action hints: the controller picks a clip index and drives the animation held by the
 * view, which hides itself during a pause.
 */
#include "game/chase/hud/cActionGuidePanel.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"
#include "game/sys/cPauseManager.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Chase {

void mbActionGuidePanel::Update() {
    // The helper keeps a hidden flag, the opposite of m_show, so it is inverted going in and
    // coming out.
    cHudPauseHide hide{!m_show};
    m_show = !hide.Update(transform(), Sys::cPauseManager::isPause());
}

int32_t cActionGuidePanel::ClipIndex(eActionGuide id, bool isTutorial) {
    // Guide 1 gives 1, or 4 in the tutorial; an id of 7 is held to 2.
    return std::clamp(int32_t(id), 0, 2) + (isTutorial ? 3 : 0);
}

cActionGuidePanel::cActionGuidePanel() {
    m_obj = CreatePanelObj(PREFAB_PATH, Sys::eLayout::RIGHT, 639, 320, Hud::PANEL_Z);
    m_script = ViewOf<mbActionGuidePanel>(m_obj);
}

void cActionGuidePanel::play(eActionGuide id, bool isTutorial) {
    // Recorded before the checks, so the request counts even when the view cannot play it.
    lastClip = ClipIndex(id, isTutorial);
    ++plays;
    if (m_script == nullptr || m_script->m_objs == nullptr || m_script->m_animNames == nullptr ||
        m_script->m_anim == nullptr || lastClip >= m_script->m_animNames->Length())
        return;
    for (int32_t i = 0; i < m_script->m_objs->Length(); ++i)
        if ((*m_script->m_objs)[i] != nullptr)
            (*m_script->m_objs)[i]->SetActive(false);
    // Stopped first, so asking for the running clip again starts it over.
    m_script->m_anim->Stop();
    m_script->m_anim->Play((*m_script->m_animNames)[lastClip]);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbActionGuidePanel, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbActionGuidePanel::m_anim, &mbActionGuidePanel::m_animNames, &mbActionGuidePanel::m_objs>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cActionGuidePanel, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
