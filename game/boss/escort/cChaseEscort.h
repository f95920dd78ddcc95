#pragma once

// The escort vehicles: on a convoy stage the vehicle the player guards sits in the boss's slot. Each kind is a
// chase object (this file) and a boss behaviour on its prefab (mbChaseEscort.h). The object loads and spawns the
// vehicle, wires its parts, 2D body and gauge, and each frame copies the vehicle's position from its behaviour;
// the behaviour's boss machinery moves it, and its hits, damage and death are the behaviour's (the hit points are
// the stage's enemy side, cBattleParam::enemy, as a boss's are). Kind 001 shows smoke in three levels as its hit
// points fall; kind 002 turns its wheels. The stage makes them through cChaseEnemy::CreateBoss by class name
// (ESCORT001 and its variants 01 to 03, ESCORT002). Main thread only; the templates are class-wide statics.

#include "game/chase/enemy/cChaseEnemy.h"

#include <array>

class cBossBehaviour;
class mbChaseEscort001;
class mbChaseEscort002;

namespace TavroEngine {
class MeshRenderer;
}

namespace Tovrin1::Chase {

// The steps both kinds share (no script record of its own: each kind declares cChaseEnemy as its parent).
class cChaseEscortBase : public cChaseEnemy {
public:
    using cChaseEnemy::cChaseEnemy;

protected:
    // Once the vehicle is made and its behaviour found: the player id of its riders, the rigid bodies' settings,
    // the collision and model layers.
    void WireVehicle();
    // The last steps: the control object, the boss behaviour's start lane, the 2D body (no target mark), its mass.
    void FinishEntry(const Obj<cBossBehaviour>& behaviour, float length, float mass);
    void MirrorBehaviour(const Obj<cBossBehaviour>& behaviour);
    // A prefab without the escort's behaviour makes no escort: nothing would move, hurt or end it.
    Obj<TavroEngine::GameObject> Refuse(const char* what);
};

class cChaseEscort001 : public cChaseEscortBase {
    TAVRO_SCRIPT_CLASS(cChaseEscort001, cChaseEnemy)

public:
    static constexpr float BOSS_MASS = 2.0f;
    // Smoke level by hit-point ratio: -1 (none) from 0.7 up, then 1, 2 and 3 below 0.7, 0.4 and 0.1.
    static int32_t SmokeLevel(float ratio);
    // The vehicle prefab of a variant (0: "vehicle001.prefab", n: "vehicle001_0n.prefab").
    static std::string VehiclePath(int32_t idx);

    static inline bool m_Loaded = false;
    // The vehicle of the variant loaded first, shared by every kind-001 escort until unload: a stage lays one
    // variant, and the next stage loads its own afresh.
    static inline Obj<TavroEngine::GameObject> m_Enemy01Org;
    static inline std::array<Obj<TavroEngine::GameObject>, 3> m_CrashOrg;
    static void preload(int32_t idx);
    static void unload();

    cChaseEscort001() = default;
    cChaseEscort001(const Obj<TavroEngine::GameObject>& obj, int32_t idx);

    Obj<TavroEngine::GameObject> EntryEnemy(const Obj<TavroEngine::Transform>& parent, eItemKind kind, int32_t posX,
                                            bool group, int32_t delay, int32_t target, int32_t slot) override;
    using cChaseEnemy::EntryEnemy;
    void UpdateEnemy(float px, float pz) override;
    void UpdateA(float, float) {}
    void UpdateSmoke();

    int32_t get_Variant() const { return m_Variant; }
    int32_t get_LastSmokeLevel() const { return m_LastSmokeLevel; }
    Obj<TavroEngine::GameObject> get_SmokeObj() const { return m_SmokeObj; }
    Obj<TavroEngine::GameObject> get_EscortGauge() const { return m_LockOnObj; }

    Obj<cBossBehaviour> m_Behaviour;
    Obj<mbChaseEscort001> m_Beh;
    // The escort's gauge; the base's lock-on object of the same name is another one, which this class leaves unset.
    Obj<TavroEngine::GameObject> m_LockOnObj;
    int64_t m_LastHP = 1000;
    int32_t m_LastSmokeLevel = 0;
    Obj<TavroEngine::GameObject> m_SmokeObj;

private:
    int32_t m_Variant = 0;
};

class cChaseEscort002 : public cChaseEscortBase {
    TAVRO_SCRIPT_CLASS(cChaseEscort002, cChaseEnemy)

public:
    static constexpr float BOSS_MASS = 2.0f;
    // One third of a radian in degrees, a turn of the wheels per update whatever the frame time.
    static constexpr float TIRE_STEP = 19.098587f;
    // The next wheel angle: one step on, 360 taken off from 360 up.
    static float NextTireAngle(float angle);

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_Enemy01Org;
    static inline Obj<TavroEngine::GameObject> m_Eff_Enemy_TailLamp_00Org;
    static void preload();

    cChaseEscort002() = default;
    explicit cChaseEscort002(const Obj<TavroEngine::GameObject>& obj);

    Obj<TavroEngine::GameObject> EntryEnemy(const Obj<TavroEngine::Transform>& parent, eItemKind kind, int32_t posX,
                                            bool group, int32_t delay, int32_t target, int32_t slot) override;
    using cChaseEnemy::EntryEnemy;
    void UpdateEnemy(float px, float pz) override;
    void UpdateA(float, float) {}

    Obj<TavroEngine::MeshRenderer> m_ChaseBossShadow;
    Obj<TavroEngine::GameObject> m_body;
    Obj<TavroEngine::GameObject> m_FrontTireObj;
    Obj<TavroEngine::GameObject> m_RearTireObj;
    Obj<cBossBehaviour> m_Behaviour;
    Obj<mbChaseEscort002> m_Beh;
    float m_TireAngle = 0;
};

} // namespace Tovrin1::Chase
