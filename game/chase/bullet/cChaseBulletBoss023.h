#pragma once

// The projectiles of boss 023 (the thunder caster), from the Boss004_Type003 folder: the ring nodes (0232) that fly
// apart from the boss, sink to the road and join into a closed ring by their beams, measuring how close the player
// comes to a beam; the thunder pillars (0233) planted on random lanes that slide back past the player, measuring its
// nearest approach. Both answer boss 023's m_DistanceMin: under another boss they do not enter (logged, nothing
// made). A node whose next node is gone keeps its last beam and stops hiding at the walls. Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

class cBoss023Behaviour;
class mbChaseResize;

namespace Tovrin1::Chase {

#define TAVRO_BOSS023_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss004_Type003/"

class cChaseBullet0232 : public cChaseBulletOf<cChaseBullet0232> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0232, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS023_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss004_Type003_ThunderRing_00.prefab"};
    static constexpr float LAND_Y = 0.8f;
    static constexpr float RING_LIFE = 5.1f;
    static constexpr float BULLET_SCALE_X = 5.0f;
    static constexpr float BULLET_SCALE_Z = 50.0f;
    static constexpr float LIMIT_Z = 10.0f; // not read
    float m_Angle = 0;
    Obj<mbChaseResize> m_ChaseResize;
    // The next node of the ring. Weak: every node names the next, so strong links would hold the closed ring alive
    // after the stage let go of it (eight nodes lost per ring attack).
    System::WeakReference<cChaseBullet0232> m_Target;
    explicit cChaseBullet0232(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 1.0f;
        LIFE_SPAN = RING_LIFE;
        WALL_LIMIT = 3.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle);
    void UpdateEnemy(float px, float pz) override;
    // The near-miss distance of a player at `p` (in the emitter's frame) to a beam `length` long along its forward
    // axis; negative when the player is behind the emitter (not measured).
    static float BeamDistance(const TavroEngine::Vector3& p, float length);
};

class cChaseBullet0233 : public cChaseBulletOf<cChaseBullet0233> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0233, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS023_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss004_Type003_ThunderPillar_00.prefab"};
    static constexpr float LIFE_TIME = 7.0f;
    static constexpr float LIMIT_OFS_Z = 10.0f;
    float m_Angle = 0;                         // not used
    Obj<TavroEngine::Transform> m_BulletTrans; // never assigned
    explicit cChaseBullet0233(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 6.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

#undef TAVRO_BOSS023_PATH

} // namespace Tovrin1::Chase
