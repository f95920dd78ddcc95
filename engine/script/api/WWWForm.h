#pragma once

#include <cstdint>

#include "engine/script/api/WWW.h"
#include "platform/runtime/List.h"

namespace TavroEngine {

// Named text fields of an HTTP post, and the body and headers that carry them: url-encoded
// ("name=value&name=value", names always taken as UTF-8), or multipart with the form's random 40-character
// boundary when containsFiles is set (no operation here sets it). Fields keep their order, duplicates included.
class WWWForm : public System::Object {
    TAVRO_SCRIPT_CLASS(WWWForm, System::Object)

    // Draws the boundary from the engine's random generator.
    WWWForm();

    // The value encoded as UTF-8.
    void AddField(System::String fieldName, System::String value);
    // A null encoding or value raises and leaves the form as it was.
    void AddField(System::String fieldName, System::String value, const Ref<System::Text::Encoding>& e);

    // One entry, "Content-Type".
    Ref<RequestHeaders> headers();
    // The body, made anew on every read.
    Ref<System::ByteArray> data();

    Ref<System::Collections::Generic::List<Ref<System::ByteArray>>> formData;
    Ref<System::Collections::Generic::List<System::String>> fieldNames;
    Ref<System::Collections::Generic::List<System::String>> fileNames;
    Ref<System::Collections::Generic::List<System::String>> types;
    Ref<System::ByteArray> boundary;
    bool containsFiles = false;
};

} // namespace TavroEngine
