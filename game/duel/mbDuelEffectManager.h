#pragma once

// The duel's effect manager: the behaviour on an effect-manager prefab (or on "dummy_effect_manager" when the pair's
// prefab is missing). At wake-up it instantiates its `additions` under itself; it plays, stops and resets the demo
// animation players of its direct children by label; the duel's phases reload it at every phase change (a one-shot
// `SkipReload` keeps the effects then playing) and the scene's tear-down destroys it. Main thread.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/duel/mbDuelMotionSet.h"
#include "platform/runtime/Array.h"

#include <string>

namespace Tovrin1::Duel {

class mbDuelEffectManager : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelEffectManager, TavroEngine::ScriptBehaviour)
public:
    // Effect prefabs instantiated under the manager at wake-up.
    Ref<System::Array<Obj<TavroEngine::GameObject>>> additions;

    // Resets every child's demo animation player, unless `SkipReload` was set (then only clears it).
    void reload();
    void destroy();
    // Starts the demo animation players of the direct children whose label is `label`, in child order.
    void playEffectAnimationExtension(const std::string& label);
    // The phases' name for it.
    void playAnimationExtension(const std::string& label) { playEffectAnimationExtension(label); }
    // Stops the children's players of that label (all of them for an empty label).
    void stopEffectAnimation(const std::string& label);
    // The forms the clips' events call by name (script text).
    void playEffectAnimationByEvent(const System::String& label) { playEffectAnimationExtension(label.ToUTF8()); }
    void stopEffectAnimationByEvent(const System::String& label) { stopEffectAnimation(label.ToUTF8()); }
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
        playEffectAnimationExtension(DemoLabelName(label));
    }

    std::string m_LastLabel;
    bool SkipReload = false;
    // The reloads that were not skipped.
    int32_t m_ReloadCount = 0;

private:
    void Awake();
};

} // namespace Tovrin1::Duel
