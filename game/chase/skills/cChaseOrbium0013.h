#pragma once

// The MBARRIER skill: a barrier of the shared design (cChaseOrbiumBarrier.h) with its own state, tiers, prefabs and
// sounds; it takes the hits whose physical and normal power add up to 0 or less. The behaviour (added by a tap or, with
// a supporter's values, at stage start; added again by the buff display to rebuild a vanished effect) raises or
// rebuilds the barrier and removes itself. Main thread only.

#include "game/chase/skills/cChaseOrbiumBarrierShared.h"

#include <array>

namespace Tovrin1::Chase {
class cChaseOrbium0013010;
}

class cChaseOrbium0013Beh : public TavroEngine::ScriptBehaviour, public cChaseOrbiumBarrierState<cChaseOrbium0013Beh> {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0013Beh, TavroEngine::ScriptBehaviour)

public:
    // The barrier object class, which holds the end sounds.
    using BarrierObject = Tovrin1::Chase::cChaseOrbium0013010;
    static constexpr const char* SE_BARRIER_HIT = "se_magic_mbarrier_hit";

    Obj<cMakeMap> mm;
    // A supporter's barrier: its duration (seconds, above 0 marks it) and its points.
    float m_SSDuration = 0;
    int64_t m_SSMaxHP = 0;

    void Start();
    void Update() {}
};

namespace Tovrin1::Chase {

class cChaseOrbium0013010 : public cChaseOrbiumBarrierObject {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0013010, cChaseOrbiumBarrierObject)

public:
    static constexpr std::array<const char*, DATA_NUM> PATHS = {
        "Assets/ABResources/Chase/Effect/Player/Magic/Support/MBarrier/MBarrier01_01.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Support/MBarrier/MBarrier01_02.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Support/MBarrier/MBarrier01_03.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Support/MBarrier/MBarrier01_04.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Support/MBarrier/MBarrier01_05.prefab"};
    static inline std::array<Obj<TavroEngine::GameObject>, DATA_NUM> m_BulletOrgs{};
    static constexpr const char* SE_BARRIER_ERASE = "se_magic_mbarrier_erase";
    static constexpr const char* SE_BARRIER_BREAK = "se_magic_mbarrier_break";

    // The tier of an orbium id (MBarrier 116, MBarrier_02..05 from 117), -1 outside the table.
    static int32_t TierOf(int32_t id) { return id == 116 ? 0 : id >= 117 && id <= 117 + 3 ? id - 117 + 1 : -1; }

    Obj<cChaseOrbium0013Beh> m_Beh;

    cChaseOrbium0013010() = default;
    cChaseOrbium0013010(const Obj<TavroEngine::GameObject>& obj, int32_t id,
                        std::shared_ptr<GM::cOrbiumAction> orbiumAction, const Obj<cChaseOrbium0013Beh>& beh);
    static void preload();
    static void unload();

protected:
    Obj<TavroEngine::GameObject> Template() const override {
        return m_PrefabIndex >= 0 ? m_BulletOrgs[size_t(m_PrefabIndex)] : nullptr;
    }
    BarrierRefs State() const override { return cChaseOrbium0013Beh::Refs(); }
};

} // namespace Tovrin1::Chase
