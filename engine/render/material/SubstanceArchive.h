#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object/base/NamedObject.h"

// The package of a procedural material: the graph assembly in the kit's package form, pushed into the kit's linker
// unchanged by PackSubstances. It also keeps linked binaries for cloned materials, by prototype name, so that a
// clone packed alone is not linked again. Main thread, or the processing system's worker while it packs.
//
// Stored form: the name, then the assembly bytes ("m_PackageData"). Kept linked data is a run-time cache and is not
// stored; reading other bytes retires it (links of the old graph are not reused, but stay valid for the materials
// whose kit data still points into them until the package goes away).
class SubstanceArchive : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(SubstanceArchive, NamedObject, 184, false)
public:
    SubstanceArchive(MemLabelId label, ObjectCreationMode mode);
    ~SubstanceArchive() override;

    static SubstanceArchive* CreateFromCode(const std::string& assembly);

    const uint8_t* GetBytes() const { return m_Bytes.data(); }
    uint32_t GetByteCount() const { return uint32_t(m_Bytes.size()); }
    void SetBytes(const std::string& assembly) { m_Bytes.assign(assembly.begin(), assembly.end()); }

    bool HasLinkedData(const std::string& prototype) const { return m_LinkedData.count(prototype) != 0; }
    uint8_t* GetLinkedData(const std::string& prototype) const;
    // A private copy of `count` bytes under the name; false (with a warning) when the name has data already or the
    // copy cannot be made.
    bool StoreLinkedData(const std::string& prototype, const uint8_t* data, uint32_t count);

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Per-call state of PackSubstances.
    bool m_PackStepPushed = false;
    std::set<std::string> m_PackStepPrototypes;

private:
    void RetireLinkedData();

    std::vector<uint8_t> m_Bytes;
    std::map<std::string, uint8_t*> m_LinkedData;
    std::vector<uint8_t*> m_RetiredLinkedData;
};
