#pragma once

// Engine-style classes stored in serialized files by the file, manager and writer tests (IDs from
// tests/support/TestClassIDs.h). Each mirrors a family of engine classes: a named asset with references, an
// owner with its parts (the game-object shape), and a part with strong children and a weak parent (the
// transform shape).

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object/base/EditorExtension.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/managers/GameManager.h"
#include "engine/serialize/SerializeFlags.h"
#include "tests/support/TestClassIDs.h"

class SFTestPart;

class SFTestAsset : public EditorExtension {
    TAVRO_DECLARE_OBJECT_CLASS(SFTestAsset, EditorExtension, TestClassIDs::kSFTestAsset, false)
    SFTestAsset(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Scale, "m_Scale");
        transfer.Transfer(m_Flag, "m_Flag");
        transfer.Align();
        transfer.Transfer(m_Table, "m_Table");
        transfer.Transfer(m_Other, "m_Other", 0x800);
        transfer.Transfer(m_More, "m_More");
    }
    const char* GetName() const override { return m_Name.c_str(); }
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override {
        ++checkCount;
        checkedAfterAwake = awakeCount > 0;
        if (s_CheckHook)
            s_CheckHook(*this);
    }
    void AfterLoadOnLoadingThread() override {
        ++afterLoadCount;
        if (s_AfterLoadHook)
            s_AfterLoadHook(*this);
    }
    static std::function<void(SFTestAsset&)> s_AfterLoadHook;
    static std::function<void(SFTestAsset&)> s_AwakeHook;
    static std::function<void(SFTestAsset&)> s_CheckHook;

    std::string m_Name;
    std::vector<int32_t> m_Values;
    float m_Scale = 1.0f;
    bool m_Flag = false;
    std::map<std::string, int32_t> m_Table;
    PPtr<Object> m_Other;
    std::vector<PPtr<Object>> m_More;

    int awakeCount = 0;
    int lastAwakeMode = -1;
    int afterLoadCount = 0;
    int checkCount = 0;
    bool checkedAfterAwake = false;
};

// The game-object shape: a name and the owned parts.
class SFTestOwner : public EditorExtension {
    TAVRO_DECLARE_OBJECT_CLASS(SFTestOwner, EditorExtension, TestClassIDs::kSFTestOwner, false)
    SFTestOwner(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        if (!transfer.IsCloningObject())
            transfer.Transfer(m_Parts, "m_Component", 0x10041);
        transfer.Transfer(m_Name, "m_Name");
    }
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    std::vector<PPtr<Object>> m_Parts;
    std::string m_Name;
    int awakeCount = 0;
};

// The transform shape: the owner and children strongly, the parent weakly.
class SFTestPart : public EditorExtension {
    TAVRO_DECLARE_OBJECT_CLASS(SFTestPart, EditorExtension, TestClassIDs::kSFTestPart, false)
    SFTestPart(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        if (!transfer.IsCloningObject())
            transfer.Transfer(m_Owner, "m_GameObject", 0x10041);
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_Y, "m_Y");
        transfer.Transfer(m_Children, "m_Children", 0x10041);
        transfer.Transfer(m_Father, "m_Father", 0x10001);
    }
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    PPtr<SFTestOwner> m_Owner;
    float m_X = 0;
    float m_Y = 0;
    std::vector<PPtr<SFTestPart>> m_Children;
    PPtr<SFTestPart> m_Father;
    int awakeCount = 0;
};

// A global manager shape (queue 0 of the awake order).
class SFTestManager : public GlobalGameManager {
    TAVRO_DECLARE_OBJECT_CLASS(SFTestManager, GlobalGameManager, TestClassIDs::kSFTestManager, false)
    SFTestManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    ~SFTestManager() override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Value, "m_Value");
    }
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    int32_t m_Value = 0;
};

// Keeps an array of its bytes in the file's "res" resource image.
class SFTestImageUser : public EditorExtension {
    TAVRO_DECLARE_OBJECT_CLASS(SFTestImageUser, EditorExtension, TestClassIDs::kSFTestImageUser, false)
    SFTestImageUser(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    std::vector<uint8_t> m_Bytes;
};

// Registers the classes and their transfer bodies (once per process).
void EnsureSerializedFileTestClasses();
// Every awake of the classes above, in order, as "<class> <instance ID> <mode>".
std::vector<std::string>& SerializedFileAwakeLog();
