#pragma once

// The projectiles of the enemy types 052 to 065: type 052's blizzard (E0521), which wraps its enemy, follows its
// behaviour's place and hurts the player, the blizzard's hit flash on the player (E0522), one for each start of the
// player's damage display while the blizzard is up, type 056's shoot-out flash (E0561), type 057's beak strike
// (E0571), thunder line (E0572), the line's hit flash (E0573) and its shoot-out flash (E0574), type 060's acid and
// flash (E0601, E0602) and type 065's rolling acid (E0651). Fired
// by the behaviours (construct with the stage object, EntryDirect, cMakeMap::AddBullets); the stage updates them. Main
// thread only.

#include "engine/script/api/Vector3.h"
#include "game/chase/bullet/cChaseBullet.h"

class mbChaseEnemy052;
class mbChaseEnemy057;

namespace Tovrin1::Chase {

// The timed flashes (3 s where they were entered): the hit flashes on the player (E0522, E0573) and the shoot-out
// flashes (E0561, E0574). T::kEndsOnClosing: the race's closing ends it early; T::kMissingLog: what a missing
// template logs (nullptr: nothing).
template <class T> class cChaseBulletTimedFlashOf : public cChaseBulletOf<T> {
public:
    static constexpr float LIFE_TIME = 3.0f;
    float m_lifeTime = 0;

    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;

protected:
    explicit cChaseBulletTimedFlashOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {}
};

// The blizzard: entered under its enemy's behaviour, whose m_X and m_Z it takes each update (its height stays),
// carrying ENEMY_052_ATTACK1. No life of its own: the behaviour ends it (its "bomb" parts destroyed, the rest fading
// out by its Eff_MagicGrade).
class cChaseBulletE0521 : public cChaseBulletOf<cChaseBulletE0521> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0521, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne013_001/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne013_001_Blizzard_00.prefab"};

    explicit cChaseBulletE0521(const Obj<TavroEngine::GameObject>& obj);
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;

    Obj<mbChaseEnemy052> m_parentScript;
    // The hit check's latch: set while one damage display lasts.
    bool m_hitted = false;
    int32_t get_Flashes() const { return m_Flashes; }

private:
    int32_t m_Flashes = 0;
};

// The blizzard's hit flash: 3 s on the player's place, gone early when the race closes.
class cChaseBulletE0522 : public cChaseBulletTimedFlashOf<cChaseBulletE0522> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0522, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne013_001/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne013_001_Blizzard_00_hit.prefab"};
    static constexpr bool kEndsOnClosing = true;
    static constexpr const char* kMissingLog = nullptr;
    explicit cChaseBulletE0522(const Obj<TavroEngine::GameObject>& obj);
};

// Type 056's shoot-out flash when it rushes: 3 s where it was entered.
class cChaseBulletE0561 : public cChaseBulletTimedFlashOf<cChaseBulletE0561> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0561, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne014_001/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne014_001_Rush_01.prefab"};
    static constexpr bool kEndsOnClosing = false;
    static constexpr const char* kMissingLog = "m_Eff_01Org == null";
    explicit cChaseBulletE0561(const Obj<TavroEngine::GameObject>& obj);
};

// Type 057's beak strike: the rush's hurting part, entered under its enemy's behaviour, whose m_X and m_Z it takes
// each update, its "control" turned to the enemy's facing (BULLET_ANGLE). Ended by its behaviour, or the race's
// closing.
class cChaseBulletE0571 : public cChaseBulletOf<cChaseBulletE0571> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0571, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne014_002/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne014_Type002_beakstrike_01.prefab"};

    explicit cChaseBulletE0571(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;

    TavroEngine::Vector3 BULLET_ANGLE;
    Obj<mbChaseEnemy057> m_parentScript;
};

// Type 057's thunder line: from the enemy along BULLET_ANGLE, BULLET_RANGE long ("control" scaled in z), following
// its behaviour, carrying ENEMY_057_ATTACK2. Its "bomb" parts are in place every second frame (each return hits
// again what they overlap); one E0573 flash per start of the player's damage display. Ended by its behaviour.
class cChaseBulletE0572 : public cChaseBulletOf<cChaseBulletE0572> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0572, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne014_002/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne014_002_Thunder_00.prefab"};

    explicit cChaseBulletE0572(const Obj<TavroEngine::GameObject>& obj);
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;

    TavroEngine::Vector3 BULLET_ANGLE;
    float BULLET_RANGE = 10.0f;
    Obj<mbChaseEnemy057> m_parentScript;
    bool m_hitted = false;
    int32_t get_Flashes() const { return m_Flashes; }

