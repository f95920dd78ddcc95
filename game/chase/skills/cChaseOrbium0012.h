#pragma once

// The BARRIER skill: a barrier of the shared design (cChaseOrbiumBarrier.h) with its own state, tiers, prefabs and
// sounds; it takes the hits whose physical and normal power add up above 0. The behaviour (added by a tap or, with a
// supporter's values, at stage start; added again by the buff display to rebuild a vanished effect) raises or rebuilds
// the barrier and removes itself. Main thread only.

#include "game/chase/skills/cChaseOrbiumBarrierShared.h"

#include <array>

namespace Tovrin1::Chase {
class cChaseOrbium0012010;
}

class cChaseOrbium0012Beh : public TavroEngine::ScriptBehaviour, public cChaseOrbiumBarrierState<cChaseOrbium0012Beh> {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0012Beh, TavroEngine::ScriptBehaviour)

public:
    // The barrier object class, which holds the end sounds.
    using BarrierObject = Tovrin1::Chase::cChaseOrbium0012010;
    static constexpr const char* SE_BARRIER_HIT = "se_magic_barrier_hit";

    Obj<cMakeMap> mm;
    // A supporter's barrier: its duration (seconds, above 0 marks it) and its points.
    float m_SSDuration = 0;
    int64_t m_SSMaxHP = 0;

    void Start();
    void Update() {}
};

namespace Tovrin1::Chase {

class cChaseOrbium0012010 : public cChaseOrbiumBarrierObject {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0012010, cChaseOrbiumBarrierObject)

public:
    static constexpr std::array<const char*, DATA_NUM> PATHS = {
        "Assets/ABResources/Chase/Effect/Player/Magic/Support/Barrier/Barrier01_01.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Support/Barrier/Barrier01_02.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Support/Barrier/Barrier01_03.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Support/Barrier/Barrier01_04.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Support/Barrier/Barrier01_05.prefab"};
    static inline std::array<Obj<TavroEngine::GameObject>, DATA_NUM> m_BulletOrgs{};
    static constexpr const char* SE_BARRIER_ERASE = "se_magic_barrier_erase";
    static constexpr const char* SE_BARRIER_BREAK = "se_magic_barrier_break";

    // The tier of an orbium id (Barrier 20, Barrier_02..05 from 121), -1 outside the table.
    static int32_t TierOf(int32_t id) { return id == 20 ? 0 : id >= 121 && id <= 121 + 3 ? id - 121 + 1 : -1; }

    Obj<cChaseOrbium0012Beh> m_Beh;

    cChaseOrbium0012010() = default;
    cChaseOrbium0012010(const Obj<TavroEngine::GameObject>& obj, int32_t id,
                        std::shared_ptr<GM::cOrbiumAction> orbiumAction, const Obj<cChaseOrbium0012Beh>& beh);
    static void preload();
    static void unload();

protected:
    Obj<TavroEngine::GameObject> Template() const override {
        return m_PrefabIndex >= 0 ? m_BulletOrgs[size_t(m_PrefabIndex)] : nullptr;
    }
    BarrierRefs State() const override { return cChaseOrbium0012Beh::Refs(); }
};

} // namespace Tovrin1::Chase
