/*
 * Moves object graphs and XML objects between memory and files, and copies built-in data files to
 * the persistent folder. Saving builds the complete bytes first and then passes them to
 * WriteWhole; loading a graph by path reads the file and joins the byte-vector form, so both share
 * one type check. The serialiser reports failures as script exceptions, while cDataFile logs its
 * own and returns. No state is kept between calls.
 */
#include "game/sys/cSerializeUtil.h"

#include "engine/core/log/Log.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/Resources.h"
#include "game/data/util/Logger.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/XmlSerializer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Tovrin1::Sys {

namespace ser = System::Runtime::Serialization;

namespace {
// The reader's failures leave through this one exception type, with its reason kept in the text.
[[noreturn]] void ThrowDataFileError(const std::string& reason) {
    throw System::FormatException(System::String::FromUTF8("Data file unreadable: " + reason));
}

// Takes the exception's script class by name. Callers rely on it not returning: they carry on
// after the if as though the check had passed.
[[noreturn]] void ThrowIO(const char* exceptionClass, const std::string& message) {
    System::ThrowScriptException(exceptionClass, System::String::FromUTF8(message));
}

// Writes through a file beside the target and renames it over the target, so a failed write leaves no partial
// file (and an existing target unchanged).
bool WriteWhole(const std::string& path, const uint8_t* data, size_t size) {
    // The temporary file sits in the target's own folder, so the rename stays within one file
    // system, where it can replace the target without copying.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
        // Closing flushes the buffer, so an error such as a full disk may only show now; the
        // stream is therefore tested after the close. The file also has to be closed before it can
        // be renamed or removed on Windows.
        out.close();
        if (!out) {
            // The result is already false, so an error while cleaning up has nothing to add.
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec)
        std::filesystem::remove(temp, ec);
    return !ec;
}

// A name that stays inside its folder: not empty, no separator, no "..", no control characters.
bool IsPlainFileName(const std::string& name) {
    // Two dots are refused anywhere in the name, so "a..b" fails as well as "..".
    if (name.empty() || name == "." || name == ".." || name.find("..") != std::string::npos)
        return false;
    // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative there
    // and count as control characters.
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '/' || c == '\\' || (unsigned char)c < 0x20 || c == 0x7f; });
}
// A path whose file name is plain and that never climbs out of its folder.
void CheckDataFilePath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    bool climbs = false;
    // Compares each piece between separators as a whole. "save/../x.xml" splits into "save", ".."
    // and "x.xml" and is refused, while a folder called "a..b" passes. Without a further
    // separator, end becomes the path's size and start moves past it, which ends the loop. A path
    // ending in a separator has an empty file name and fails the plain-name test.
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find_first_of("/\\", start), path.size());
        climbs = climbs || path.compare(start, end - start, "..") == 0;
        start = end + 1;
    }
    const bool control = std::any_of(path.begin(), path.end(), [](char c) { return (unsigned char)c < 0x20; });
    if (climbs || control || !IsPlainFileName(name))
        throw System::ArgumentException(System::String::FromUTF8("Not a data file path: \"" + path + "\""));
}

// Turns the optional pointer into the reference XmlSerializer takes. Callers check the path first,
// so a bad path is reported ahead of a null type.
const ScriptClass& CheckType(const ScriptClass* type) {
    if (type == nullptr)
        throw System::ArgumentNullException(u"type");
    return *type;
}
} // namespace

// A graph the writer refuses becomes an ArgumentException with the writer's reason; no partial
// bytes are returned.
std::vector<uint8_t> cSerializeUtil::Save(const Graph& obj) {
    std::vector<uint8_t> out;
    std::string error;
    if (!ser::WriteObjectGraph(obj, out, &error))
        throw System::ArgumentException(System::String::FromUTF8("Cannot serialise: " + error));
    return out;
}

void cSerializeUtil::Save(const std::string& path, const Graph& obj) {
    // Serialising comes first, so a refused graph leaves the file untouched. The folder must
    // already exist, since opening the stream does not create it.
    const std::vector<uint8_t> bytes = Save(obj);
    if (!WriteWhole(path, bytes.data(), bytes.size()))
        ThrowIO("System.IO.IOException", "Cannot write " + path);
}

namespace {
std::vector<std::string> KnownTypes(const std::vector<std::string>& allowedClasses) {
    // Beside the data classes, the types of the one built-in collection the system's files hold (the version map).
    std::vector<std::string> known = allowedClasses;
    const std::vector<std::string>& map = ser::StringInt32DictionaryTypes();
    // A class the caller also lists may appear twice, which is harmless because the list is only
    // searched.
    known.insert(known.end(), map.begin(), map.end());
    return known;
}

std::vector<uint8_t> ReadDataFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        ThrowIO("System.IO.FileNotFoundException", "Could not find file " + path);
    // Stream-buffer iterators copy the bytes as they are, without skipping whitespace. An empty
    // file gives an empty vector, and judging that is left to the graph reader.
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        ThrowIO("System.IO.IOException", "Cannot read " + path);
    return bytes;
}
} // namespace

bool LocalBinder::BindToType(const std::string& /*assemblyName*/, const std::string& typeName) {
    // The match is exact and case-sensitive on the full name.
    if (std::find(m_known.begin(), m_known.end(), typeName) != m_known.end())
        return true;
    Logger::error("no typeToDeserialize:" + typeName);
    return false;
}

cSerializeUtil::Graph cSerializeUtil::LoadLocal(const std::string& path, bool localBinder,
                                                const std::vector<std::string>& allowedClasses) {
    return LoadLocal(ReadDataFile(path), localBinder, allowedClasses);
}

