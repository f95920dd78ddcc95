#pragma once

// Boss 014's behaviour: a running boss with no projectiles and no effects of its own. It starts its running loop,
// and its two attacks are short pauses with no effect on the player (far attack A marks the boss busy for 0.1 s,
// far attack B for one frame). What the player meets is its running, its damage (the standard intake), its death
// (the standard form with the middle fade) and its restart (the short form; nothing turns the body toward the
// player, so the aim-on only ramps m_AimRate). Main thread only.

#include "game/boss/cBossFormsOf.h"

class cBoss014Behaviour : public cBossFormsOf<cBoss014Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss014Behaviour, cBossBehaviour)

public:
    static constexpr bool kLongAim = false;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss007_Type001/";

    System::String SE_NAME = u"bo_007001";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SE_RUN_LOOP = u"se_chase_run_loop";
    System::String STATE_DEATH = u"death";
    System::String STATE_RESTART = u"chase_restart_enemy";
    System::String STATE_DAMAGE = u"damage";
    System::String STATE_ATTACK001 = u"Attack001";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ATK_A_WAIT1 = 0.4f;
    float ATK_B_WAIT1 = 0.3f;
    float ATK_B_WAIT2 = 0.3f;
    float AIM_WAIT = 0.5f;
    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    float m_LastYDeg = 0;
    float m_AimRate = 0;
    float m_AimWait = 0;
    float ATK_RS_AIMON_TIME = 3.0f;

    void preload() override;
    static void unload();
    void Start() override;
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkB() override { return DefaultAction(eAction::ACTION_ATTACK_B); }
    IEnumerator ActionTypeRestart() override { return ShortRestart(""); }
    IEnumerator ActionTypeDead() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override { StandardDamage(damageValue, flag); }
    void Update() override { cBossBehaviour::Update(); }
};
