#pragma once

#include "engine/core/object/EditorExtension.h"
#include "engine/core/object/InternedString.h"

// The base of every asset class: an object that carries a name and serializes it as "m_Name" ahead of the derived
// class's own fields. Components and game objects are not named objects.
class NamedObject : public EditorExtension {
    TAVRO_DECLARE_OBJECT_CLASS(NamedObject, EditorExtension, 130, true)
    TAVRO_DECLARE_VIRTUAL_TRANSFER

    NamedObject(MemLabelId label, ObjectCreationMode mode);
    ~NamedObject() override;

    // Valid until the name changes; "" when never set.
    const char* GetName() const override { return m_Name.c_str(); }
    // Setting the current name again keeps the stored string (no allocation); any other text is interned under the
    // object's memory label. A null name is reported and stored as "".
    void SetName(const char* name) override;
    const InternedString& GetNameString() const { return m_Name; }

private:
    InternedString m_Name;
};
