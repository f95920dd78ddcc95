#pragma once

// Particle systems that follow the scale of the objects they hang on: the prefab's start size and start speed of
// each listed system are remembered at start and written back times one factor from a source object's scale (its
// largest component, or with Eff_SeekParticleScale2 optionally its smallest), once or every frame; the effect can
// also follow the source's position or hang itself under it. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace TavroEngine {
class GameObject;
class ParticleSystem;
} // namespace TavroEngine

// One entry of Eff_SeekParticleScale2's list, a value record.
struct sSeekParticleScaleProperty {
    Obj<TavroEngine::GameObject> m_ParticleSystem;
    bool m_ParticleSizeOff = false;
    bool m_ParticleSpeedOff = false;
    static const ScriptClass& StaticClass();
};

// What the two behaviours share, held in a template over each (no script class of its own: both are script
// behaviours directly). `Self` gives its list (`Entries`, `FillEntries`), its factor rule (`FactorOf`) and whether a
// missing entry object stops the frame's scaling (`kMissingStopsAll`).
template <class Self> class SeekParticleScale : public TavroEngine::ScriptBehaviour {
public:
    bool m_StartType = false;
    System::String m_ScaleSeekName;
    bool m_ChaseObj_ScaleOn = false;
    bool m_ChaseObj_WorldScaleOn = true;
    bool m_ChaseObj_PosOn = false;
    bool m_ChaseObj_RotOn = false;
    float m_ScaleControl = 1.0f;
    // Own-system mode: only the system on this object, by this object's scale (a prefab may set it).
    bool m_myFree = false;

    float Factor() const { return m_scale; }

protected:
    struct Entry {
        Obj<TavroEngine::GameObject> object;
        bool sizeOff = false;
        bool speedOff = false;
    };
    void Start();
    void Update();

private:
    const Self& self() const { return static_cast<const Self&>(*this); }
    std::optional<TavroEngine::Vector3> SourceScale(const Obj<TavroEngine::GameObject>& o) const;
    void FindSource();
    // Writes the factor into the system of entry `i`.
    void Apply(const std::vector<Entry>& entries);

    bool m_ScaleSeekOn = false;
    // The entry the start and update loops are at.
    int32_t i = 0;
    Obj<TavroEngine::GameObject> obj;
    Obj<TavroEngine::GameObject> m_scaleObj;
    // Sized to the list at start, index-aligned with it.
    Ref<System::Array<Obj<TavroEngine::ParticleSystem>>> particles;
    Ref<System::Array<float>> m_size, m_speed;
    TavroEngine::Vector3 scale = TavroEngine::Vector3::one();
    float m_scale = 1.0f;
    float m_mySize = 0, m_mySpeed = 0;
};

class Eff_SeekParticleScale : public SeekParticleScale<Eff_SeekParticleScale> {
    TAVRO_SCRIPT_CLASS(Eff_SeekParticleScale, TavroEngine::ScriptBehaviour)
    friend class SeekParticleScale<Eff_SeekParticleScale>;
public:
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_ParticleSystem =
        MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(0);

private:
    void Start() { SeekParticleScale::Start(); }
    void Update() { SeekParticleScale::Update(); }
    std::vector<Entry> Entries() const;
    // Fills the list from the particle systems on this object and its active descendants.
    void FillEntries(const Ref<System::Array<Obj<TavroEngine::ParticleSystem>>>& systems);
    float FactorOf(const TavroEngine::Vector3& s) const;
    static constexpr bool kMissingStopsAll = false;
};

class Eff_SeekParticleScale2 : public SeekParticleScale<Eff_SeekParticleScale2> {
    TAVRO_SCRIPT_CLASS(Eff_SeekParticleScale2, TavroEngine::ScriptBehaviour)
    friend class SeekParticleScale<Eff_SeekParticleScale2>;
public:
    Ref<System::Array<sSeekParticleScaleProperty>> Property = MakeRef<System::Array<sSeekParticleScaleProperty>>(0);
    bool m_XYZminScale = false;

    static float ParticleScale(const TavroEngine::Vector3& s, bool min);

private:
    void Start() { SeekParticleScale::Start(); }
    void Update() { SeekParticleScale::Update(); }
    std::vector<Entry> Entries() const;
    void FillEntries(const Ref<System::Array<Obj<TavroEngine::ParticleSystem>>>& systems);
    float FactorOf(const TavroEngine::Vector3& s) const { return ParticleScale(s, m_XYZminScale); }
    static constexpr bool kMissingStopsAll = true;
};

extern template class SeekParticleScale<Eff_SeekParticleScale>;
extern template class SeekParticleScale<Eff_SeekParticleScale2>;
