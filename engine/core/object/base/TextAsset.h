#pragma once

#include <string>

#include "engine/core/object/base/NamedObject.h"

// A block of text or raw bytes from the project, with the path it was imported from. The script class record and
// the shader derive from it and reuse its fields, its stored form and its text operations.
class TextAsset : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(TextAsset, NamedObject, 49, false)

    TextAsset(MemLabelId label, ObjectCreationMode mode);
    ~TextAsset() override;

    // Nothing to prepare; derived classes call it first in their own.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // The content becomes `text` (any bytes, zeros included). The flag is for derived classes; always true here.
    virtual bool AssignText(const std::string& text, int flag);
    // AssignText with flag 0 (its answer); the shader overrides it to parse the new source.
    virtual bool SetText(const std::string& text);
    // The name the content declares; a plain text asset declares none ("").
    virtual const std::string& GetDeclaredName() const;

    // Sets the content alone, bypassing any derived SetText.
    void SetScript(const std::string& text) { m_Script = text; }
    const std::string& GetScript() const { return m_Script; }
    const std::string& GetPathName() const { return m_PathName; }
    void SetPathName(const std::string& pathName) { m_PathName = pathName; }

    // After the name: the content, then the path. The script record and the shader call it first.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        const int32_t kHideInEditor = 1;
        transfer.Transfer(m_Script, "m_Script", kHideInEditor);
        transfer.Align();
        transfer.Transfer(m_PathName, "m_PathName", kHideInEditor);
        transfer.Align();
    }

protected:
    std::string m_PathName;
    std::string m_Script;
};
