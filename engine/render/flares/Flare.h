#pragma once

#include <cstdint>

#include "engine/core/object/base/NamedObject.h"
#include "engine/render/flares/FlareManager.h"

// The flare asset (class 121) that lens-flare components and lights name through "PPtr<Flare>": a texture holding
// every image of the flare, its layout, whether scene fog fades it, and the chain of elements drawn along the flare
// axis. The drawing reads it through GetData (FlareManager.h), which also caches the texture's half-texel size.
class Flare : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(Flare, NamedObject, 121, false)

    Flare(MemLabelId label, ObjectCreationMode mode);
    ~Flare() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    FlareData& GetData() { return m_Data; }
    const FlareData& GetData() const { return m_Data; }

    static const char* GetTypeString() { return "Flare"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    FlareData m_Data;
};

void RegisterFlareAssetClass();
void RegisterFlareAssetTransfer();
