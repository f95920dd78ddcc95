#pragma once

// Stage files as objects: an object graph of the runtime's binary format turned into the record classes of
// ChaseStageRecords.h and back, through the classes' registry records (fields in declaration order), so neither
// direction knows a class by hand. Stage files are downloads: only the record classes and their enumerations may
// appear (the reader's whitelist), every member must have its field's form, and a failure is a FormatException
// whose message names the file and the field path ("Stage/stage0001.bytes: m_EntryNames[2]: ...").
//
// Forms: a string field is a string or null; int, float and bool fields the primitive of that type; an enum field an
// object of the enum's type with the one member "value__" (Int32; any value is kept, the readers judge it); a
// record field an object of its class; arrays the format's string, primitive or object arrays. The library name is
// the record's assembly without ".dll" when writing and is not compared when reading. Main thread (no shared state).

#include "platform/runtime/BinaryObjectGraph.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ScriptTraits.h"

#include <cstdint>
#include <string>
#include <vector>

struct ScriptClass;

namespace ChaseStageFile {

using System::Runtime::Serialization::GraphNodePtr;

// The full names the reader accepts: the record classes and the enumerations their fields use.
const std::vector<std::string>& RecordTypeNames();
// The record class with that full name among them; null for any other name.
const ScriptClass* FindRecordClass(const std::string& fullName);

// The graph of a record object (its class must be one of the record classes). Throws ArgumentException for an
// object the form cannot hold.
GraphNodePtr ToGraph(const Ref<System::Object>& record);
std::vector<uint8_t> Write(const Ref<System::Object>& record);

// The attribute of a record field that a stream may lack (the field then keeps its default); every other field
// must be in the stream.
inline constexpr const char* OPTIONAL_FIELD = "System.Runtime.Serialization.OptionalFieldAttribute";

// The object the graph describes; its root must be of class `expected`. Throws FormatException naming `file`.
Ref<System::Object> FromGraph(const GraphNodePtr& root, const ScriptClass& expected, const std::string& file);
Ref<System::Object> Read(const uint8_t* data, size_t size, const ScriptClass& expected, const std::string& file);

template <class T> Ref<T> Read(const std::vector<uint8_t>& bytes, const std::string& file) {
    return RefAs<T>(Read(bytes.data(), bytes.size(), ScriptClassOf<T>(), file));
}

} // namespace ChaseStageFile

namespace ChaseStageFile {

// Where the stage manager's readers take a file's bytes from: by default the asset of that full path from the
// loaded bundles (a text asset's bytes); false when there is none. Tests hand in their own.
using Source = bool (*)(const std::string& assetPath, std::vector<uint8_t>& bytes);
void SetSource(Source source);
bool LoadBytes(const std::string& assetPath, std::vector<uint8_t>& bytes);

// A table name read from a file or a server row that may become part of a path: not empty, no "/", "\\", "..",
// NUL or control characters.
bool IsPlainName(const std::string& name);

} // namespace ChaseStageFile
