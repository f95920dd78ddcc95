/*
 * Keeps an object's name interned under the object's memory label, and passes it through
 * serialization as a temporary plain string.
 */
#include "engine/core/object/NamedObject.h"

#include <cstring>
#include <string>

#include "engine/core/object/ObjectTransfer.h"

NamedObject::NamedObject(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {
    m_Name.Reset();
}

NamedObject::~NamedObject() {
    m_Name.Release();
}

void NamedObject::SetName(const char* name) {
    // strcmp must not be given null, so a null name skips the comparison and goes straight to
    // Assign.
    if (name != nullptr && std::strcmp(name, m_Name.c_str()) == 0)
        return;
    m_Name.Assign(name, GetMemoryLabel());
}

template <class TransferFunction> void NamedObject::Transfer(TransferFunction& transfer) {
    // Base fields go first; this order is the stream's layout, shared by reading and writing.
    Super::Transfer(transfer);
    // The stored form is an engine string; the interned copy is made (or shared) only when reading.
    std::string name;
    if constexpr (TransferFunction::IsWriting())
        name = m_Name.c_str();
    transfer.Transfer(name, "m_Name", kHideInEditorMask);
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        m_Name.Assign(name.c_str(), GetMemoryLabel());
}

// The template body is visible only here, so its four transfer kinds are instantiated here.
TAVRO_IMPLEMENT_VIRTUAL_TRANSFER(NamedObject)
