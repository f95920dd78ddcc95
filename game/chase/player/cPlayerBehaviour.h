#pragma once

// The smaller rider animation driver, for models that carry it in place of cPlayer01Behaviour: one beside the
// rider's animator (m_IsHuman true) and one beside the bike's. Each frame it hands the stage's handle values of its
// player (the bike bosses mark theirs with player id 1) to its animator and follows the jump and slide states, with
// the enable triggers that gate them. Without a stage it reads the keyboard, so a model can be viewed on its own.
// A boss's attack switches it off while it poses the animators itself. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <cstdint>
#include <vector>

namespace TavroEngine {
class Animator;
class GameObject;
} // namespace TavroEngine
class cMakeMap;

class cPlayerBehaviour : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cPlayerBehaviour, TavroEngine::ScriptBehaviour)

public:
    static constexpr const char* STATE_JUMP_START = "Base.Jump_Start";
    static constexpr const char* STATE_JUMP_END = "Base.Jump_End";
    static constexpr const char* STATE_SLIDE_START = "Base.Slide_Start";
    static constexpr const char* STATE_SLIDE_LOOP = "Base.Slide_Loop";
    static constexpr const char* STATE_SLIDE_END = "Base.Slide_End";
    static constexpr const char* STATE_ATTACK = "Base.Attack001";
    static constexpr const char* STATE_RUN = "Base.Run";
    static constexpr const char* PARAM_ENABLE_JUMP = "Enable_Jump";
    static constexpr const char* PARAM_ENABLE_SLIDE = "Enable_Slide";
    static constexpr const char* PARAM_JUMP_PATTERN = "Jump_Pattern";
    static constexpr int32_t ATTACK_COUNT = 10;
    static constexpr int32_t LAYER_PLAYER_WEAPON = 13;

    bool m_IsHuman = false;
    int32_t m_PlayerID = 0;
    bool m_IsJump = false;
    bool m_IsSlide = false;
    Obj<TavroEngine::Animator> anim;
    Obj<cMakeMap> m_MakeMap;
    bool m_HitOk = false;
    std::vector<Obj<TavroEngine::GameObject>> m_WeaponHit;

    void Start();
    void Update();
    // Every player-weapon collider under the object is kept and switched off.
    void SetupColliderInfo();
    // Switches the kept weapon colliders, only when the value changes.
    void SetColliderActive(bool val);
};
