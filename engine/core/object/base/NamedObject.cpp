#include "engine/core/object/base/NamedObject.h"

#include <cstring>

NamedObject::NamedObject(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {
    m_Name.Reset();
}

NamedObject::~NamedObject() {
    m_Name.Release();
}

void NamedObject::SetName(const char* name) {
    if (name != nullptr && std::strcmp(name, m_Name.c_str()) == 0)
        return;
    m_Name.Assign(name, GetMemoryLabel());
}
