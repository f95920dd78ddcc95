#pragma once

// The stage's tuning values: cChaseStageParams is the component the stage-file reader adds to the stage object,
// filled from the stage-parameter file (one cChaseStageParam per key the file names). GetValue answers the first
// record of a kind among the first m_Size records, 0 when none; the stage manager's GetStageParam reads it.
// Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/stage/eStageParamKind.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

#include <cstdint>
#include <vector>

class cChaseStageParamsBinary;

class cChaseStageParam : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseStageParam, System::Object)
public:
    eStageParamKind m_Kind = eStageParamKind::NONE;
    float m_Value = 0;

    // Older kind names mapped to the kinds that replaced them; every other kind maps to itself.
    static eStageParamKind GetParamKind(eStageParamKind kind);
};

class cChaseStageParams : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseStageParams, TavroEngine::ScriptBehaviour)
public:
    int32_t m_Size = 0;
    Ref<System::Array<Ref<cChaseStageParam>>> m_Data;

    float GetValue(eStageParamKind kind) const;
    // Every value of the kind among the first m_Size records, in record order (an attack's per-level list).
    void GetValues(eStageParamKind kind, std::vector<float>& values) const;
    // Overwrites the first record of the kind; adds none.
    void SetValue(eStageParamKind kind, float value);
    // Builds the records from a parameter file: a key that is no kind name is skipped with the warning
    // "illegal key:" + key, a known one is mapped by GetParamKind.
    // m_Size is the number of records kept (never more than the records there are).
    void import(const Ref<cChaseStageParamsBinary>& data);
};
