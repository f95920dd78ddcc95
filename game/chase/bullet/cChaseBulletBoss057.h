#pragma once

// The projectiles of boss 057 (the gun rider), from the Boss015_Type001 folder: the explosive (0571) thrown on an
// arc from the muzzle to the road, which reports once where it landed; the shock ring (0572) that spreads from that
// point and places the boss's bomb on a player on its line (a jump clears it; under auto play it makes the player
// jump; a row of the ring shape); the fireball (0573) shot straight from the muzzle while the boss turns, counted in
// the boss's m_BulletNum. All three answer boss 057's fields: under another boss they do not enter (logged, nothing
// made). Main thread only.

#include "game/chase/bullet/cChaseBullet.h"
#include "game/chase/bullet/cChaseBulletShock.h"

class cBoss057Behaviour;

namespace Tovrin1::Chase {

#define TAVRO_BOSS057_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss015_Type001/"

class cChaseBullet0571 : public cChaseBulletOf<cChaseBullet0571> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0571, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS057_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss015_Type001_Explosives_00.prefab"};
    float TOP_Y = 3.0f;
    float LIFE_SPAN1 = 1.5f;
    float LIFE_SPAN2 = 2.0f;
    float m_pA = 0;
    float m_pK = 0;
    explicit cChaseBullet0571(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float tx, float tz);
    void UpdateEnemy(float px, float pz) override;
    float GetPosY(float rate) const { return TOP_Y + m_pA * (rate + m_pK) * (rate + m_pK); }
    // The arc through height y at 0 and 0 at 1 with its apex topY at -k: false where no such arc exists (a start
    // at or below the road, or at or above the apex).
    static bool Arc(float y, float topY, float& k, float& a);
    // The landing was reported (once).
    bool m_Reported = false;
};

// The shock ring is a row of the ring shape (cChaseBulletShock.h): a life of 5 s at rate 1, one template, the
// boss's bomb placed on a hit player (no hit step without it), its hit sound played at the ring once linked.
class cChaseBullet0572 : public cChaseBulletShockRingOf<cChaseBullet0572, cBoss057Behaviour, 1> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0572, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS057_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss015_Type001_ShockWave_00.prefab"};
    static constexpr int32_t kBoss = 57;
    static constexpr bool kHits = true;
    // Its own life constant, in place of the ring shape's 3 s.
    static constexpr float DEFAULT_LIFE = 5.0f;
    static constexpr const char* kEntryLogName = "cChaseBullet0572";
    static constexpr bool kHitNeedsTemplate = true;
    static constexpr eStageParamKind kKind = eStageParamKind::BOSS_ATTACK_A;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_A;
    explicit cChaseBullet0572(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletShockRingOf(obj) { preload(); }
    static Obj<TavroEngine::GameObject> HitOrg();
    void Linked(cBoss057Behaviour& b);
};

class cChaseBullet0573 : public cChaseBulletOf<cChaseBullet0573> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0573, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS057_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss015_Type001_FireBall_00.prefab"};
    float BULLET_LIFE = 5.0f;
    Obj<TavroEngine::GameObject> m_Bomb;
    explicit cChaseBullet0573(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        WALL_LIMIT = 2.7f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float ax, float az);
    void UpdateEnemy(float px, float pz) override;
};

#undef TAVRO_BOSS057_PATH

} // namespace Tovrin1::Chase
