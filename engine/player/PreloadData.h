#pragma once

#include <vector>

#include "engine/core/object/base/NamedObject.h"
#include "engine/core/object/base/PPtr.h"

// The assets a level needs loaded before its own objects: a level's shared-asset file keeps it at local ID 1.
class PreloadData : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(PreloadData, NamedObject, 150, false)

    PreloadData(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~PreloadData() override;

    // The list only names what to load; it keeps nothing alive.
    bool SkipInGarbageScan() const override { return true; }

    static const char* GetTypeString() { return "PreloadData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Assets, "m_Assets");
    }

    std::vector<PPtr<Object>> m_Assets;
};
