#pragma once

// The least of the duel's effect manager: the behaviour on an effect-manager prefab (or on "dummy_effect_manager"
// when the pair's prefab is missing) that the duel's phases reload at every phase change and that the scene's
// tear-down destroys. The effect animations it plays per label come with the stage dressing and are completed in
// place. Main thread.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/duel/mbDuelMotionSet.h"

#include <string>

namespace Tovrin1::Duel {

class mbDuelEffectManager : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelEffectManager, TavroEngine::ScriptBehaviour)
public:
    // Counts the reloads (the phase machine reloads once per phase change); the effects themselves come later.
    void reload() {
        if (SkipReload)
            SkipReload = false;
        else
            ++m_ReloadCount;
    }
    // Destroys the manager's object.
    void destroy();
    // The label whose effects play now (the demo animation players come with the stage dressing).
    void playAnimationExtension(const std::string& label) { m_LastLabel = label; }
    // A scripted animation's effects: the escort scenes play the plain scenes' effects.
    void playEffectAnimation(eDemoLabel label) {
        switch (label) {
        case eDemoLabel::mission_escort_start:
            label = eDemoLabel::mission_start_player;
            break;
        case eDemoLabel::mission_escort_clear:
            label = eDemoLabel::mission_clear;
            break;
        case eDemoLabel::mission_escort_clear_loop:
            label = eDemoLabel::mission_clear_loop;
            break;
        default:
            break;
        }
        playAnimationExtension(DemoLabelName(label));
    }

    std::string m_LastLabel;
    bool SkipReload = false;

    int32_t m_ReloadCount = 0;
};

} // namespace Tovrin1::Duel
