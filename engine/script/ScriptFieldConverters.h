#pragma once

#include <cstdint>

#include "engine/script/ScriptFieldCommand.h"

// The converters of script fields: one per transfer kind, value type and shape (single field, array element),
// selected once when a class's commands are compiled.

// The converter of a single field; fills the payload's type name (and adds 0x100 to the meta flags of a bool).
// `holdsReferences` tells whether the value can name an engine object. Null when no converter applies (an enum
// whose base type is neither int nor byte is reported here).
ScriptFieldConverter SelectScriptFieldConverter(uint8_t kind, const ScriptFieldDescriptor& descriptor,
                                                ScriptFieldCommand& payload, bool& holdsReferences);
// The same for the element of an array or List<T> field; fills the payload's element type name.
ScriptFieldConverter SelectScriptArrayElementConverter(uint8_t kind, const ScriptFieldDescriptor& element,
                                                       ScriptFieldCommand& payload, bool& holdsReferences);

// The array wrapper that resolves the container and calls the element converter a command carries.
ScriptFieldConverter GetScriptArrayFieldWrapper(uint8_t kind);
// The header of a nested serializable class field; its commands follow it.
ScriptFieldConverter GetScriptNestedClassConverter(uint8_t kind);
// The element converter of an array of a nested serializable class; the element's commands follow.
ScriptFieldConverter GetScriptNestedClassArrayConverter(uint8_t kind);
ScriptFieldConverter GetScriptSerializationCallbackConverter(uint8_t kind);

// A text that lives as long as the program (type names built for commands).
const char* InternScriptFieldText(const char* text);

// True when the class is, derives from or implements the class of that full name ("TavroEngine.Object").
bool ScriptClassDerivesFrom(const ScriptClass* klass, const char* fullName);
// One-dimensional arrays and the core library's List<T>.
bool IsScriptArrayOrListType(const ScriptType* type);
bool IsScriptListType(const ScriptType* type);