private:
    Obj<TavroEngine::Transform> m_Line;
    int32_t m_Flashes = 0;
};

class cChaseBulletE0573 : public cChaseBulletTimedFlashOf<cChaseBulletE0573> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0573, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne014_002/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne014_002_Thunder_00_hit.prefab"};
    static constexpr bool kEndsOnClosing = false;
    static constexpr const char* kMissingLog = nullptr;
    explicit cChaseBulletE0573(const Obj<TavroEngine::GameObject>& obj);
};

class cChaseBulletE0574 : public cChaseBulletTimedFlashOf<cChaseBulletE0574> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0574, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne014_002/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne014_Type002_beakstrike_02.prefab"};
    static constexpr bool kEndsOnClosing = true;
    static constexpr const char* kMissingLog = nullptr;
    explicit cChaseBulletE0574(const Obj<TavroEngine::GameObject>& obj);
};

// Type 060's acid: flies straight along BULLET_DIRECTION (world axes, BULLET_SPEED world units a second), carrying
// ENEMY_060_ATTACK2 through its "bomb" parts; one poison check at the first start of the player's damage display
// while it flies (the player within 1.2 sideways and 2.2 in depth); LIFE_TIME flying, then OBJECT_LIFE_TIME fading
// with its hurting parts gone. The race's closing takes the hurting parts only.
class cChaseBulletE0601 : public cChaseBulletOf<cChaseBulletE0601> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0601, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne015_001/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne015_001_Acid_00.prefab"};

    explicit cChaseBulletE0601(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;

    float BULLET_SPEED = 6.0f;
    float LIFE_TIME = 7.0f;
    float OBJECT_LIFE_TIME = 2.0f;
    TavroEngine::Vector3 BULLET_ANGLE;
    TavroEngine::Vector3 BULLET_DIRECTION;
    float ATK02_POISON_RATE = 50.0f;
    float ATK02_POISON_SLIP_TIME = 10.0f;
    float ATK02_POISON_SLIP_INTERVAL = 0.5f;
    float ATK02_POISON_SLIP_DAMAGE = 10.0f;
    float m_ScaleX = 0;
    float m_ScaleZ = 0;
    TavroEngine::Vector3 m_bulletMoveDirection;
    float m_lifeTime = 0;
    bool m_hitted = false;
    bool m_destroyedBomb = false;
    // Whether the poison check poisoned the player (the tests read it).
    bool get_Poisoned() const { return m_Poisoned; }

private:
    void DestroyBombs();
    bool m_Poisoned = false;
};

// Type 060's shoot-out flash when it rushes: 3 s where it was entered.
class cChaseBulletE0602 : public cChaseBulletTimedFlashOf<cChaseBulletE0602> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0602, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne015_001/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne015_001_Rush_01.prefab"};
    static constexpr bool kEndsOnClosing = false;
    static constexpr const char* kMissingLog = "m_Eff_01Org == null";
    explicit cChaseBulletE0602(const Obj<TavroEngine::GameObject>& obj);
};

// Type 065's acid: rolls sideways across the road (BULLET_DIRECTION.x, the side -1 or +1) in course units, covering
// BULLET_DISTANCE in LIFE_TIME, carrying ENEMY_065_ATTACK1 through its "bomb" parts; one poison check at the first
// start of the player's damage display in either phase (the player within 1.2 sideways and 2.2 in depth, the chance
// after the player's poison defence); LIFE_TIME rolling, then LIFE_TIME again fading with its hurting parts gone.
// Past the lateral band +-2.6 the current phase ends in that update. The race's closing takes the hurting parts only.
class cChaseBulletE0651 : public cChaseBulletOf<cChaseBulletE0651> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0651, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne016_002/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne016_002_Acid_00.prefab"};
    static constexpr float LATERAL_BAND = 2.6f;

    explicit cChaseBulletE0651(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;

    float BULLET_SPEED = 0;
    float LIFE_TIME = 3.0f;
    TavroEngine::Vector3 BULLET_DIRECTION;
    float BULLET_DISTANCE = 0;
    float ATK_POISON_RATE = 50.0f;
    float ATK_POISON_SLIP_TIME = 10.0f;
    float ATK_POISON_SLIP_INTERVAL = 0.5f;
    float ATK_POISON_SLIP_DAMAGE = 10.0f;
    float m_ScaleX = 0;
    float m_ScaleZ = 0;
    float m_lifeTime = 0;
    bool m_hitted = false;
    bool m_destroyedBomb = false;
    bool get_Poisoned() const { return m_Poisoned; }

private:
    bool m_Poisoned = false;
};

} // namespace Tovrin1::Chase
