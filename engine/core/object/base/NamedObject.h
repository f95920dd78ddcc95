#pragma once

#include <string>

#include "engine/core/object/base/EditorExtension.h"
#include "engine/core/object/base/InternedString.h"

// The base of every asset class: an object that carries a name and serializes it as "m_Name" ahead of the derived
// class's own fields. Components and game objects are not named objects.
class NamedObject : public EditorExtension {
    TAVRO_DECLARE_OBJECT_CLASS(NamedObject, EditorExtension, 130, true)

    NamedObject(MemLabelId label, ObjectCreationMode mode);
    ~NamedObject() override;

    // Valid until the name changes; "" when never set.
    const char* GetName() const override { return m_Name.c_str(); }
    // Setting the current name again keeps the stored string (no allocation); any other text is interned under the
    // object's memory label. A null name is reported and stored as "".
    void SetName(const char* name) override;
    const InternedString& GetNameString() const { return m_Name; }

    // Derived bodies call it first. The stored form is an engine string; the interned copy is made (or shared with
    // the common strings) only when reading.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        const int32_t kHideInEditor = 1;
        std::string name;
        if constexpr (TransferFunction::IsWriting())
            name = m_Name.c_str();
        transfer.Transfer(name, "m_Name", kHideInEditor);
        transfer.Align();
        if constexpr (TransferFunction::IsReading())
            m_Name.Assign(name.c_str(), GetMemoryLabel());
    }

private:
    InternedString m_Name;
};