cSerializeUtil::Graph cSerializeUtil::Load(const std::string& path, SerializationBinder* binder,
                                           const std::vector<std::string>& allowedClasses) {
    return Load(ReadDataFile(path), binder, allowedClasses);
}

cSerializeUtil::Graph cSerializeUtil::LoadLocal(const std::vector<uint8_t>& data, bool localBinder,
                                                const std::vector<std::string>& allowedClasses) {
    if (!localBinder)
        return Load(data, static_cast<SerializationBinder*>(nullptr), allowedClasses);
    // This binder knows the same names that Load puts on its whitelist, so it refuses nothing
    // extra. What the flag changes is that a refused type name is also logged.
    LocalBinder binder(KnownTypes(allowedClasses));
    return Load(data, &binder, allowedClasses);
}

cSerializeUtil::Graph cSerializeUtil::Load(const std::vector<uint8_t>& data, SerializationBinder* binder,
                                           const std::vector<std::string>& allowedClasses) {
    // Captured by reference in the lambda below, so it has to stay alive until the read is over.
    const std::vector<std::string> known = KnownTypes(allowedClasses);
    ser::ObjectGraphReadLimits limits;
    // Downloaded bytes are untrusted: the whitelist decides first, a binder may refuse more (and says why).
    limits.allowType = [&known, binder](const std::string& typeName) {
        // The binder is asked before the whitelist is searched, which lets LocalBinder log a name
        // the whitelist would refuse too; with the operands swapped, that log line would be lost.
        // Both must agree, so a binder's yes alone admits nothing. The assembly name is passed as
        // empty.
        if (binder != nullptr)
            return binder->BindToType("", typeName) && std::find(known.begin(), known.end(), typeName) != known.end();
        return std::find(known.begin(), known.end(), typeName) != known.end();
    };
    std::string error;
    Graph graph = ser::ReadObjectGraph(data.data(), data.size(), limits, &error);
    // A null graph is the sign of failure, with the reason in error.
    if (!graph)
        ThrowDataFileError(error);
    return graph;
}

void cSerializeUtil::SaveXml(const std::string& path, const Ref<System::Object>& obj, const ScriptClass* type) {
    // Runs before anything else, so a refused path causes no serialising and no file access.
    CheckDataFilePath(path);
    const System::Xml::Serialization::XmlSerializer serializer(CheckType(type));
    // The whole text is made before the file is touched: a refused object writes nothing.
    const std::string text = serializer.Serialize(obj);
    if (!WriteWhole(path, reinterpret_cast<const uint8_t*>(text.data()), text.size()))
        ThrowIO("System.IO.IOException", "Cannot write " + path);
}

Ref<System::Object> cSerializeUtil::LoadXml(const std::string& path, const ScriptClass* type) {
    CheckDataFilePath(path);
    const System::Xml::Serialization::XmlSerializer serializer(CheckType(type));
    // One limits object serves both the size check on the file and the parser.
    const System::Xml::Serialization::XmlReadLimits limits;
    // With an error code the file system calls do not throw their own exception type, so failures
    // surface as script exceptions. A folder counts as not found. When file_size fails it returns
    // the largest possible value, so that case ends in the size error.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        ThrowIO("System.IO.FileNotFoundException", "Could not find file " + path);
    // Refused by its size before it is read into memory.
    if (std::filesystem::file_size(path, ec) > limits.maxBytes || ec)
        ThrowIO("System.IO.IOException", "Too large or unreadable: " + path);
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A stream that could not be opened has its fail bit set without end-of-file, and is caught
    // here.
    if (!in && !in.eof())
        ThrowIO("System.IO.IOException", "Cannot read " + path);
    return serializer.Deserialize(text.data(), text.size(), limits);
}

void cDataFile::MakeDir(const std::string& path) {
    // For "save/bgm_001.bytes" this is "save"; a bare file name has no folder part and nothing is
    // created.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // The error is dropped on purpose of control flow: SaveDataFile notices a missing folder when
    // its write cannot open the file.
    std::error_code ec;
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
}

void cDataFile::SaveDataFile(const std::string& name) {
    if (!IsPlainFileName(name)) {
        ErrorString(("cDataFile: not a data file name: \"" + name + "\"").c_str());
        return;
    }
    // The resource is looked up without an extension: "bgm_001" loads "DataFile/bgm_001" and is
    // stored as "bgm_001.bytes".
    Obj<TavroEngine::TextAsset> asset = TavroEngine::Resources::Load<TavroEngine::TextAsset>(
        System::String::FromUTF8(std::string(RES_LOCATION) + name));
    if (asset == nullptr) {
        ErrorString(("Resource.Load() fail." + name).c_str());
        return;
    }
    const std::string folder = cMisc::GetDocumentsPath().ToUTF8();
    if (folder.empty()) {
        // Without a data folder the name alone would land in the working folder.
        ErrorString("cDataFile: no persistent data folder");
        return;
    }
    // Plain concatenation, so the folder text must already end in a separator.
    const std::string target = folder + name + ".bytes";
    // The folder has to exist before WriteWhole opens its temporary file in it.
    MakeDir(target);
    Ref<System::Array<uint8_t>> bytes = asset->bytes();
    // An asset without a byte array still produces a file, of length zero.
    const bool written =
        bytes != nullptr ? WriteWhole(target, bytes->begin(), size_t(bytes->Length())) : WriteWhole(target, nullptr, 0);
    if (!written) {
        ErrorString(("cDataFile: cannot write " + target).c_str());
        return;
    }
    Logger::info("saving ... " + target);
}

} // namespace Tovrin1::Sys
