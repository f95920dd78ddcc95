#pragma once

// The projectiles of the charging bombs 032 (sparks and the thunder pair) and 033 (the tornado). Like 030's, both
// show two destruct effects while they swell (E0321/E0322, E0331/E0332; not registered, faded by their behaviour).
// 032 then discharges sparks on itself (E0323 hurting through a "bomb" that is in place every second frame and
// destroys itself after SPARK_TIME, E0325 its second look), wraps a pair without sparks in a body effect (E0327),
// and stretches a thunder line from its hips to its partner's (E0324, the hurting "bomb" box laid along the line
// by the behaviour), announced first by a harmless notice line (E0326). 033 whirls up a tornado (E0333) that rides
// with it, its "bomb" also in place every second frame. The effects that ride an enemy read its place from the
// behaviour two levels above them (the enemy's root, over the control transform they were entered under); when
// that object carries no behaviour of their type they keep their place. Fired by mbChaseEnemy032 and 033 (the
// firer sets the spark settings by its object's name). Main thread only.

#include "game/chase/bullet/cChaseBulletBombs.h"

class mbChaseEnemy032;
class mbChaseEnemy033;

namespace Tovrin1::Chase {

#define TAVRO_NE_032 TAVRO_NE_PATH("ne005_006")
#define TAVRO_NE_033 TAVRO_NE_PATH("ne005_004")

class cChaseBulletE0321 : public cChaseBulletDestructOf<cChaseBulletE0321> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0321, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_032;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne005_006_Destruct_00.prefab"};
    explicit cChaseBulletE0321(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletDestructOf(obj) { preload(); }
};

class cChaseBulletE0331 : public cChaseBulletDestructOf<cChaseBulletE0331> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0331, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_033;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne005_004_Destruct_00.prefab"};
    explicit cChaseBulletE0331(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletDestructOf(obj) { preload(); }
};

TAVRO_CHASE_TIMED_BULLET_STRICT(cChaseBulletE0322, TAVRO_NE_032, "Eff_ne005_006_Destruct_01.prefab",
                                eStageParamKind::NONE, 1, 4.0f, false, false);
TAVRO_CHASE_TIMED_BULLET_STRICT(cChaseBulletE0332, TAVRO_NE_033, "Eff_ne005_004_Destruct_01.prefab",
                                eStageParamKind::NONE, 1, 4.0f, false, false);

// What the sparks, the body effect and the lines share: the spark settings and the owner's place.
template <class T, class TOwner> class cChaseBulletRidingOf : public cChaseBulletOf<T> {
public:
    float SPARK_TIME = 5.0f;
    float SPARK_SCALE = 1.0f;

    // The behaviour of the enemy the effect rides (the object two levels above it), or null.
    Obj<TOwner> Owner() const;
    // Puts the effect on its parent and takes the owner's course place (the stage places it there).
    void RideOwner();
    // Every "bomb" of the effect is in place in every second frame only (it re-enters what it overlaps).
    void ToggleBombs();

protected:
    explicit cChaseBulletRidingOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {}
};

// The spark (E0323, hurting, its "bomb" self-destroying after SPARK_TIME) and the charged-body effect (E0327).
template <class T> class cChaseBulletSparkOf : public cChaseBulletRidingOf<T, mbChaseEnemy032> {
public:
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;

protected:
    explicit cChaseBulletSparkOf(const Obj<TavroEngine::GameObject>& obj)
        : cChaseBulletRidingOf<T, mbChaseEnemy032>(obj) {}
};

class cChaseBulletE0323 : public cChaseBulletSparkOf<cChaseBulletE0323> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0323, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_032;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne005_006_Destruct_02.prefab"};
    static constexpr bool kAutoKillBomb = true;
    explicit cChaseBulletE0323(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletSparkOf(obj) { preload(); }
};

class cChaseBulletE0327 : public cChaseBulletSparkOf<cChaseBulletE0327> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0327, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_032;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne005_006_Destruct_04.prefab"};
    static constexpr bool kAutoKillBomb = false;
    explicit cChaseBulletE0327(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletSparkOf(obj) { preload(); }
};

// The spark's second look: a timed effect on the enemy at SPARK_SCALE for SPARK_TIME.
class cChaseBulletE0325 : public cChaseBulletOf<cChaseBulletE0325> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0325, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_032;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne005_006_Destruct_03.prefab"};
    float SPARK_TIME = 5.0f;
    float SPARK_SCALE = 1.0f;
    explicit cChaseBulletE0325(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;
};

// The thunder line (E0324, hurting for SPARK_TIME) and the notice line (E0326, its "bomb" removed at entry): each
// stretches from the enemy's hips to `child` (the partner's hips) through its "ThunderControl" resizers.
template <class T> class cChaseBulletThunderLineOf : public cChaseBulletRidingOf<T, mbChaseEnemy032> {
public:
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             const Obj<TavroEngine::GameObject>& child);
    void UpdateEnemy(float px, float pz) override;
    // The line's height above `y`: the local heights from the first "Hips" under `parent` up to, not including,
    // the object that bears the parent's name.
    static float HipsHeight(const Obj<TavroEngine::Transform>& parent);

protected:
    explicit cChaseBulletThunderLineOf(const Obj<TavroEngine::GameObject>& obj)
        : cChaseBulletRidingOf<T, mbChaseEnemy032>(obj) {}
};

class cChaseBulletE0324 : public cChaseBulletThunderLineOf<cChaseBulletE0324> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0324, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_032;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne005_006_ThunderLine_00.prefab"};
    static constexpr bool kNotice = false;
    explicit cChaseBulletE0324(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletThunderLineOf(obj) { preload(); }
};

class cChaseBulletE0326 : public cChaseBulletThunderLineOf<cChaseBulletE0326> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0326, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_032;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne005_006_ThunderLine_01.prefab"};
    static constexpr bool kNotice = true;
    explicit cChaseBulletE0326(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletThunderLineOf(obj) { preload(); }
};

// 033's tornado: rides its enemy at TORNADO_SCALE with no life of its own; its behaviour fades it and may take its
// "bomb" away.
class cChaseBulletE0333 : public cChaseBulletRidingOf<cChaseBulletE0333, mbChaseEnemy033> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0333, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_033;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne005_004_Tornado_00.prefab"};
    float TORNADO_SCALE = 1.0f;
    explicit cChaseBulletE0333(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletRidingOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
