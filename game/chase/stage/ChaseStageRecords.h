#pragma once

// The record classes of the stage files: the roots and rows of the six stage tables (mission, stage, entry,
// boss behaviour, course, stage parameters) and the render-settings record. Each file under
// "Assets/ABResources/Chase/MapParts/Road/<kind>/" is one object graph of the runtime's binary format whose root is
// one of these classes; class and member names in the stream are the names below, members in this order. They are
// plain data: ChaseStageFile reads and writes them through their registry records (fields in declaration order),
// so a member added here is carried by the files without further code. Enumerations travel as objects of the
// enum's type with the one member "value__" (Int32). Main thread only.

#include "game/chase/stage/eMAPID.h"
#include "game/chase/stage/eStageParamKind.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/String.h"

#include <cstdint>

// Element i names stage i + 1 of the mission.
class cChaseMissionBinary : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseMissionBinary, System::Object)
public:
    Ref<System::Array<System::String>> m_StageNames;
};

// Names of a stage's tables; only element 0 of each array is used, and no reader reads m_SetNames.
class cChaseStageBinary : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseStageBinary, System::Object)
public:
    System::String m_StageParam;
    Ref<System::Array<System::String>> m_EntryNames;
    Ref<System::Array<System::String>> m_MapNames;
    Ref<System::Array<System::String>> m_SetNames;
    Ref<System::Array<System::String>> m_BossaiNames;
};

// One spawn entry: an item-kind name, lane position, course position, delay and target.
class cChaseEntry : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseEntry, System::Object)
public:
    System::String m_ItemKind;
    int32_t m_X = 0;
    int32_t m_Z = 0;
    int32_t m_Delay = 0;
    int32_t m_Target = 0;
};

class cChaseMapEntryBinary : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseMapEntryBinary, System::Object)
public:
    Ref<System::Array<Ref<cChaseEntry>>> m_Data;
};

// One weighted boss action.
class cChaseBossOne : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseBossOne, System::Object)
public:
    eStageParamKind kind = eStageParamKind::NONE;
    int32_t rate = 0;
};

// One boss-behaviour phase: the action choice while far from and near to the player. `_data` holds the running
// stage's phases (read by the boss scheduler).
class cChaseBossEntry : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseBossEntry, System::Object)
public:
    float hpRate = 0;
    bool escape = false;
    float farInterval = 0;
    float farDuration = 0;
    Ref<System::Array<Ref<cChaseBossOne>>> farTable;
    float nearInterval = 0;
    float nearDuration = 0;
    Ref<System::Array<Ref<cChaseBossOne>>> nearTable;

    static inline Ref<System::Array<Ref<cChaseBossEntry>>> _data;

    cChaseBossEntry() = default;
    // A copy that shares nothing with `val`: the action tables and their rows are copied too (null stays null).
    explicit cChaseBossEntry(const Ref<cChaseBossEntry>& val);
};

class cChaseBossEntryBinary : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseBossEntryBinary, System::Object)
public:
    Ref<System::Array<Ref<cChaseBossEntry>>> m_Data;
};

// Road-part kinds in course order. A value outside the 26 kinds is kept as read: the course building replaces it.
class cChaseMapCourseBinary : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseMapCourseBinary, System::Object)
public:
    Ref<System::Array<eMAPID>> m_PartsIdx;
};

// One stage parameter by kind name.
class cChaseStageParamBinary : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseStageParamBinary, System::Object)
public:
    System::String m_Kind;
    float m_Value = 0;
};

class cChaseStageParamsBinary : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseStageParamsBinary, System::Object)
public:
    int32_t m_Size = 0;
    Ref<System::Array<Ref<cChaseStageParamBinary>>> m_Data;
};

// Declared for the files; the stage reads none. The fog mode is the engine's value (1 linear, 2 exponential,
// 3 exponential squared), kept as its integer.
class cChaseRenderSettingsBinary : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseRenderSettingsBinary, System::Object)
public:
    int32_t ambientLight = 0;
    bool fog = false;
    int32_t fogMode = 0;
    int32_t fogColor = 0;
    float fogDensity = 0;
    float fogStartDistance = 0;
    float fogEndDistance = 0;
};
