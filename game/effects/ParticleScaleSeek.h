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

// One entry of Eff_SeekParticleScale2's list.
class sSeekParticleScaleProperty : public System::Object {
    TAVRO_SCRIPT_CLASS(sSeekParticleScaleProperty, System::Object)
public:
    Obj<TavroEngine::GameObject> m_ParticleSystem;
    bool m_ParticleSizeOff = false;
    bool m_ParticleSpeedOff = false;
};

// What the two classes share; each gives its list and its factor rule.
class SeekParticleScaleBase : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(SeekParticleScaleBase, TavroEngine::ScriptBehaviour)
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
    virtual std::vector<Entry> Entries() const = 0;
    // Fills the list from the particle systems on this object and its active descendants.
    virtual void FillEntries(const Ref<System::Array<Obj<TavroEngine::ParticleSystem>>>& systems) = 0;
    virtual float FactorOf(const TavroEngine::Vector3& s) const = 0;
    // Whether a missing entry object stops the frame's scaling.
    virtual bool MissingStopsAll() const = 0;

    void Start();
    void Update();

private:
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

class Eff_SeekParticleScale : public SeekParticleScaleBase {
    TAVRO_SCRIPT_CLASS(Eff_SeekParticleScale, SeekParticleScaleBase)
public:
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_ParticleSystem =
        MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(0);

private:
    void Start() { SeekParticleScaleBase::Start(); }
    void Update() { SeekParticleScaleBase::Update(); }
    std::vector<Entry> Entries() const override;
    void FillEntries(const Ref<System::Array<Obj<TavroEngine::ParticleSystem>>>& systems) override;
    float FactorOf(const TavroEngine::Vector3& s) const override;
    bool MissingStopsAll() const override { return false; }
};

class Eff_SeekParticleScale2 : public SeekParticleScaleBase {
    TAVRO_SCRIPT_CLASS(Eff_SeekParticleScale2, SeekParticleScaleBase)
public:
    Ref<System::Array<Ref<sSeekParticleScaleProperty>>> Property =
        MakeRef<System::Array<Ref<sSeekParticleScaleProperty>>>(0);
    bool m_XYZminScale = false;

    static float ParticleScale(const TavroEngine::Vector3& s, bool min);

private:
    void Start() { SeekParticleScaleBase::Start(); }
    void Update() { SeekParticleScaleBase::Update(); }
    std::vector<Entry> Entries() const override;
    void FillEntries(const Ref<System::Array<Obj<TavroEngine::ParticleSystem>>>& systems) override;
    float FactorOf(const TavroEngine::Vector3& s) const override { return ParticleScale(s, m_XYZminScale); }
    bool MissingStopsAll() const override { return true; }
};
