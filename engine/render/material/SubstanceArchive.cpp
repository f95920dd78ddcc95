#include "engine/render/material/SubstanceArchive.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/core/threads/Mutex.h"
#include "engine/render/material/ProceduralMaterial.h"

SubstanceArchive::SubstanceArchive(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

SubstanceArchive::~SubstanceArchive() {
    // Materials that resolved this package must not reach it afterwards. The materials are listed before the lock
    // is taken (the loading thread can hold the registry while it queues materials under the input-value lock);
    // the lock keeps the worker from linking with the package meanwhile.
    std::vector<Object*> materials;
    Object::FindObjectsOfType(ProceduralMaterial::kClassID, &materials, false);
    if (!materials.empty()) {
        Mutex::AutoLock lock(GetSubstanceInputLock());
        for (Object* material : materials)
            static_cast<ProceduralMaterial*>(material)->ForgetPackage(this);
    }
    RetireLinkedData();
    for (uint8_t* data : m_RetiredLinkedData)
        std::free(data);
}

void SubstanceArchive::RetireLinkedData() {
    for (auto& entry : m_LinkedData)
        m_RetiredLinkedData.push_back(entry.second);
    m_LinkedData.clear();
}

SubstanceArchive* SubstanceArchive::CreateFromCode(const std::string& assembly) {
    auto* archive = static_cast<SubstanceArchive*>(
        Object::Produce(kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    if (archive == nullptr)
        return nullptr;
    archive->Reset();
    archive->SetBytes(assembly);
    archive->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return archive;
}

uint8_t* SubstanceArchive::GetLinkedData(const std::string& prototype) const {
    auto it = m_LinkedData.find(prototype);
    return it == m_LinkedData.end() ? nullptr : it->second;
}

bool SubstanceArchive::StoreLinkedData(const std::string& prototype, const uint8_t* data, uint32_t count) {
    if (HasLinkedData(prototype)) {
        // Like the linker's messages, these name no source file or line.
        DebugStringToFile("Trying to save linked substance data to a package that already has it", 0, "", 0, kWarning);
        return false;
    }
    // Aligned like the kit's own buffers; a zero count still gets a block so that the name is recorded.
    const size_t size = std::max<size_t>(32, (size_t(count) + 31) & ~size_t(31));
    auto* copy = static_cast<uint8_t*>(std::aligned_alloc(32, size));
    if (copy == nullptr || data == nullptr) {
        std::free(copy);
        DebugStringToFile("Could not allocate memory for a Substance package linked data", 0, "", 0, kWarning);
        return false;
    }
    std::memcpy(copy, data, count);
    m_LinkedData[prototype] = copy;
    return true;
}
