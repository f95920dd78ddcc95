#pragma once

// The shockwave ring and the breath puff, written once for the bosses that fire them (053, 054 and 057's ring).
//
// The ring is an expanding circle on the road: its template's "anim" child grows (its local x scale is the ring's
// radius in units of COLLISION_SCALE). When the player stands on the ring's line it places the hit template on the
// player (that object carries the attack, the ring itself none); a jump clears it, and under auto play it makes the
// player jump instead. The player's distance from the line lowers the boss's DistanceMin. A class whose ring only
// shows the shock (kHits false, 054's) never tests the player.
//
// The breath puff slides sideways from the boss, holds, then travels back along the course (drifting, held inside
// the walls). It counts itself in its boss's m_BulletNum from entry to removal, lowers DistanceMin from its centre
// while it travels, and may give the player an ailment (the class's Ill) while the damage camera runs.
//
// A class is a row: Self names its boss number (kBoss), its attack kinds (kKind, kDecel), its files (EFFPATH,
// kFiles) and, for a puff, Ill(Beh&). Both read their boss's fields, so they enter only under a boss of class Beh
// (logged, nothing made otherwise). The definitions are in cChaseBulletShockImpl.h, which only the rows' own files
// include. Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

#include <cstddef>

namespace Tovrin1::Chase {

template <class Self, class Beh, size_t N = 2> class cChaseBulletShockRingOf : public cChaseBulletOf<Self, N> {
public:
    static constexpr float DEFAULT_LIFE = 3.0f;
    float COLLISION_SCALE = 1.0f;
    float COLLISION_RADIUS = 0.5f;
    float SEMI_COLLISION_RADIUS = 1.5f;
    Obj<TavroEngine::GameObject> m_AnimObj;
    // The hit objects this ring placed on the player (at most one an attack, as the first hit zeroes DistanceMin).
    int32_t m_BombsPlaced = 0;

    // Places the ring at (x, y, z), its animations and particles at `speed` times their rate, living
    // DEFAULT_LIFE / speed seconds (a speed of 0 or less ends it on its first update).
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float speed);
    void UpdateEnemy(float px, float pz) override;
    void KillSoon() { this->m_WaitCount = 0.001f; }
    // The player's distance from the ring's line: | |v| - R | with v the near-miss vector and R the ring's radius.
    static float LineDistance(const TavroEngine::Vector3& v, float radius);
    // A player at distance t from the line is hit strictly inside the band.
    bool IsHit(float t) const { return t < COLLISION_RADIUS; }

    // The row's values where it differs (each optional in Self): kLife (the life at rate 1), HitOrg() (the object
    // placed on a hit player, else the second template), kHitNeedsTemplate (no hit step at all without it), and
    // Linked(Beh&) (a step once linked).
    static float Life();
    static Obj<TavroEngine::GameObject> HitTemplate();
    static bool HitAllowed();

protected:
    explicit cChaseBulletShockRingOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<Self, N>(obj) {}
    Beh* Boss() const;
    void RingTest(Beh& b);
};

template <class Self, class Beh> class cChaseBulletBreathOf : public cChaseBulletOf<Self> {
public:
    float BULLET_MOVE_X_SPEED = 5.0f;
    float BULLET_MOVE_X_TIME = 5.0f;
    float BULLET_WAIT_TIME = 5.0f;
    float BULLET_MOVE_X_SPEED1 = 0;
    Obj<TavroEngine::GameObject> m_Bomb;
    // Ailment rolls made, for the tests.
    int32_t m_IllRolls = 0;

    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;

protected:
    explicit cChaseBulletBreathOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<Self>(obj) {
        this->BULLET_SPEED = 5.0f;
        this->WALL_LIMIT = 2.7f;
    }
    Beh* Boss() const;
    void StartTravel();
};

// The first cChaseCollision under `root` (hierarchy order, inactive ones too) whose object is named "bomb".
Obj<TavroEngine::GameObject> FindBombCollision(const Obj<TavroEngine::GameObject>& root);

} // namespace Tovrin1::Chase
