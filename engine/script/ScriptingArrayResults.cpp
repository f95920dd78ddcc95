/*
 * Makes a script string array at its full length and converts each text into its slot; with no
 * texts the storage pointer is not touched.
 */
#include "engine/script/ScriptingArrayResults.h"

Ref<System::Array<System::String>> NewScriptingStringArray(const std::vector<std::string>& texts) {
    auto result = NewScriptingArray<System::String>(int32_t(texts.size()));
    System::String* elements = ScriptingArrayElements(*result);
    for (size_t i = 0; i < texts.size(); ++i)
        elements[i] = System::String::FromUTF8(texts[i]);
    return result;
}
