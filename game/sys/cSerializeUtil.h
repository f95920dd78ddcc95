#pragma once

// Reads the game's data files: object graphs in the runtime's binary format, shipped inside asset bundles (asset
// lists, the version table, master data). Downloaded bytes are untrusted, so types resolve only from a whitelist
// (primitives, strings, arrays, the string-to-int map and the data classes the caller names), nesting is bounded and
// every count is checked against the bytes; a failure is a FormatException with the reason. Type names are matched
// without their assembly, so files written by tools with another assembly name read alike. The file forms raise
// "System.IO.FileNotFoundException" / "System.IO.IOException" for a missing or unwritable file; a failed write
// leaves no partial file. SaveXml/LoadXml keep a data class as the runtime's XML (see XmlSerializer.h): a
// document type declaration is refused, and a document that does not fit the type raises
// InvalidOperationException. cDataFile copies built-in data files into the persistent data folder.
// Main thread (any thread is safe: no shared state).

#include "engine/script/Obj.h"
#include "platform/runtime/BinaryObjectGraph.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Object.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TavroEngine {
class Object;
}

namespace Tovrin1::Sys {

// The runtime's serialisation binder, narrowed to the one question the reader asks of a recorded type: may it be
// built? The reader's whitelist applies as well, whatever the binder answers.
class SerializationBinder {
public:
    virtual ~SerializationBinder() = default;
    virtual bool BindToType(const std::string& assemblyName, const std::string& typeName) = 0;
};

// Finds a type by its full name alone (the assembly part is ignored) among `known`; none: logs
// "no typeToDeserialize:" + the name at error level and refuses it.
class LocalBinder : public SerializationBinder {
public:
    explicit LocalBinder(std::vector<std::string> known) : m_known(std::move(known)) {}
    bool BindToType(const std::string& assemblyName, const std::string& typeName) override;

private:
    std::vector<std::string> m_known;
};

class cSerializeUtil {
public:
    using Graph = System::Runtime::Serialization::GraphNodePtr;

    static std::vector<uint8_t> Save(const Graph& obj);
    static void Save(const std::string& path, const Graph& obj);
    // One graph; `allowedClasses` are the full names of data classes that may appear beside the built-in types.
    // Without a binder a type outside them refuses the read (the reason in the FormatException) and logs nothing.
    static Graph Load(const std::vector<uint8_t>& data, const std::vector<std::string>& allowedClasses = {}) {
        return Load(data, static_cast<SerializationBinder*>(nullptr), allowedClasses);
    }
    static Graph Load(const std::string& path, const std::vector<std::string>& allowedClasses = {}) {
        return Load(path, static_cast<SerializationBinder*>(nullptr), allowedClasses);
    }
    // With `localBinder` a new LocalBinder over the same classes resolves the types; otherwise no binder. (Only a
    // bool is taken: a braced list of class names must not turn into the flag.)
    template <class B>
    requires std::same_as<B, bool>
    static Graph Load(const std::vector<uint8_t>& data, B localBinder,
                      const std::vector<std::string>& allowedClasses = {}) {
        return LoadLocal(data, localBinder, allowedClasses);
    }
    template <class B>
    requires std::same_as<B, bool>
    static Graph Load(const std::string& path, B localBinder, const std::vector<std::string>& allowedClasses = {}) {
        return LoadLocal(path, localBinder, allowedClasses);
    }
    // `binder` (may be null) is asked for every recorded type the whitelist admits.
    static Graph Load(const std::vector<uint8_t>& data, SerializationBinder* binder,
                      const std::vector<std::string>& allowedClasses = {});
    static Graph Load(const std::string& path, SerializationBinder* binder,
                      const std::vector<std::string>& allowedClasses = {});

    // `obj` as XML of class `type` (UTF-8 without byte-order mark), written to `path` through a file beside it, so
    // a failed save (an object the type cannot hold, a full disk) leaves an existing file as it was. The path's
    // file name must be a plain name and no part of it "..": anything else throws ArgumentException.
    static void SaveXml(const std::string& path, const Ref<System::Object>& obj, const ScriptClass* type);
    // The object of class `type` the XML file at `path` holds (null for a nil document).
    static Ref<System::Object> LoadXml(const std::string& path, const ScriptClass* type);

private:
    static Graph LoadLocal(const std::vector<uint8_t>& data, bool localBinder,
                           const std::vector<std::string>& allowedClasses);
    static Graph LoadLocal(const std::string& path, bool localBinder, const std::vector<std::string>& allowedClasses);
};

// Built-in data files ("DataFile/" + name in the built-in resources) copied to the persistent data folder as
// name + ".bytes".
class cDataFile {
public:
    static constexpr const char* RES_LOCATION = "DataFile/";
    static constexpr std::array<const char*, 1> s_fname{"bgm_001"};

    static void Init() {}
    // A missing resource, or a name that is no plain file name, is logged at error level and writes nothing.
    static void SaveDataFile(const std::string& name);
    // Creates the folder part of `path` with its missing parents.
    static void MakeDir(const std::string& path);
};

} // namespace Tovrin1::Sys

// A loaded engine object with the number of registered bundles (or loads) that hold it.
class cObjBox : public System::Object {
public:
    explicit cObjBox(Obj<TavroEngine::Object> o) : obj(std::move(o)) {}
    Obj<TavroEngine::Object> obj;
    int32_t link = 1;
};
