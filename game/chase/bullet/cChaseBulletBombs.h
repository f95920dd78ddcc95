#pragma once

// The projectiles of the self-destructing bombs 030 and 031. While one swells it shows two destruct effects on
// itself (E0301 and E0302, E0311 and E0312, not registered with the stage: its behaviour fades them); at the blast
// it explodes (E0303, E0313: the type's attack for 4 s) and 031 leaves an ice pillar (E0314) that slides back along
// the course for 7 s, registered as an enemy so that the bike (or a fire orbium) crashes it, the crash showing its
// own effect for 7 s more. Fired by the bombs' behaviours (mbChaseEnemyDestruct.h). Main thread only.

#include "game/chase/bullet/cChaseBulletNormalEnemy.h"

namespace Tovrin1::Chase {

#define TAVRO_NE_030 TAVRO_NE_PATH("ne005_003")
#define TAVRO_NE_031 TAVRO_NE_PATH("ne005_005")

// The first destruct effect: a timed effect of 4 s, with the strict end, turned to the enemy's first angles at
// entry.
template <class T> class cChaseBulletDestructOf : public cChaseBulletTimedOf<T> {
public:
    static constexpr eStageParamKind kAttack = eStageParamKind::NONE;
    static constexpr int32_t kFirstState = 1;
    static constexpr float kLife = 4.0f;
    static constexpr bool kGroundY = false;
    static constexpr bool kScaleControl = false;
    static constexpr bool kStrictEnd = true;
    TavroEngine::Vector3 m_Angle;
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);

protected:
    explicit cChaseBulletDestructOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletTimedOf<T>(obj) {}
};

class cChaseBulletE0301 : public cChaseBulletDestructOf<cChaseBulletE0301> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0301, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_030;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne005_003_Destruct_00.prefab"};
    explicit cChaseBulletE0301(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletDestructOf(obj) { preload(); }
};

class cChaseBulletE0311 : public cChaseBulletDestructOf<cChaseBulletE0311> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0311, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_031;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne005_005_Destruct_00.prefab"};
    explicit cChaseBulletE0311(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletDestructOf(obj) { preload(); }
};

// The second destruct effect (on the enemy's "scale") and the explosions (the type's attack, the control child at
// BULLET_SCALE), all with the strict end.
TAVRO_CHASE_TIMED_BULLET_STRICT(cChaseBulletE0302, TAVRO_NE_030, "Eff_ne005_003_Destruct_01.prefab",
                                eStageParamKind::NONE, 1, 4.0f, false, false);
TAVRO_CHASE_TIMED_BULLET_STRICT(cChaseBulletE0303, TAVRO_NE_030, "Eff_ne005_003_Destruct_02.prefab",
                                eStageParamKind::ENEMY_030_ATTACK1, 1, 4.0f, false, true);
TAVRO_CHASE_TIMED_BULLET_STRICT(cChaseBulletE0312, TAVRO_NE_031, "Eff_ne005_005_Destruct_01.prefab",
                                eStageParamKind::NONE, 1, 4.0f, false, false);
TAVRO_CHASE_TIMED_BULLET_STRICT(cChaseBulletE0313, TAVRO_NE_031, "Eff_ne005_005_Destruct_02.prefab",
                                eStageParamKind::ENEMY_031_ATTACK1, 1, 4.0f, false, true);

// The ice pillar: slides back along the course at BULLET_SPEED for LIFE_TIME, hurting with 031's attack (its
// deceleration the stage's BOSS_DECELERATION_B without its fraction). A touch while it stands (by the bike, or by
// a fire orbium's attack) crashes it: the crash effect replaces it for LIFE_TIME more, sliding on, and the crash
// sound plays through the enemy's sound body. The race closing removes its effect.
class cChaseBulletE0314 : public cChaseBulletOf<cChaseBulletE0314, 2> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0314, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_031;
    static constexpr std::array<const char*, 2> kFiles = {"Eff_ne005_005_NearFireWall_00.prefab",
                                                          "Eff_ne005_005_NearFireWallCrash_00.prefab"};
    static constexpr float LIFE_TIME = 7.0f;
    std::string WILL_RENDER_TARGET = "col";
    Obj<TavroEngine::GameObject> m_SeBody;
    System::String m_SeName;

    explicit cChaseBulletE0314(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 6.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;
    void HitSignal(const Obj<cChaseCollision>& cc) override;
    // Does a touch by an object with this attack record (null: none) crash the pillar?
    static bool Crashes(const cChaseAttackInfo* cai);
};

} // namespace Tovrin1::Chase
