#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/base/NamedObject.h"
#include "engine/core/object/base/PPtr.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TestClassIDs.h"

class WebStream;
class AssetBundle;

// An asset with one reference and a number, the shape bundles carry (its class ID from
// tests/support/TestClassIDs.h).
class BTAsset : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(BTAsset, NamedObject, TestClassIDs::kBTAsset, false)
    BTAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~BTAsset() override;

    static const char* GetTypeString() { return "BTAsset"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Ref, "m_Ref");
        transfer.Transfer(m_Value, "m_Value");
    }
    PPtr<Object> m_Ref;
    int32_t m_Value = 0;
    static int s_Destroyed;
};

// A second class, for lookups by type.
class BTOtherAsset : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(BTOtherAsset, NamedObject, TestClassIDs::kBTOtherAsset, false)
    BTOtherAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~BTOtherAsset() override;
    static const char* GetTypeString() { return "BTOtherAsset"; }
};

BTAsset* MakeBTAsset(const char* name, int32_t value, Object* ref = nullptr);

// A data folder, a fresh persistent manager, the download cache under the folder, and nothing left afterwards.
class BundleFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A bundle "CAB-<name>" holding "Hero" (which refers to "dep"), "icon" twice (a BTAsset and a BTOtherAsset)
    // with "Hero" as the main asset; the originals are destroyed, so everything is read back from the stream.
    std::vector<uint8_t> BuildSampleBundle(const std::string& name, bool compressed = true,
                                           uint32_t runtimeCompatibility = 1);
    // A stream fed the bytes in pieces and waited for.
    WebStream* LoadStream(const std::vector<uint8_t>& bytes, const char* cacheURL = nullptr, int32_t version = 0,
                          uint32_t crc = 0, size_t piece = 7000);
    // Runs the preload manager's steps until the operation is done (bounded).
    static void PumpPreloading(const class AsyncOperation& operation);

    TempDirectory m_Folder;
};

// Objects of the test classes alive now.
int CountBTObjects();
