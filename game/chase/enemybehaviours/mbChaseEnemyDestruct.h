#pragma once

// The machinery the self-destructing bombs share (030 and 031 here; the pairs 032 and the tornado bomb 033 build on
// it): the approach step that flies the 2D body straight at the player and stops it 0.6 away (setMoveSpeedForPlayer),
// the smoothed turn of the "control" child towards the player, the swell (the animator's attack bool, two destruct
// effects, the swell and charge sounds, the hips scale growing by 2 / ATK01_WAIT2 a second up to 3), the blast (the
// type's explosion, its sound) and the hand-over 0.1 s later; the family's death test, freeze wait and death
// second. T is the type's behaviour and gives: kAttackKind (the kind that attacks), the destruct effect classes
// Destruct0 and Destruct1, CreateExplosion(), kStopFlyLoopAtBlast, kDeadAfterSwellStop and PlayBlast(); its Start
// and Update call DestructStart and DestructUpdate (engine messages are found on the class that declares them).
// TEnemy is the logic class (cChaseEnemyDestruct.h). Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyShape.h"

// The family's stored fields, in their order (the type's own are registered beside them).
#define TAVRO_DESTRUCT_SOUND_FIELDS(C)                                                                                 \
    &C::SE_APPEAR, &C::SE_FLY_LOOP, &C::SE_DAMAGE, &C::SE_DEAD, &C::SE_SCREAM, &C::SE_SWELL, &C::SE_CHARGE,            \
        &C::SE_EXPLOSION, &C::SE_SWORD_HIT
#define TAVRO_DESTRUCT_STATE_FIELDS(C)                                                                                 \
    &C::STATE_DEATH, &C::STATE_DAMAGE, &C::STATE_ATTACK001, &C::STATE_ATTACK002, &C::STATE_ATTACK003,                  \
        &C::STATE_ATTACK004, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::LOCKON_POS_Z, &C::ATK01_POS_Z0,        \
        &C::ATK01_POS_Y, &C::ATK01_WAIT1, &C::ATK01_WAIT2, &C::ATK01_MOVE_SPD, &C::ATK01_STOP_DIST1,                   \
        &C::ATK01_BOMB_TIME, &C::ATK01_BOMB_SCALE, &C::ATK01_DECELERATION
// The work fields stand on either side of the logic object (m_Enemy, after m_Anim).
#define TAVRO_DESTRUCT_WORK_FIELDS(C) &C::DEAD_MOVE_SPD, &C::POS_Z_LIMIT, &C::m_MakeMap, &C::m_SeBody, &C::m_Anim
#define TAVRO_DESTRUCT_STATE_AFTER_ENEMY(C)                                                                            \
    &C::m_destruct00, &C::m_destruct01, &C::m_X, &C::m_Y, &C::m_Z, &C::m_Suctioned, &C::m_ScaleX, &C::m_ScaleZ,        \
        &C::m_enemyDeaded, &C::m_firstDeg, &C::m_memoryFirstDeg, &C::m_LastYDeg

template <class T, class TEnemy> class mbChaseEnemyDestructOf : public mbChaseEnemyShapeOf<T, TEnemy> {
public:
    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;

    System::String SE_APPEAR = u"se_appear";
    System::String SE_FLY_LOOP = u"se_chase_bomb_fly_loop";
    System::String SE_DAMAGE = u"se_cry";
    System::String SE_DEAD = u"se_dead";
    System::String SE_SCREAM = u"se_scream";
    System::String SE_SWELL = u"se_chase_bomb_swell";
    System::String SE_CHARGE = u"se_chase_bomb_charge";
    System::String SE_EXPLOSION = u"se_chase_bomb_explosion";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String STATE_DEATH = u"death";
    System::String STATE_DAMAGE = u"damage";
    System::String STATE_ATTACK001 = u"attack001";
    System::String STATE_ATTACK002 = u"attack002";
    System::String STATE_ATTACK003 = u"attack003";
    System::String STATE_ATTACK004 = u"attack004";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float LOCKON_POS_Z = 15.0f;
    float ATK01_POS_Z0 = 50.0f;
    float ATK01_POS_Y = 0.1f;
    float ATK01_WAIT1 = 3.0f;
    float ATK01_WAIT2 = 1.5f;
    float ATK01_MOVE_SPD = 0.2f;
    float ATK01_STOP_DIST1 = 0.6f;
    float ATK01_BOMB_TIME = 1.4f;
    float ATK01_BOMB_SCALE = 1.0f;
    float ATK01_DECELERATION = 50.0f;
    float DEAD_MOVE_SPD = -0.4f;
    float POS_Z_LIMIT = -10.0f;
    Obj<TavroEngine::GameObject> m_destruct00;
    Obj<TavroEngine::GameObject> m_destruct01;
    bool m_enemyDeaded = false;
    TavroEngine::Vector3 m_firstDeg;
    bool m_memoryFirstDeg = false;
    float m_LastYDeg = 0;

    static void preload();
    static void unload();
    const System::String& LoopSe() const { return SE_FLY_LOOP; }

    // The approach halts closer than minimumDistance to the player (a distance of exactly it still moves).
    static bool Halts(float dx, float dz, float minimumDistance) {
        return std::sqrt(dx * dx + dz * dz) < minimumDistance;
    }
    // One swell step of the hips scale: 2 / wait2 a second, never above 3.
    static float SwellStep(float scale, float dt, float wait2) { return std::min(scale + dt * 2.0f / wait2, 3.0f); }
    // The smoothed yaw step towards `angle` from `last` (degrees, the rate 15 a second, wrapped to +-180).
    static float YawStep(float last, float angle, float dt);

    bool checkStopEnemyUpdate();
    void setMoveSpeedForPlayer(float minimumDistance, float speedValue);
    void aimForPlayerDirection();
    // The same turn towards any point (032 turns to its partner).
    void aimForTargetDirection(const TavroEngine::Vector3& target);
    void SetAnimationParameter(const System::String& stateName, bool value) {
        if (this->m_Anim != nullptr)
            this->m_Anim->SetBool(stateName, value);
    }
    void startDestructEffects();
    void stopDestructEffects();
    // Tells an effect to fade out: every active Eff_EnemyEffFade in it stops (a part switched off is left alone);
    // nothing is destroyed and the field is kept.
    static void EffectStop(const Obj<TavroEngine::GameObject>& effect);

    IEnumerator ActionAttack1();
    IEnumerator CheckFreeze();
    // The attack Start begins for the enemy's kind (030 and 031: ActionAttack1 for their attacking kind).
    void StartAttack(Tovrin1::Chase::eItemKind kind) {
        if (kind == T::kAttackKind)
            this->StartCoroutine(ActionAttack1());
    }
    IEnumerator ActionDead();

protected:
    // The first call takes the angles of the control transform's parent (handed to the first destruct effect).
    void RememberFirstDeg();
    void DestructStart();
    void DestructUpdate();
};
