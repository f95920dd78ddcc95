/*
 * Builds and edits tagged values in which one struct holds every kind: `kind` says which of the
 * other fields count, and the static makers set the tag together with its field. A dictionary is a
 * plain list of key and value pairs in insertion order, searched from the front by `Find` and
 * `Set`.
 */
#include "platform/ios/PlatformValue.h"

namespace ios {

PlatformValue::PlatformValue() = default;
PlatformValue::PlatformValue(const PlatformValue&) = default;
PlatformValue::PlatformValue(PlatformValue&&) noexcept = default;
PlatformValue& PlatformValue::operator=(const PlatformValue&) = default;
PlatformValue& PlatformValue::operator=(PlatformValue&&) noexcept = default;
PlatformValue::~PlatformValue() = default;

PlatformValue PlatformValue::Dictionary() {
    PlatformValue value;
    value.kind = Kind::kDictionary;
    return value;
}

PlatformValue PlatformValue::Array() {
    PlatformValue value;
    value.kind = Kind::kArray;
    return value;
}

PlatformValue PlatformValue::String(std::string text) {
    PlatformValue value;
    value.kind = Kind::kString;
    value.text = std::move(text);
    return value;
}

PlatformValue PlatformValue::Number(const char* typeCode, double number) {
    PlatformValue value;
    value.kind = Kind::kNumber;
    // A null type code becomes an empty text, since a std::string must not be built from a null
    // pointer.
    value.text = typeCode != nullptr ? typeCode : "";
    value.number = number;
    return value;
}

PlatformValue PlatformValue::Date(double secondsSince2001) {
    PlatformValue value;
    value.kind = Kind::kDate;
    value.number = secondsSince2001;
    return value;
}

PlatformValue PlatformValue::Data(std::string bytes) {
    PlatformValue value;
    value.kind = Kind::kData;
    value.text = std::move(bytes);
    return value;
}

const PlatformValue* PlatformValue::Find(const std::string& key) const {
    if (kind != Kind::kDictionary)
        return nullptr;
    // Keys of other kinds are passed over, so a number key whose type code is "d" does not answer
    // to the text "d".
    for (const auto& [k, v] : entries)
        if (k.kind == Kind::kString && k.text == key)
            return &v;
    return nullptr;
}

void PlatformValue::Set(const std::string& key, PlatformValue value) {
    for (auto& [k, v] : entries)
        if (k.kind == Kind::kString && k.text == key) {
            v = std::move(value);
            return;
        }
    // Reached when no text key matched, so setting "a" twice leaves one entry, in its first place,
    // with the second value.
    entries.emplace_back(String(key), std::move(value));
}

} // namespace ios
