/*
 * Stores the text through the virtual AssignText, so an override of it also takes effect in
 * SetText, and answers GetDeclaredName with one static string whose reference outlives the asset.
 */
#include "engine/core/object/base/TextAsset.h"

TextAsset::TextAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

TextAsset::~TextAsset() = default;

void TextAsset::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
}

bool TextAsset::AssignText(const std::string& text, int) {
    m_Script = text;
    return true;
}

bool TextAsset::SetText(const std::string& text) {
    return AssignText(text, 0);
}

const std::string& TextAsset::GetDeclaredName() const {
    static const std::string kNoDeclaredName;
    return kNoDeclaredName;
}
