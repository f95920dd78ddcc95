/*
 * Tells the class registry which fields the stage-file records have, and makes independent copies
 * of boss phases. ChaseStageFile builds and reads its object graphs through these field lists, so
 * the lists decide what a file carries, and a field left out of one is neither written nor read.
 * The registrations stand alone; the copying helper serves the copy constructor of
 * cChaseBossEntry.
 */
#include "game/chase/stage/ChaseStageRecords.h"

#include "game/chase/stage/ChaseStageFile.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace {

// Builds a new array and new rows, so a change to a copied action cannot reach the source table. A
// null table gives null, and an empty one gives a new empty array.
Ref<System::Array<Ref<cChaseBossOne>>> CopyTable(const Ref<System::Array<Ref<cChaseBossOne>>>& table) {
    if (table == nullptr)
        return nullptr;
    auto copy = MakeRef<System::Array<Ref<cChaseBossOne>>>(table->Length());
    for (int32_t i = 0; i < table->Length(); ++i) {
        // A null row is skipped and leaves a null slot in the copy, so the rows after it keep
        // their indexes.
        if (const Ref<cChaseBossOne>& one = (*table)[i]; one != nullptr) {
            auto row = MakeRef<cChaseBossOne>();
            row->kind = one->kind;
            row->rate = one->rate;
            (*copy)[i] = row;
        }
    }
    return copy;
}

} // namespace

// Reads through val without a test, so val must not be null. The numbers are copied directly; the
// two tables go through CopyTable, since copying their references would share the rows.
cChaseBossEntry::cChaseBossEntry(const Ref<cChaseBossEntry>& val)
    : hpRate(val->hpRate), escape(val->escape), farInterval(val->farInterval), farDuration(val->farDuration),
      farTable(CopyTable(val->farTable)), nearInterval(val->nearInterval), nearDuration(val->nearDuration),
      nearTable(CopyTable(val->nearTable)) {}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseMissionBinary, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cChaseMissionBinary::m_StageNames>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseStageBinary, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cChaseStageBinary::m_StageParam, &cChaseStageBinary::m_EntryNames, &cChaseStageBinary::m_MapNames,
                 &cChaseStageBinary::m_SetNames, &cChaseStageBinary::m_BossaiNames>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEntry, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cChaseEntry::m_ItemKind, &cChaseEntry::m_X, &cChaseEntry::m_Z, &cChaseEntry::m_Delay,
                 &cChaseEntry::m_Target>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseMapEntryBinary, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cChaseMapEntryBinary::m_Data>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBossOne, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cChaseBossOne::kind, &cChaseBossOne::rate>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBossEntry, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    // The static _data is absent from this list: it holds the running stage's phases and is no
    // part of a file.
    klass.Fields<&cChaseBossEntry::hpRate, &cChaseBossEntry::escape, &cChaseBossEntry::farInterval,
                 &cChaseBossEntry::farDuration, &cChaseBossEntry::farTable, &cChaseBossEntry::nearInterval,
                 &cChaseBossEntry::nearDuration, &cChaseBossEntry::nearTable>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBossEntryBinary, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cChaseBossEntryBinary::m_Data>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseMapCourseBinary, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cChaseMapCourseBinary::m_PartsIdx>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseStageParamBinary, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cChaseStageParamBinary::m_Kind, &cChaseStageParamBinary::m_Value>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseStageParamsBinary, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    // m_Size is carried as a plain number beside the array; nothing here ties it to the length of
    // m_Data.
    klass.Fields<&cChaseStageParamsBinary::m_Size, &cChaseStageParamsBinary::m_Data>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseRenderSettingsBinary, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cChaseRenderSettingsBinary::ambientLight, &cChaseRenderSettingsBinary::fog,
                 &cChaseRenderSettingsBinary::fogMode, &cChaseRenderSettingsBinary::fogColor,
                 &cChaseRenderSettingsBinary::fogDensity, &cChaseRenderSettingsBinary::fogStartDistance,
                 &cChaseRenderSettingsBinary::fogEndDistance>();
}
