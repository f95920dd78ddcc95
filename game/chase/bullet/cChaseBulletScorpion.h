#pragma once

// The four projectile shapes of the scorpion machines (bosses 009 and 020), written once: machine-gun impacts that
// count themselves on their boss and measure the player's near miss during their hit window, thunder-ring nodes
// that fan out from the tail and roll toward the player, explosives thrown in an arc that land together and each
// leave a ground fire sliding past the player. A boss's classes are rows over these shapes: their template folder
// and files, and the boss number they link to (the link is refused under another boss: no settings, no count, no
// tracking). Every entry tests its template first and answers null with nothing made when it is missing. The
// definitions are in cChaseBulletScorpionImpl.h, instantiated by each boss's projectile file. Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

namespace Tovrin1::Chase {

template <class Self, int32_t kBoss> class cChaseBulletImpactOf : public cChaseBulletOf<Self> {
public:
    static constexpr float HIT_LIFE = 0.6f;
    static constexpr float LINGER = 1.4999999f;

    explicit cChaseBulletImpactOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<Self>(obj) {
        this->LIFE_SPAN = LINGER;
        Self::preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

template <class Self, int32_t kBoss> class cChaseBulletRingOf : public cChaseBulletOf<Self> {
public:
    static constexpr float LAND_Y = 0.8f;
    static constexpr float RING_LIFE = 5.1f;
    static constexpr float BULLET_SCALE_X = 5.0f;
    static constexpr float BULLET_SCALE_Z = 50.0f;
    static constexpr float LIMIT_Z = 10.0f;
    float m_Angle = 0;

    explicit cChaseBulletRingOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<Self>(obj) {
        this->LIFE_SPAN = RING_LIFE;
        Self::preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle);
    void UpdateEnemy(float px, float pz) override;
};

// `Fire` is the ground fire the explosive leaves where it lands.
template <class Self, class FireClass, int32_t kBoss> class cChaseBulletThrowOf : public cChaseBulletOf<Self> {
public:
    using Fire = FireClass;
    // The forward speed of a throw of the nominal flight time; a shorter flight goes faster.
    static constexpr float BULLET_SCALE = 50.0f;
    float TOP_Y = 10.0f;
    float LIFE_SPAN1 = 1.5f;
    float LIFE_SPAN2 = 2.0f;
    float m_LifeSpan = 1.5f;
    float m_BulletScale = 25.0f;
    float m_Angle = 0;
    Obj<TavroEngine::GameObject> m_StandObj;
    float m_pA = 0;
    float m_pK = 0;

    explicit cChaseBulletThrowOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<Self>(obj) {
        Self::preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle, float lap);
    TavroEngine::Vector3 GetPos(float rate) const {
        return TavroEngine::Vector3(0, TOP_Y + m_pA * (rate + m_pK) * (rate + m_pK), 0);
    }
    void UpdateEnemy(float px, float pz) override;

private:
    void Move(float dt);
};

template <class Self, int32_t kBoss> class cChaseBulletFireOf : public cChaseBulletOf<Self> {
public:
    static constexpr float FIRE_SPEED = -90.0f;
    static constexpr float WALL_LIMIT_Z = -7.0f;
    // The heading it was given, turned to face back along the course (radians); kept, the slide never turns.
    float m_Angle = 0;

    explicit cChaseBulletFireOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<Self>(obj) {
        this->BULLET_SPEED = FIRE_SPEED;
        Self::preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle);
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
