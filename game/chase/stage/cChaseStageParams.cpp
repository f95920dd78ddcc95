/*
 * Builds a stage's list of tuning values and answers look-ups in it by kind. The list is made in
 * two passes: the rows of the parameter file first, then the raid values of the current mission
 * laid over them. Both passes turn key text into a kind and send it through GetParamKind, so the
 * records they make carry current kinds. Look-ups are plain scans in record order, which is why
 * the order and the repeats of the file's rows matter.
 */
#include "game/chase/stage/cChaseStageParams.h"

#include "game/chase/stage/ChaseStageRecords.h"
#include "game/data/model/ReplyValue.h"
#include "game/data/util/Logger.h"
#include "game/model/cMissionData.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <vector>

// The mapping is applied when records are built, not when they are read: after an import,
// GetValue(ENEMY_02_ATTACK1) finds nothing, because the row was stored as ENEMY_007_ATTACK1.
// Callers ask for the new kind.
eStageParamKind cChaseStageParam::GetParamKind(eStageParamKind kind) {
    switch (kind) {
    case eStageParamKind::ENEMY_02_ATTACK1: return eStageParamKind::ENEMY_007_ATTACK1;
    case eStageParamKind::ENEMY_03_ATTACK1: return eStageParamKind::ENEMY_004_ATTACK1;
    case eStageParamKind::ENEMY_03_ATTACK2: return eStageParamKind::ENEMY_004_ATTACK2;
    case eStageParamKind::KILL_ENEMY_02_ENERGY: return eStageParamKind::ENEMY_007_ENERGY;
    case eStageParamKind::KILL_ENEMY_03_ENERGY: return eStageParamKind::ENEMY_004_ENERGY;
    case eStageParamKind::KILL_ENEMY_02_PARTICLE: return eStageParamKind::ENEMY_007_PARTICLE;
    case eStageParamKind::KILL_ENEMY_03_PARTICLE: return eStageParamKind::ENEMY_004_PARTICLE;
    default: return kind;
    }
}

float cChaseStageParams::GetValue(eStageParamKind kind) const {
    if (m_Data == nullptr)
        return 0;
    // m_Size may claim more records than there are: only the ones that exist are looked at.
    const int32_t count = std::min(m_Size, m_Data->Length());
    for (int32_t i = 0; i < count; ++i)
        if (const Ref<cChaseStageParam>& record = (*m_Data)[i]; record != nullptr && record->m_Kind == kind)
            return record->m_Value;
    return 0;
}

void cChaseStageParams::GetValues(eStageParamKind kind, std::vector<float>& values) const {
    // Cleared before the data check, so a component without records hands back an empty list and
    // not the caller's old values.
    values.clear();
    if (m_Data == nullptr)
        return;
    const int32_t count = std::min(m_Size, m_Data->Length());
    for (int32_t i = 0; i < count; ++i)
        if (const Ref<cChaseStageParam>& record = (*m_Data)[i]; record != nullptr && record->m_Kind == kind)
            values.push_back(record->m_Value);
}

// Changes the same record GetValue would answer with; later records of the kind, which GetValues
// also lists, keep their values.
void cChaseStageParams::SetValue(eStageParamKind kind, float value) {
    if (m_Data == nullptr)
        return;
    const int32_t count = std::min(m_Size, m_Data->Length());
    for (int32_t i = 0; i < count; ++i) {
        if (const Ref<cChaseStageParam>& record = (*m_Data)[i]; record != nullptr && record->m_Kind == kind) {
            record->m_Value = value;
            return;
        }
    }
}

// Replaces the whole table on each call. With null data the file pass is skipped, and the table
// ends up holding the raid values alone, or nothing.
void cChaseStageParams::import(const Ref<cChaseStageParamsBinary>& data) {
    std::vector<Ref<cChaseStageParam>> records;
    if (data != nullptr && data->m_Data != nullptr) {
        for (const Ref<cChaseStageParamBinary>& row : *data->m_Data) {
            if (row == nullptr)
                continue;
            const std::string key = row->m_Kind.ToUTF8();
            const std::optional<eStageParamKind> kind = ParseStageParamKind(key);
            if (!kind) {
                Logger::warning("illegal key:" + key);
                continue;
            }
            auto record = MakeRef<cChaseStageParam>();
            record->m_Kind = cChaseStageParam::GetParamKind(*kind);
            record->m_Value = row->m_Value;
            // Repeated kinds are kept as separate records here: three rows of one attack give
            // GetValues a list of three values, while GetValue sees the first.
            records.push_back(record);
        }
    }
    // A raid's server-side tuning (the start reply's boss, then enemy parameters) overrides the file: a key naming a
    // kind the table has replaces its value, a kind it lacks is added; keys are kind names or kind numbers.
    if (const std::shared_ptr<Tovrin1::GM::cMissionData>& mission = Tovrin1::GM::cMissionData::instance()) {
        // The enemy map comes second, so its value wins where both maps name the same kind.
        for (const std::shared_ptr<ReplyMap>& raid : {mission->raidBossParameters, mission->raidEnemyParameters}) {
            if (raid == nullptr)
                continue;
            for (const auto& [key, value] : raid->Entries()) {
                std::optional<eStageParamKind> kind = ParseStageParamKind(key);
                // The digit and length tests run before stoi, so it gets one to four digits and
                // can neither throw nor overflow. A key "12" gives kind 12 as long as that is
                // below PARAM_END.
                if (!kind && !key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                    key.size() <= 4 && std::stoi(key) < int32_t(eStageParamKind::PARAM_END))
                    kind = eStageParamKind(std::stoi(key));
                const double* real = value.AsReal();
                const int64_t* integer = value.AsInt();
                if (!kind || (real == nullptr && integer == nullptr)) {
                    Logger::warning("illegal key:" + key + " (raid parameters)");
                    continue;
                }
                const eStageParamKind mapped = cChaseStageParam::GetParamKind(*kind);
                const float v = real != nullptr ? float(*real) : float(*integer);
                // Only the first record of the kind is replaced, so a per-level list of 10, 20, 30
                // overridden with 50 reads 50, 20, 30.
                auto same = std::find_if(records.begin(), records.end(),
                                         [&](const Ref<cChaseStageParam>& r) { return r->m_Kind == mapped; });
                if (same != records.end()) {
                    (*same)->m_Value = v;
                } else {
                    auto record = MakeRef<cChaseStageParam>();
                    record->m_Kind = mapped;
                    record->m_Value = v;
                    records.push_back(record);
                }
            }
        }
    }
    // Array and size are set together from the same list, so the count bound in the look-ups
    // covers exactly these records.
    m_Data = MakeRef<System::Array<Ref<cChaseStageParam>>>(records.begin(), records.end());
    m_Size = int32_t(records.size());
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseStageParam, "", "Tovrin1.dll") {
    klass.Fields<&cChaseStageParam::m_Kind, &cChaseStageParam::m_Value>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseStageParams, "", "Tovrin1.dll") {
    // The records are built at run time from the stage file; they are not stored with the component.
    klass.Field<&cChaseStageParams::m_Size>().Field<&cChaseStageParams::m_Data>(kFieldPublic | kFieldNotSerialized);
}
