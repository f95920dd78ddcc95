#include "tools/contentbuilder/ModelImport.h"

#include <assimp/DefaultIOSystem.h>
#include <assimp/Importer.hpp>
#include <assimp/MemoryIOWrapper.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/math/AABB.h"
#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/SkinnedMeshRenderer.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "platform/ios/Base64.h"
#include "platform/ios/JsonValue.h"
#include "platform/ios/ServiceClient.h"

namespace fs = std::filesystem;

namespace {

// Opens only regular files of one folder, by plain names, up to a size: an OBJ names its material library and a
// glTF may name outside buffers, and neither may lead the builder elsewhere.
class ConfinedIOSystem : public Assimp::DefaultIOSystem {
public:
    ConfinedIOSystem(fs::path folder, uint64_t maxBytes) : m_Folder(std::move(folder)), m_MaxBytes(maxBytes) {}

    bool Exists(const char* file) const override { return Allowed(file); }
    Assimp::IOStream* Open(const char* file, const char* mode) override {
        if (mode == nullptr || mode[0] != 'r' || !Allowed(file))
            return nullptr;
        if (!m_ReplacedFile.empty() && fs::path(file).lexically_normal() == m_ReplacedFile) {
            auto* bytes = new uint8_t[m_Replacement.size()];
            std::memcpy(bytes, m_Replacement.data(), m_Replacement.size());
            return new Assimp::MemoryIOStream(bytes, m_Replacement.size(), true);
        }
        return Assimp::DefaultIOSystem::Open(file, mode);
    }
    // The importer reads `bytes` in place of the file (a glTF the import has mended: see PrepareGltf).
    void Replace(const fs::path& file, std::string bytes) {
        m_ReplacedFile = file.lexically_normal();
        m_Replacement = std::move(bytes);
    }

private:
    bool Allowed(const char* file) const {
        if (file == nullptr)
            return false;
        const fs::path p = fs::path(file).lexically_normal();
        std::error_code ec;
        if (p.parent_path() != m_Folder || !IsSafeFileName(p.filename().string()))
            return false;
        // A link in the folder may point anywhere: only the file it resolves to counts.
        const fs::path real = fs::weakly_canonical(p, ec);
        if (ec || real.parent_path() != m_Folder || !fs::is_regular_file(real, ec))
            return false;
        const uint64_t size = fs::file_size(p, ec);
        return !ec && size <= m_MaxBytes;
    }
    fs::path m_Folder;
    uint64_t m_MaxBytes;
    fs::path m_ReplacedFile;
    std::string m_Replacement;
};

// The importer's JSON reader recurses once per nesting level: a glTF nested deeply enough (a file of "[" only) runs
// it out of stack. Such text is refused before it gets there: the depth of arrays and objects, outside strings.
bool JsonNestingWithin(const char* text, size_t size, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// A binary glTF's container: the 12-byte header ("glTF", version 2, the file's length), a JSON chunk, then at most
// a binary chunk, each an 8-byte header (length, type) with its bytes inside the file. Lengths read from the file are
// checked here before the importer, which trusts them, sees the file. Returns the reason, empty when it is sound;
// `json` is the JSON chunk, `bin` the binary chunk (empty without one).
std::string GlbContainerProblem(const std::string& bytes, std::string_view& json, std::string_view& bin) {
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    if (bytes.size() < 20 || bytes.compare(0, 4, "glTF") != 0)
        return "is not a binary glTF (no \"glTF\" header)";
    if (u32(4) != 2)
        return "is a binary glTF of version " + std::to_string(u32(4)) + ", not 2";
    if (u32(8) != bytes.size())
        return "gives a length of " + std::to_string(u32(8)) + " bytes in its header, but holds " +
               std::to_string(bytes.size());
    size_t at = 12;
    for (int chunk = 0; at < bytes.size(); ++chunk) {
        if (bytes.size() - at < 8)
            return "ends inside a chunk header";
        const uint32_t length = u32(at);
        const uint32_t type = u32(at + 4);
        if (length > bytes.size() - at - 8)
            return "has a chunk of " + std::to_string(length) + " bytes that runs past the end of the file";
        if (chunk == 0 && type != 0x4E4F534Au) // "JSON"
            return "does not begin with its JSON chunk";
        if (chunk == 1 && type != 0x004E4942u) // "BIN\0"
            return "has a second chunk that is not its binary chunk";
        if (chunk > 1)
            return "has more than a JSON and a binary chunk";
        if (chunk == 0)
            json = std::string_view(bytes.data() + at + 8, length);
        else
            bin = std::string_view(bytes.data() + at + 8, length);
        at += 8 + size_t(length);
    }
    return "";
}

// Checks made on an OBJ before the importer reads it: every index of a face, line or point names a position,
// texture coordinate or normal the file declares (a positive index among all of them, a negative one among those
// before it; zero names none). The importer throws on an index out of range only after it has allocated the meshes
// it was building, and those it never frees. Returns the reason, empty when the indices are sound.
std::string ObjProblem(const fs::path& file, uint64_t maxBytes) {
    std::error_code sizeError;
    if (fs::file_size(file, sizeError) > maxBytes || sizeError)
        return ""; // the importer's own reader refuses it, naming the size
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    int64_t totals[3] = {0, 0, 0}; // v, vt, vn
    for (std::string line; std::getline(in, line);) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos)
            continue;
        const std::string_view text = std::string_view(line).substr(start);
        if (text.rfind("v ", 0) == 0 || text.rfind("v\t", 0) == 0)
            ++totals[0];
        else if (text.rfind("vt", 0) == 0 && text.size() > 2 && (text[2] == ' ' || text[2] == '\t'))
            ++totals[1];
        else if (text.rfind("vn", 0) == 0 && text.size() > 2 && (text[2] == ' ' || text[2] == '\t'))
            ++totals[2];
        lines.push_back(std::move(line));
    }
    static const char* const kKinds[3] = {"position", "texture coordinate", "normal"};
    int64_t seen[3] = {0, 0, 0};
    size_t number = 0;
    for (const std::string& line : lines) {
        ++number;
        std::istringstream words(line);
        std::string head;
        words >> head;
        if (head == "v" || head == "vt" || head == "vn") {
            ++seen[head == "v" ? 0 : head == "vt" ? 1 : 2];
            continue;
        }
        if (head != "f" && head != "l" && head != "p")
            continue;
        for (std::string word; words >> word;) {
            if (word.find_first_not_of("0123456789-/+") != std::string::npos)
                break; // a comment or a token the importer does not read as an index
            size_t at = 0;
            for (int kind = 0; kind < 3 && at <= word.size(); ++kind) {
                const size_t slash = std::min(word.find('/', at), word.size());
                const std::string part = word.substr(at, slash - at);
                at = slash + 1;
                if (part.empty())
                    continue;
                char* end = nullptr;
                const long long index = std::strtoll(part.c_str(), &end, 10);
                const bool valid = end != nullptr && *end == '\0' &&
                                   ((index > 0 && index <= totals[kind]) || (index < 0 && -index <= seen[kind]));
                if (!valid)
                    return "line " + std::to_string(number) + " names " + kKinds[kind] + " " + part +
                           ", which the file does not declare";
            }
        }
    }
    return "";
}

// The geometry of a glTF, checked where the importer would cut it short in silence: a required extension the import
// does not know (what it adds would be lost or misread), a buffer holding fewer bytes than it says, a buffer view
// or an accessor running past what holds it (a truncated vertex array), a vertex attribute with fewer entries than
// the primitive's positions, indices that are not whole triangles or that name a vertex past the primitive's last.
// `bin` is a binary glTF's chunk; outside buffers are read from `folder` by plain names (the importer reports one it
// cannot open). Returns the reason, empty when the geometry is sound.
std::string GltfGeometryProblem(const ios::JsonValue& doc, const fs::path& folder, std::string_view bin,
                                uint64_t maxBytes) {
    using Type = ios::JsonValue::Type;
    auto array = [&](const ios::JsonValue& v, const char* key) -> const std::vector<ios::JsonValue>* {
        const ios::JsonValue* m = v.type == Type::kObject ? v.Find(key) : nullptr;
        return m != nullptr && m->type == Type::kArray ? &m->array : nullptr;
    };
    // A whole number of `v`'s member `key`, or `fallback` when it is absent; -1 when it is not a whole number >= 0.
    auto whole = [](const ios::JsonValue& v, const char* key, int64_t fallback) -> int64_t {
        const ios::JsonValue* m = v.type == Type::kObject ? v.Find(key) : nullptr;
        if (m == nullptr)
            return fallback;
        if (m->type != Type::kNumber || !(m->number >= 0) || m->number > 9e15 || std::floor(m->number) != m->number)
            return -1;
        return int64_t(m->number);
    };
    static const std::set<std::string> kKnownExtensions; // none: the import reads the core format only
    if (const std::vector<ios::JsonValue>* required = array(doc, "extensionsRequired"))
        for (const ios::JsonValue& e : *required)
            if (e.type != Type::kString || kKnownExtensions.count(e.string) == 0)
                return "requires the extension " + (e.type == Type::kString ? e.string : std::string("?")) +
                       ", which the import does not support";

    // The bytes of each buffer, where they can be had; `known` is false for one left to the importer.
    const std::vector<ios::JsonValue> none;
    const std::vector<ios::JsonValue>& buffers = array(doc, "buffers") ? *array(doc, "buffers") : none;
    const std::vector<ios::JsonValue>& views = array(doc, "bufferViews") ? *array(doc, "bufferViews") : none;
    const std::vector<ios::JsonValue>& accessors = array(doc, "accessors") ? *array(doc, "accessors") : none;
    std::vector<std::string> data(buffers.size());
    std::vector<bool> known(buffers.size(), false);
    for (size_t b = 0; b < buffers.size(); ++b) {
        const int64_t length = whole(buffers[b], "byteLength", -1);
        if (length < 0)
            return "buffer " + std::to_string(b) + " gives no byteLength";
        const ios::JsonValue* uri = buffers[b].type == Type::kObject ? buffers[b].Find("uri") : nullptr;
        if (uri == nullptr) {
            if (b == 0 && bin.data() != nullptr) {
                data[b].assign(bin.data(), bin.size());
                known[b] = true;
            }
        } else if (uri->type == Type::kString && uri->string.rfind("data:", 0) == 0) {
            const size_t comma = uri->string.find(',');
            if (comma == std::string::npos || uri->string.rfind(";base64", comma) != comma - 7 ||
                !ios::Base64Decode(std::string_view(uri->string).substr(comma + 1), data[b]))
                return "buffer " + std::to_string(b) + " has a data URI that is not base64";
            known[b] = true;
        } else if (uri->type == Type::kString && IsSafeFileName(uri->string)) {
            std::error_code ec;
            const fs::path path = folder / uri->string;
            if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) <= maxBytes && !ec) {
                std::ifstream in(path, std::ios::binary);
                data[b].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                known[b] = true;
            }
        }
        if (known[b] && int64_t(data[b].size()) < length)
            return "buffer " + std::to_string(b) + " holds " + std::to_string(data[b].size()) +
                   " bytes, fewer than the " + std::to_string(length) + " it gives";
    }
    for (size_t v = 0; v < views.size(); ++v) {
        const int64_t buffer = whole(views[v], "buffer", -1), offset = whole(views[v], "byteOffset", 0),
                      length = whole(views[v], "byteLength", -1);
        if (buffer < 0 || size_t(buffer) >= buffers.size() || offset < 0 || length < 0 ||
            offset + length > whole(buffers[size_t(buffer)], "byteLength", -1))
            return "buffer view " + std::to_string(v) + " runs past the end of its buffer";
    }
    auto componentBytes = [](int64_t type) -> int64_t {
        switch (type) {
        case 5120:
        case 5121:
            return 1;
        case 5122:
        case 5123:
            return 2;
        case 5125:
        case 5126:
            return 4;
        default:
            return 0;
        }
    };
    auto components = [](const ios::JsonValue& a) -> int64_t {
        const ios::JsonValue* t = a.type == Type::kObject ? a.Find("type") : nullptr;
        const std::string type = t != nullptr && t->type == Type::kString ? t->string : "";
        static const std::map<std::string, int64_t> kCounts = {{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4},
                                                               {"MAT2", 4},   {"MAT3", 9}, {"MAT4", 16}};
        const auto it = kCounts.find(type);
        return it != kCounts.end() ? it->second : 0;
    };
    for (size_t a = 0; a < accessors.size(); ++a) {
        const ios::JsonValue& accessor = accessors[a];
        const int64_t count = whole(accessor, "count", -1), size = componentBytes(whole(accessor, "componentType", 0));
        const int64_t element = size * components(accessor), view = whole(accessor, "bufferView", -2);
        const std::string named = "accessor " + std::to_string(a);
        if (count < 0 || element == 0)
            return named + " has no count, or a component type or type the format does not have";
        if (view == -2)
            continue; // no data of its own: zeros (or sparse values the importer reads)
        if (view < 0 || size_t(view) >= views.size())
            return named + " names a buffer view the file lacks";
        const int64_t stride = whole(views[size_t(view)], "byteStride", element);
        const int64_t offset = whole(accessor, "byteOffset", 0);
        // Bounded first, so the extent below cannot overflow (the format's strides are at most 252 bytes).
        if (count > (int64_t(1) << 32) || stride > 4096)
            return named + " has a count or a stride too large to be read";
        if (stride < element || offset < 0 ||
            (count > 0 && offset + stride * (count - 1) + element > whole(views[size_t(view)], "byteLength", 0)))
            return named + " (" + std::to_string(count) + " elements) runs past the end of its buffer view: the " +
                   "array is cut short";
    }

    // Each primitive's attributes and indices.
    const std::vector<ios::JsonValue>& meshes = array(doc, "meshes") ? *array(doc, "meshes") : none;
    auto accessorAt = [&](const ios::JsonValue* index) -> const ios::JsonValue* {
        if (index == nullptr || index->type != Type::kNumber || !(index->number >= 0) ||
            index->number >= double(accessors.size()) || std::floor(index->number) != index->number)
            return nullptr;
        return &accessors[size_t(index->number)];
    };
    for (size_t m = 0; m < meshes.size(); ++m) {
        const ios::JsonValue* meshName = meshes[m].type == Type::kObject ? meshes[m].Find("name") : nullptr;
        const std::string named = meshName != nullptr && meshName->type == Type::kString ? "mesh " + meshName->string
                                                                                         : "mesh " + std::to_string(m);
        const std::vector<ios::JsonValue>* primitives = array(meshes[m], "primitives");
        for (size_t p = 0; primitives != nullptr && p < primitives->size(); ++p) {
            const ios::JsonValue& primitive = (*primitives)[p];
            const std::string place = named + " primitive " + std::to_string(p);
            const int64_t mode = whole(primitive, "mode", 4);
            if (mode < 0 || mode > 6)
                return place + " has the mode " + std::to_string(mode) + ", which the format does not have";
            const ios::JsonValue* attributes = primitive.type == Type::kObject ? primitive.Find("attributes") : nullptr;
            const ios::JsonValue* positions = attributes != nullptr && attributes->type == Type::kObject
                                                  ? accessorAt(attributes->Find("POSITION"))
                                                  : nullptr;
            if (positions == nullptr)
                return place + " has no POSITION accessor";
            const int64_t vertices = whole(*positions, "count", 0);
            for (const auto& [name, value] : attributes->object) {
                const ios::JsonValue* accessor = accessorAt(&value);
                if (accessor == nullptr)
                    return place + " names an accessor the file lacks for " + name;
                if (whole(*accessor, "count", 0) != vertices)
                    return place + " has " + std::to_string(whole(*accessor, "count", 0)) + " " + name +
                           " entries for its " + std::to_string(vertices) + " vertices";
            }
            const ios::JsonValue* indexMember = primitive.type == Type::kObject ? primitive.Find("indices") : nullptr;
            const int64_t corners = indexMember != nullptr && accessorAt(indexMember) != nullptr
                                        ? whole(*accessorAt(indexMember), "count", 0)
                                        : vertices;
            if (indexMember != nullptr && accessorAt(indexMember) == nullptr)
                return place + " names an index accessor the file lacks";
            if (mode == 4 && corners % 3 != 0)
                return place + " has " + std::to_string(corners) + " corners, which are not whole triangles";
            if (indexMember == nullptr)
                continue;
            const ios::JsonValue& indices = *accessorAt(indexMember);
            const int64_t size = componentBytes(whole(indices, "componentType", 0));
            const int64_t viewIndex = whole(indices, "bufferView", -2);
            if (components(indices) != 1 || (size != 1 && size != 2 && size != 4) ||
                whole(indices, "componentType", 0) == 5126)
                return place + " has indices that are not unsigned whole numbers";
            if (viewIndex < 0 || size_t(viewIndex) >= views.size())
                continue; // no index data: all zeros
            const ios::JsonValue& view = views[size_t(viewIndex)];
            const size_t buffer = size_t(whole(view, "buffer", 0));
            if (!known[buffer])
                continue;
            const int64_t stride = whole(view, "byteStride", size);
            const int64_t start = whole(view, "byteOffset", 0) + whole(indices, "byteOffset", 0);
            for (int64_t i = 0; i < corners; ++i) {
                const unsigned char* at =
                    reinterpret_cast<const unsigned char*>(data[buffer].data()) + start + i * stride;
                uint32_t index = 0;
                if (size == 1)
                    index = at[0];
                else if (size == 2)
                    index = uint32_t(at[0] | at[1] << 8);
                else
                    index = uint32_t(at[0] | at[1] << 8 | at[2] << 16) | uint32_t(at[3]) << 24;
                if (int64_t(index) >= vertices)
                    return place + " has the index " + std::to_string(index) + " (corner " + std::to_string(i) +
                           "), past its " + std::to_string(vertices) + " vertices";
            }
        }
    }
    return "";
}

// What the import takes from a glTF's own text beside the importer: the keys of which channels step (the importer
// hands every channel over as linear keys), warnings, and the text the importer reads instead of the file when the
// import mended it.
struct GltfPrep {
    // (animation index, node name, "translation" / "rotation" / "scale") of the channels whose sampler is STEP.
    std::set<std::tuple<size_t, std::string, std::string>> stepped;
    size_t animations = 0;
    std::vector<std::string> warnings;
    std::string rewritten; // empty: the file is read as it is
    // Nodes that share a name are told apart for the importer, which binds channels and joints by name while the
    // format names nodes by index: each after the first of a name reads under a name of its own, mapped back here to
    // the name its game object gets.
    std::map<std::string, std::string> sharedNames;
    std::string NodeName(const std::string& imported) const {
        const auto it = sharedNames.find(imported);
        return it != sharedNames.end() ? it->second : imported;
    }
};

// Reads the animations' samplers and the skins, mending what the format allows and the importer mishandles:
// - a channel whose target names no node would land on another node: it is left out, with a warning;
// - a STEP sampler is noted, for its keys to be made constant; CUBICSPLINE is refused, as the importer drops its
//   tangents (the motion would change without a word);
// - a skin without inverse bind matrices (optional: identities) crashed the importer: identities are given to it,
//   in a buffer of its own.
// Returns the reason the file is refused, empty when it is not; `changed` when `doc` was mended.
std::string PrepareGltf(ios::JsonValue& doc, GltfPrep& prep, bool& changed) {
    using ios::JsonValue;
    changed = false;
    auto member = [](JsonValue& object, const char* key) -> JsonValue* {
        for (auto& [name, value] : object.object)
            if (name == key)
                return &value;
        return nullptr;
    };
    if (JsonValue* all = member(doc, "nodes"); all != nullptr && all->type == JsonValue::Type::kArray) {
        std::set<std::string> taken;
        for (const JsonValue& node : all->array)
            if (const JsonValue* name = node.Find("name"); name != nullptr && name->type == JsonValue::Type::kString)
                taken.insert(name->string);
        std::set<std::string> seen;
        for (size_t i = 0; i < all->array.size(); ++i) {
            JsonValue* name = member(all->array[i], "name");
            if (name == nullptr || name->type != JsonValue::Type::kString || seen.insert(name->string).second)
                continue;
            // A name no node has (a control character keeps it apart from the names of the file).
            std::string unique = name->string + "\x1f" + std::to_string(i);
            while (taken.count(unique) != 0)
                unique += "\x1f";
            taken.insert(unique);
            prep.sharedNames[unique] = name->string;
            name->string = unique;
            changed = true;
        }
    }
    const JsonValue* nodes = doc.Find("nodes");
    if (JsonValue* animations = member(doc, "animations"); animations != nullptr && animations->type == JsonValue::Type::kArray) {
        std::vector<JsonValue> keptAnimations;
        for (size_t a = 0; a < animations->array.size(); ++a) {
            JsonValue& animation = animations->array[a];
            // Stepped keys are matched by the animation's place among those the importer is given.
            const size_t place = keptAnimations.size();
            const JsonValue* named = animation.Find("name");
            const std::string title = named != nullptr && named->type == JsonValue::Type::kString && !named->string.empty()
                                          ? "animation " + named->string
                                          : "animation " + std::to_string(a);
            const JsonValue* samplers = animation.Find("samplers");
            JsonValue* channels = member(animation, "channels");
            if (channels == nullptr || channels->type != JsonValue::Type::kArray) {
                keptAnimations.push_back(std::move(animation));
                continue;
            }
            std::vector<JsonValue> kept;
            for (size_t c = 0; c < channels->array.size(); ++c) {
                JsonValue& channel = channels->array[c];
                const JsonValue* target = channel.Find("target");
                const JsonValue* node = target != nullptr ? target->Find("node") : nullptr;
                if (node == nullptr || node->type != JsonValue::Type::kNumber) {
                    prep.warnings.push_back(title + ": channel " + std::to_string(c) +
                                            " names no node; it is left out");
                    changed = true;
                    continue;
                }
                const JsonValue* samplerIndex = channel.Find("sampler");
                const JsonValue* sampler =
                    samplerIndex != nullptr && samplerIndex->type == JsonValue::Type::kNumber && samplers != nullptr &&
                            samplers->type == JsonValue::Type::kArray && samplerIndex->number >= 0 &&
                            samplerIndex->number < double(samplers->array.size())
                        ? &samplers->array[size_t(samplerIndex->number)]
                        : nullptr;
                const JsonValue* interpolation = sampler != nullptr ? sampler->Find("interpolation") : nullptr;
                const std::string how = interpolation != nullptr && interpolation->type == JsonValue::Type::kString
                                            ? interpolation->string
                                            : "LINEAR";
                if (how == "CUBICSPLINE")
                    return title + " has CUBICSPLINE keys, whose tangents the import does not read: write its "
                                   "keys LINEAR or STEP";
                if (how == "STEP") {
                    const JsonValue* path = target->Find("path");
                    const JsonValue* nodeObject = nodes != nullptr && nodes->type == JsonValue::Type::kArray &&
                                                          node->number >= 0 && node->number < double(nodes->array.size())
                                                      ? &nodes->array[size_t(node->number)]
                                                      : nullptr;
                    const JsonValue* nodeName = nodeObject != nullptr ? nodeObject->Find("name") : nullptr;
                    if (nodeName == nullptr || nodeName->type != JsonValue::Type::kString || nodeName->string.empty())
                        return title + " steps node " + std::to_string(size_t(node->number)) +
                               ", which has no name: stepped keys are matched to their node by its name";
                    if (path != nullptr && path->type == JsonValue::Type::kString)
                        prep.stepped.emplace(place, nodeName->string, path->string);
                } else if (how != "LINEAR") {
                    return title + " has keys of the unknown interpolation \"" + how + "\"";
                }
                kept.push_back(std::move(channel));
            }
            // With none of its channels left the importer would refuse the whole model; the animation goes instead.
            if (kept.empty() && !channels->array.empty()) {
                prep.warnings.push_back(title + ": none of its channels names a node; it is left out");
                changed = true;
                continue;
            }
            channels->array = std::move(kept);
            keptAnimations.push_back(std::move(animation));
        }
        animations->array = std::move(keptAnimations);
        prep.animations = animations->array.size();
    }
    JsonValue* skins = member(doc, "skins");
    if (skins != nullptr && skins->type == JsonValue::Type::kArray) {
        for (size_t i = 0; i < skins->array.size(); ++i) {
            JsonValue& skin = skins->array[i];
            const JsonValue* matrices = skin.Find("inverseBindMatrices");
            if (matrices != nullptr && matrices->type == JsonValue::Type::kNumber)
                continue;
            if (matrices != nullptr)
                return "skin " + std::to_string(i) + " names its \"inverseBindMatrices\" by something else than a number";
            const JsonValue* joints = skin.Find("joints");
            const size_t count = joints != nullptr && joints->type == JsonValue::Type::kArray ? joints->array.size() : 0;
            if (count == 0)
                return "skin " + std::to_string(i) + " has no joints";
            // The identities the format means, in a buffer of their own (a data URI, so no file is named).
            std::string bytes;
            for (size_t j = 0; j < count; ++j)
                for (int k = 0; k < 16; ++k) {
                    const float v = k % 5 == 0 ? 1.0f : 0.0f;
                    bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
                }
            auto array = [&](const char* key) -> JsonValue& {
                JsonValue* found = member(doc, key);
                if (found == nullptr) {
                    doc.object.emplace_back(key, ios::JsonArray());
                    found = &doc.object.back().second;
                }
                return *found;
            };
            JsonValue buffer = ios::JsonObject();
            ios::JsonSet(buffer, "byteLength", ios::JsonNumber(double(bytes.size())));
            ios::JsonSet(buffer, "uri", ios::JsonString("data:application/octet-stream;base64," + ios::Base64Encode(bytes)));
            JsonValue& buffers = array("buffers");
            buffers.array.push_back(std::move(buffer));
            JsonValue view = ios::JsonObject();
            ios::JsonSet(view, "buffer", ios::JsonNumber(double(buffers.array.size() - 1)));
            ios::JsonSet(view, "byteLength", ios::JsonNumber(double(bytes.size())));
            JsonValue& views = array("bufferViews");
            views.array.push_back(std::move(view));
            JsonValue accessor = ios::JsonObject();
            ios::JsonSet(accessor, "bufferView", ios::JsonNumber(double(views.array.size() - 1)));
            ios::JsonSet(accessor, "componentType", ios::JsonNumber(5126));
            ios::JsonSet(accessor, "count", ios::JsonNumber(double(count)));
            ios::JsonSet(accessor, "type", ios::JsonString("MAT4"));
            JsonValue& accessors = array("accessors");
            accessors.array.push_back(std::move(accessor));
            // `skins` may have moved while members were added: found again.
            ios::JsonSet(member(doc, "skins")->array[i], "inverseBindMatrices",
                         ios::JsonNumber(double(accessors.array.size() - 1)));
            skins = member(doc, "skins");
            changed = true;
        }
    }
    return "";
}

// Checks made on a glTF before the importer reads it: a binary container's header and chunks, and the nesting of
// the JSON text (the whole of a .gltf, the JSON chunk of a .glb). Returns the reason, empty when it is sound.
std::string GltfProblem(const fs::path& file, bool binary, int maxDepth, uint64_t maxBytes,
                        std::vector<bool>& rgbColors, GltfPrep& prep) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string_view json = bytes;
    std::string_view bin;
    if (binary) {
        const std::string problem = GlbContainerProblem(bytes, json, bin);
        if (!problem.empty())
            return problem;
    }
    if (!JsonNestingWithin(json.data(), json.size(), maxDepth))
        return "the JSON nests deeper than " + std::to_string(maxDepth);
    ios::JsonValue doc;
    std::string why;
    if (!ios::ParseJson(json, doc, why))
        return "the JSON does not parse (" + why + ")";
    // The import reads glTF 2.0, whose buffers, views and accessors are arrays that the checks here walk; a 1.0
    // text keeps them in objects keyed by id, which the checks would pass over (and the importer's own 1.0 reader
    // dropped indices past the vertices in silence, or ended the builder on its assertion).
    const ios::JsonValue* asset = doc.type == ios::JsonValue::Type::kObject ? doc.Find("asset") : nullptr;
    const ios::JsonValue* version = asset != nullptr && asset->type == ios::JsonValue::Type::kObject
                                        ? asset->Find("version")
                                        : nullptr;
    if (version == nullptr || version->type != ios::JsonValue::Type::kString)
        return "gives no glTF version (asset.version); the import reads glTF 2.0";
    if (version->string.rfind("2.", 0) != 0)
        return "is a glTF of version " + version->string + "; the import reads glTF 2.0";
    if (std::string geometry = GltfGeometryProblem(doc, file.parent_path(), bin, maxBytes); !geometry.empty())
        return geometry;
    bool changed = false;
    if (std::string problem = PrepareGltf(doc, prep, changed); !problem.empty())
        return problem;
    if (changed) {
        // The importer reads the mended text: a .gltf as it is, a .glb as a container of it and the same binary
        // chunk (the JSON chunk padded with spaces to four bytes, as the format has it).
        std::string text = ios::WriteJson(doc);
        if (!binary) {
            prep.rewritten = std::move(text);
        } else {
            text.append((4 - text.size() % 4) % 4, ' ');
            auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
            std::string body = u32(uint32_t(text.size())) + "JSON" + text;
            if (!bin.empty())
                body += u32(uint32_t(bin.size())) + std::string("BIN\0", 4) + std::string(bin);
            prep.rewritten = "glTF" + u32(2) + u32(uint32_t(12 + body.size())) + body;
        }
    }
    // Per primitive, in the order the importer makes its meshes (each mesh's primitives in turn): whether COLOR_0 is
    // a VEC3 accessor. The format gives such colours an alpha of 1; the importer hands over 0.
    const ios::JsonValue* accessors = doc.Find("accessors");
    const ios::JsonValue* meshes = doc.Find("meshes");
    rgbColors.clear();
    if (meshes != nullptr && meshes->type == ios::JsonValue::Type::kArray)
        for (size_t m = 0; m < meshes->array.size(); ++m) {
            const ios::JsonValue* primitives = meshes->array[m].Find("primitives");
            if (primitives == nullptr || primitives->type != ios::JsonValue::Type::kArray)
                continue;
            const ios::JsonValue* meshName = meshes->array[m].Find("name");
            const std::string named = meshName != nullptr && meshName->type == ios::JsonValue::Type::kString
                                          ? "mesh " + meshName->string
                                          : "mesh " + std::to_string(m);
            for (const ios::JsonValue& primitive : primitives->array) {
                // Blend shapes and their weight curves have no place in what the import makes: refused by name
                // rather than left out without a word.
                const ios::JsonValue* targets = primitive.Find("targets");
                if (targets != nullptr && targets->type == ios::JsonValue::Type::kArray && !targets->array.empty())
                    return named + " has " + std::to_string(targets->array.size()) +
                           " morph targets: blend shapes and their weights are not imported";
                bool rgb = false;
                const ios::JsonValue* attributes = primitive.Find("attributes");
                const ios::JsonValue* color = attributes != nullptr ? attributes->Find("COLOR_0") : nullptr;
                if (color != nullptr && color->type == ios::JsonValue::Type::kNumber && accessors != nullptr &&
                    accessors->type == ios::JsonValue::Type::kArray && color->number >= 0 &&
                    color->number < double(accessors->array.size())) {
                    const ios::JsonValue* type = accessors->array[size_t(color->number)].Find("type");
                    rgb = type != nullptr && type->type == ios::JsonValue::Type::kString && type->string == "VEC3";
                }
                rgbColors.push_back(rgb);
            }
        }
    return "";
}

// Objects made during one import; destroyed together unless the import succeeds.
class MadeObjects {
public:
    ~MadeObjects() {
        if (m_Keep)
            return;
        std::vector<int32_t> ids;
        for (Object* o : m_Objects)
            ids.push_back(o->GetInstanceID());
        DestroyObjectsWithHierarchies(ids.data(), static_cast<int>(ids.size()));
    }
    // Every class made here is checked to be registered before the import starts (ImportModel).
    template <class T> T* Make(const std::string& name) {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        object->Reset();
        object->SetName(name.c_str());
        m_Objects.push_back(object);
        return object;
    }
    void Keep() { m_Keep = true; }
    const std::vector<Object*>& All() const { return m_Objects; }

private:
    std::vector<Object*> m_Objects;
    bool m_Keep = false;
};

Matrix4x4f ToMatrix(const aiMatrix4x4& m) {
    Matrix4x4f out;
    const float rows[4][4] = {
        {m.a1, m.a2, m.a3, m.a4}, {m.b1, m.b2, m.b3, m.b4}, {m.c1, m.c2, m.c3, m.c4}, {m.d1, m.d2, m.d3, m.d4}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.Get(r, c) = rows[r][c];
    return out;
}

bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(const aiVector3D& v) {
    return Finite(v.x) && Finite(v.y) && Finite(v.z);
}
bool Finite(const aiQuaternion& q) {
    return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w);
}
bool Finite(const aiMatrix4x4& m) {
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            if (!Finite(m[r][c]))
                return false;
    return true;
}

struct Importer {
    std::string file; // the path as given, for messages
    const ModelImportSettings& settings;
    const aiScene& scene;
    MadeObjects& made;
    ImportedModel& out;
    std::string error;
    std::map<const aiNode*, GameObject*> nodeObjects;
    std::map<std::string, GameObject*> byName;
    std::vector<Material*> materials; // per file material, made on first use
    // Per scene mesh (glTF): its colours carry no alpha (COLOR_0 of three components), which is 1.
    std::vector<bool> rgbColors;
    // Meshes of points or lines met (each node's use counts) and those already warned about.
    unsigned skippedMeshes = 0;
    std::set<unsigned> warnedMeshes;
    // A glTF's stepped channels (null for other formats).
    const GltfPrep* gltf = nullptr;
    // The reflective materials' shader, once the first of them is made.
    Shader* reflective = nullptr;

    bool Fail(const std::string& why) {
        if (error.empty())
            error = file + ": " + why;
        return false;
    }

    bool CheckCounts() {
        const ModelImportLimits& l = settings.limits;
        if (scene.mNumMeshes == 0)
            return Fail("holds no mesh");
        if (scene.mNumMeshes > l.maxMeshes)
            return Fail("holds " + std::to_string(scene.mNumMeshes) + " meshes, more than " +
                        std::to_string(l.maxMeshes));
        if (scene.mNumMaterials > l.maxMaterials)
            return Fail("holds more than " + std::to_string(l.maxMaterials) + " materials");
        if (scene.mNumAnimations > l.maxAnimations)
            return Fail("holds more than " + std::to_string(l.maxAnimations) + " animations");
        uint64_t total = 0;
        for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
            const aiMesh& mesh = *scene.mMeshes[m];
            total += mesh.mNumVertices;
            if (mesh.mNumBones > l.maxBones)
                return Fail("mesh " + std::string(mesh.mName.C_Str()) + " has more than " + std::to_string(l.maxBones) +
                            " bones");
            if (mesh.mMaterialIndex >= scene.mNumMaterials)
                return Fail("mesh " + std::string(mesh.mName.C_Str()) + " names a material the file lacks");
            if (mesh.mNumAnimMeshes > 0)
                return Fail("mesh " + std::string(mesh.mName.C_Str()) + " has " + std::to_string(mesh.mNumAnimMeshes) +
                            " morph targets: blend shapes and their weights are not imported");
        }
        if (total > l.maxTotalVertices)
            return Fail("holds " + std::to_string(total) + " vertices, more than " +
                        std::to_string(l.maxTotalVertices));
        for (unsigned a = 0; a < scene.mNumAnimations; ++a) {
            const aiAnimation& anim = *scene.mAnimations[a];
            if (anim.mNumChannels > l.maxChannels)
                return Fail("animation " + std::string(anim.mName.C_Str()) + " has too many channels");
            for (unsigned c = 0; c < anim.mNumChannels; ++c) {
                const aiNodeAnim& ch = *anim.mChannels[c];
                if (ch.mNumPositionKeys > l.maxKeysPerChannel || ch.mNumRotationKeys > l.maxKeysPerChannel ||
                    ch.mNumScalingKeys > l.maxKeysPerChannel)
                    return Fail("animation " + std::string(anim.mName.C_Str()) + " has more than " +
                                std::to_string(l.maxKeysPerChannel) + " keys on one channel");
            }
        }
        return true;
    }

    std::string NodeName(const aiString& imported) const {
        return gltf != nullptr ? gltf->NodeName(imported.C_Str()) : std::string(imported.C_Str());
    }

    // The hierarchy: one game object per node (depth first, children in file order).
    bool MakeNode(const aiNode& node, Transform* parent, uint32_t depth, uint32_t& count, const std::string& name) {
        if (++count > settings.limits.maxNodes)
            return Fail("holds more than " + std::to_string(settings.limits.maxNodes) + " nodes");
        if (depth > 256)
            return Fail("nests its nodes deeper than 256");
        if (!Finite(node.mTransformation))
            return Fail("node " + std::string(node.mName.C_Str()) + " has a transform that is not finite");
        GameObject* go = made.Make<GameObject>(name);
        Transform* transform = made.Make<Transform>("");
        go->AttachComponent(*transform);
        go->SetSelfActiveInternal(true);
        if (parent != nullptr) {
            transform->SetParent(parent, false);
        }
        aiVector3D scale, position;
        aiQuaternion rotation;
        node.mTransformation.Decompose(scale, rotation, position);
        transform->SetLocalPosition(Vector3f(position.x, position.y, position.z));
        transform->SetLocalRotation(Quaternionf(rotation.x, rotation.y, rotation.z, rotation.w));
        transform->SetLocalScale(Vector3f(scale.x, scale.y, scale.z));
        nodeObjects[&node] = go;
        // Names as the importer gives them, each a node's own in a glTF (GltfPrep::sharedNames): bones and channels
        // find the node they name. The first of a name wins in other formats.
        byName.emplace(node.mName.C_Str(), go);
        if (parent == nullptr)
            out.root = go;
        for (unsigned c = 0; c < node.mNumChildren; ++c)
            if (!MakeNode(*node.mChildren[c], transform, depth + 1, count, NodeName(node.mChildren[c]->mName)))
                return false;
        return true;
    }

    Material* MaterialFor(unsigned index) {
        if (materials.empty())
            materials.resize(scene.mNumMaterials, nullptr);
        if (materials[index] != nullptr)
            return materials[index];
        const aiMaterial& source = *scene.mMaterials[index];
        aiString name;
        source.Get(AI_MATKEY_NAME, name);
        aiColor4D diffuse(1, 1, 1, 1);
        if (source.Get(AI_MATKEY_BASE_COLOR, diffuse) != aiReturn_SUCCESS)
            source.Get(AI_MATKEY_COLOR_DIFFUSE, diffuse);
        float opacity = 1;
        if (source.Get(AI_MATKEY_OPACITY, opacity) == aiReturn_SUCCESS && Finite(opacity))
            diffuse.a = std::clamp(opacity, 0.0f, 1.0f) * diffuse.a;
        Material* material = made.Make<Material>(name.length ? name.C_Str() : "Material");
        // Only the colour is taken: a base-colour texture is said to be left out, not dropped in silence.
        for (aiTextureType type : {aiTextureType_BASE_COLOR, aiTextureType_DIFFUSE}) {
            aiString texture;
            if (source.GetTextureCount(type) > 0 && source.GetTexture(type, 0, &texture) == aiReturn_SUCCESS) {
                out.warnings.push_back(file + ": the base-colour texture " + texture.C_Str() + " of material " +
                                       material->GetName() + " is not imported; the material shows its colour only");
                break;
            }
        }
        Shader* shader = settings.shader;
        if (std::string_view(material->GetName()).ends_with("_ref") && settings.reflectiveShader) {
            if (reflective == nullptr)
                reflective = settings.reflectiveShader();
            if (reflective != nullptr)
                shader = reflective;
        }
        if (shader != nullptr)
            material->SetShader(shader);
        auto unit = [](float v) { return Finite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; };
        material->SetColor(Tincture::PropertyNameRegistry::Init("_Color"),
                           ColorValue{unit(diffuse.r), unit(diffuse.g), unit(diffuse.b), unit(diffuse.a)});
        materials[index] = material;
        out.materials.push_back(material);
        return material;
    }

    // The node's meshes as the sub-meshes of one engine mesh, with a renderer on the node's game object.
    bool MakeMesh(const aiNode& node) {
        GameObject* go = nodeObjects[&node];
        std::vector<Vector3f> vertices, normals;
        std::vector<Vector2f> uvs;
        std::vector<ColorRGBAf> colors;
        std::vector<std::vector<uint32_t>> subMeshes;
        std::vector<Material*> subMaterials;
        // Bones by name across the node's meshes, in the order they first appear.
        std::vector<std::string> boneNames;
        std::vector<Matrix4x4f> bindPoses;
        std::map<std::string, int32_t> boneIndex;
        std::vector<std::vector<std::pair<float, int32_t>>> influences;
        bool skinned = false;
        for (unsigned i = 0; i < node.mNumMeshes; ++i) {
            if (node.mMeshes[i] >= scene.mNumMeshes)
                return Fail("node " + std::string(node.mName.C_Str()) + " names a mesh the file lacks");
            skinned = skinned || scene.mMeshes[node.mMeshes[i]]->mNumBones > 0;
        }
        for (unsigned i = 0; i < node.mNumMeshes; ++i) {
            const aiMesh& mesh = *scene.mMeshes[node.mMeshes[i]];
            const std::string meshName = mesh.mName.C_Str();
            if (mesh.mPrimitiveTypes & ~static_cast<unsigned>(aiPrimitiveType_TRIANGLE)) {
                // The game's shaders draw triangles only: the rest of the model is sound without these, so they
                // are left out with a warning (a model of nothing else is refused once all its meshes are seen).
                ++skippedMeshes;
                if (warnedMeshes.insert(node.mMeshes[i]).second) {
                    const bool points = mesh.mPrimitiveTypes & aiPrimitiveType_POINT;
                    const bool lines = mesh.mPrimitiveTypes & aiPrimitiveType_LINE;
                    const std::string kind = points && lines ? "points and lines" : points ? "points" : "lines";
                    out.warnings.push_back(file + ": the " + kind + " of mesh " + meshName +
                                           " are not imported; only triangles are drawn");
                }
                continue;
            }
            const size_t base = vertices.size();
            if (base + mesh.mNumVertices > settings.limits.maxVerticesPerMesh)
                return Fail("node " + std::string(node.mName.C_Str()) + " has more than " +
                            std::to_string(settings.limits.maxVerticesPerMesh) + " vertices in one mesh");
            const aiMaterial& mat = *scene.mMaterials[mesh.mMaterialIndex];
            aiColor4D flat(1, 1, 1, 1);
            if (mat.Get(AI_MATKEY_BASE_COLOR, flat) != aiReturn_SUCCESS)
                mat.Get(AI_MATKEY_COLOR_DIFFUSE, flat);
            for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
                const aiVector3D& p = mesh.mVertices[v];
                const aiVector3D n = mesh.HasNormals() ? mesh.mNormals[v] : aiVector3D(0, 1, 0);
                if (!Finite(p) || !Finite(n))
                    return Fail("mesh " + meshName + " has a vertex that is not finite");
                vertices.push_back(Vector3f(p.x, p.y, p.z));
                normals.push_back(Vector3f(n.x, n.y, n.z));
                const aiVector3D uv = mesh.HasTextureCoords(0) ? mesh.mTextureCoords[0][v] : aiVector3D(0, 0, 0);
                uvs.push_back(Vector2f(Finite(uv.x) ? uv.x : 0, Finite(uv.y) ? uv.y : 0));
                // Vertex colours when the file has them, else the material's flat colour, so a vertex-colour
                // shader shows every part in its colour either way.
                aiColor4D c = mesh.HasVertexColors(0) ? mesh.mColors[0][v] : flat;
                if (mesh.HasVertexColors(0) && node.mMeshes[i] < rgbColors.size() && rgbColors[node.mMeshes[i]])
                    c.a = 1;
                auto unit = [](float x) { return Finite(x) ? std::clamp(x, 0.0f, 1.0f) : 1.0f; };
                colors.push_back(ColorRGBAf(unit(c.r), unit(c.g), unit(c.b), unit(c.a)));
            }
            influences.resize(vertices.size());
            for (unsigned b = 0; b < mesh.mNumBones; ++b) {
                const aiBone& bone = *mesh.mBones[b];
                const std::string name = bone.mName.C_Str();
                if (!Finite(bone.mOffsetMatrix))
                    return Fail("bone " + name + " has a bind pose that is not finite");
                auto found = boneIndex.find(name);
                if (found == boneIndex.end()) {
                    if (boneNames.size() >= settings.limits.maxBones)
                        return Fail("node " + std::string(node.mName.C_Str()) + " uses more than " +
                                    std::to_string(settings.limits.maxBones) + " bones");
                    found = boneIndex.emplace(name, static_cast<int32_t>(boneNames.size())).first;
                    boneNames.push_back(name);
                    bindPoses.push_back(ToMatrix(bone.mOffsetMatrix));
                }
                for (unsigned w = 0; w < bone.mNumWeights; ++w) {
                    const aiVertexWeight& weight = bone.mWeights[w];
                    if (weight.mVertexId >= mesh.mNumVertices || !Finite(weight.mWeight))
                        return Fail("bone " + name + " weighs a vertex the mesh lacks");
                    if (weight.mWeight > 0)
                        influences[base + weight.mVertexId].push_back({weight.mWeight, found->second});
                }
            }
            std::vector<uint32_t> indices;
            for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
                const aiFace& face = mesh.mFaces[f];
                if (face.mNumIndices != 3)
                    return Fail("mesh " + meshName + " has a face of " + std::to_string(face.mNumIndices) +
                                " corners among its triangles");
                for (unsigned k = 0; k < 3; ++k) {
                    if (face.mIndices[k] >= mesh.mNumVertices)
                        return Fail("mesh " + meshName + " has a face outside its vertices");
                    indices.push_back(static_cast<uint32_t>(base + face.mIndices[k]));
                }
            }
            subMeshes.push_back(std::move(indices));
            subMaterials.push_back(MaterialFor(mesh.mMaterialIndex));
        }
        if (subMeshes.empty())
            return true;

        Mesh* mesh = made.Make<Mesh>(node.mName.length ? NodeName(node.mName) : go->GetName());
        mesh->SetVertices(vertices.data(), vertices.size());
        mesh->SetNormals(normals.data(), normals.size());
        mesh->SetUv(0, uvs.data(), uvs.size());
        mesh->SetColorsConverting(colors.data(), colors.size());
        mesh->SetSubMeshCount(subMeshes.size(), false);
        for (size_t s = 0; s < subMeshes.size(); ++s)
            if (!mesh->SetTriangles(subMeshes[s].data(), subMeshes[s].size(), s))
                return Fail("the triangles of node " + std::string(node.mName.C_Str()) + " were refused");
        if (skinned) {
            std::vector<BoneInfluence>& skin = mesh->GetSkin();
            skin.assign(vertices.size(), BoneInfluence());
            for (size_t v = 0; v < vertices.size(); ++v) {
                auto& list = influences[v];
                // The four heaviest, heaviest first, normalised to one (a vertex no bone weighs follows the first).
                std::stable_sort(list.begin(), list.end(),
                                 [](const auto& a, const auto& b) { return a.first > b.first; });
                if (list.size() > 4)
                    list.resize(4);
                float total = 0;
                for (const auto& [w, bone] : list)
                    total += w;
                if (list.empty() || total <= 0) {
                    skin[v].weight[0] = 1;
                    continue;
                }
                for (size_t k = 0; k < list.size(); ++k) {
                    skin[v].weight[k] = list[k].first / total;
                    skin[v].boneIndex[k] = list[k].second;
                }
            }
            mesh->GetBindPoses() = bindPoses;
        }
        mesh->RecalculateBounds();
        out.meshes.push_back(mesh);

        if (!skinned) {
            MeshFilter* filter = made.Make<MeshFilter>("");
            go->AttachComponent(*filter);
            filter->SetSharedMesh(PPtr<Mesh>(mesh));
            MeshRenderer* renderer = made.Make<MeshRenderer>("");
            go->AttachComponent(*renderer);
            renderer->SetMaterialCount(static_cast<int>(subMaterials.size()));
            for (size_t s = 0; s < subMaterials.size(); ++s)
                renderer->SetMaterial(PPtr<Material>(subMaterials[s]), static_cast<int>(s));
            return true;
        }
        SkinnedMeshRenderer* renderer = made.Make<SkinnedMeshRenderer>("");
        go->AttachComponent(*renderer);
        renderer->SetMesh(PPtr<Mesh>(mesh));
        renderer->SetMaterialCount(static_cast<int>(subMaterials.size()));
        for (size_t s = 0; s < subMaterials.size(); ++s)
            renderer->SetMaterial(PPtr<Material>(subMaterials[s]), static_cast<int>(s));
        std::vector<PPtr<Transform>> bones;
        std::set<Transform*> boneSet;
        for (const std::string& name : boneNames) {
            auto found = byName.find(name);
            if (found == byName.end())
                return Fail("bone " + name + " is not a node of the file");
            bones.push_back(PPtr<Transform>(found->second->GetTransform()));
            boneSet.insert(found->second->GetTransform());
        }
        renderer->SetBones(bones);
        // The root bone is the first bone none of whose ancestors is a bone: the skeleton's top.
        for (const PPtr<Transform>& bone : bones) {
            bool top = true;
            for (Transform* up = bone->GetParent(); up != nullptr && top; up = up->GetParent())
                top = boneSet.count(up) == 0;
            if (top) {
                renderer->SetRootBone(bone);
                break;
            }
        }
        renderer->SetUpdateWhenOffscreen(false);
        return true;
    }

    bool MakeMeshes(const aiNode& node) {
        if (node.mNumMeshes > 0 && !MakeMesh(node))
            return false;
        for (unsigned c = 0; c < node.mNumChildren; ++c)
            if (!MakeMeshes(*node.mChildren[c]))
                return false;
        return true;
    }

    // Linear keys as a Hermite curve: each key's slopes are those of its neighbouring segments. Stepped keys hold
    // their value until the next key: infinite slopes, which the curves take as a step.
    template <class T, class Key, class Convert>
    bool Curve(AnimationCurveTpl<T>& curve, const Key* keys, unsigned count, double ticksPerSecond, Convert convert,
               const std::string& what, bool stepped = false) {
        std::vector<float> times;
        std::vector<T> values;
        for (unsigned k = 0; k < count; ++k) {
            const double t = keys[k].mTime / ticksPerSecond;
            if (!std::isfinite(t) || t < -1e6 || t > 1e6 || !Finite(keys[k].mValue))
                return Fail(what + " has a key that is not finite");
            if (!times.empty() && static_cast<float>(t) <= times.back())
                return Fail(what + " has keys out of time order");
            times.push_back(static_cast<float>(t));
            values.push_back(convert(keys[k].mValue, values.empty() ? nullptr : &values.back()));
        }
        for (size_t k = 0; k < times.size(); ++k) {
            T in = CurveZeroValue<T>(), outSlope = CurveZeroValue<T>();
            if (k > 0)
                in = (values[k] - values[k - 1]) * (1.0f / (times[k] - times[k - 1]));
            if (k + 1 < times.size())
                outSlope = (values[k + 1] - values[k]) * (1.0f / (times[k + 1] - times[k]));
            if (k == 0)
                in = outSlope;
            if (k + 1 == times.size())
                outSlope = in;
            if (stepped) {
                T step;
                float* c = reinterpret_cast<float*>(&step);
                for (size_t i = 0; i < sizeof(T) / sizeof(float); ++i)
                    c[i] = std::numeric_limits<float>::infinity();
                in = outSlope = step;
            }
            curve.AddKey(KeyframeTpl<T>(times[k], values[k], in, outSlope));
        }
        return true;
    }

    bool MakeClips() {
        if (!settings.importClips)
            return true;
        GameObject* root = out.root;
        if (gltf != nullptr && !gltf->stepped.empty() && gltf->animations != scene.mNumAnimations)
            return Fail("has stepped keys, and its animations do not match the importer's one for one");
        auto stepsOn = [&](unsigned a, const aiNodeAnim& ch, const char* path) {
            return gltf != nullptr && gltf->stepped.count({size_t(a), std::string(ch.mNodeName.C_Str()), path}) != 0;
        };
        for (unsigned a = 0; a < scene.mNumAnimations; ++a) {
            const aiAnimation& anim = *scene.mAnimations[a];
            std::string name = anim.mName.length ? anim.mName.C_Str() : "clip" + std::to_string(a);
            const double tps =
                anim.mTicksPerSecond > 0 && std::isfinite(anim.mTicksPerSecond) ? anim.mTicksPerSecond : 25.0;
            AnimationClip* clip = made.Make<AnimationClip>(name);
            clip->m_AnimationType = AnimationClip::kLegacy;
            clip->m_SampleRate = 30;
            for (unsigned c = 0; c < anim.mNumChannels; ++c) {
                const aiNodeAnim& ch = *anim.mChannels[c];
                auto node = byName.find(ch.mNodeName.C_Str());
                if (node == byName.end())
                    return Fail("animation " + name + " moves " + ch.mNodeName.C_Str() + ", which is not a node");
                const std::string path = TransformPathBelow(*root, *node->second);
                const std::string what = "animation " + name + " on " + ch.mNodeName.C_Str();
                const Transform* t = node->second->GetTransform();
                // A channel that only repeats the node's rest value is left out (the file formats fill them in).
                auto restPosition = t->GetLocalPosition();
                auto restRotation = t->GetLocalRotation();
                auto restScale = t->GetLocalScale();
                auto same3 = [](const aiVector3D& v, const Vector3f& r) {
                    return std::fabs(v.x - r.x) < 1e-6f && std::fabs(v.y - r.y) < 1e-6f && std::fabs(v.z - r.z) < 1e-6f;
                };
                auto vec3 = [](const aiVector3D& v, const Vector3f*) { return Vector3f(v.x, v.y, v.z); };
                if (ch.mNumPositionKeys > 1 ||
                    (ch.mNumPositionKeys == 1 && !same3(ch.mPositionKeys[0].mValue, restPosition))) {
                    Vector3Curve curve;
                    curve.path = path;
                    if (!Curve(curve.curve, ch.mPositionKeys, ch.mNumPositionKeys, tps, vec3, what,
                               stepsOn(a, ch, "translation")))
                        return false;
                    clip->m_PositionCurves.push_back(std::move(curve));
                }
                if (ch.mNumScalingKeys > 1 ||
                    (ch.mNumScalingKeys == 1 && !same3(ch.mScalingKeys[0].mValue, restScale))) {
                    Vector3Curve curve;
                    curve.path = path;
                    if (!Curve(curve.curve, ch.mScalingKeys, ch.mNumScalingKeys, tps, vec3, what, stepsOn(a, ch, "scale")))
                        return false;
                    clip->m_ScaleCurves.push_back(std::move(curve));
                }
                const bool restRot =
                    ch.mNumRotationKeys == 1 && std::fabs(std::fabs(ch.mRotationKeys[0].mValue.x * restRotation.x +
                                                                    ch.mRotationKeys[0].mValue.y * restRotation.y +
                                                                    ch.mRotationKeys[0].mValue.z * restRotation.z +
                                                                    ch.mRotationKeys[0].mValue.w * restRotation.w) -
                                                          1) < 1e-6f;
                if (ch.mNumRotationKeys > 1 || (ch.mNumRotationKeys == 1 && !restRot)) {
                    QuaternionCurve curve;
                    curve.path = path;
                    // Each key on the previous key's side of the sphere, so the curve takes the short way.
                    auto quat = [](const aiQuaternion& q, const Quaternionf* previous) {
                        Quaternionf r(q.x, q.y, q.z, q.w);
                        if (previous &&
                            r.x * previous->x + r.y * previous->y + r.z * previous->z + r.w * previous->w < 0)
                            r = Quaternionf(-r.x, -r.y, -r.z, -r.w);
                        return r;
                    };
                    if (!Curve(curve.curve, ch.mRotationKeys, ch.mNumRotationKeys, tps, quat, what,
                               stepsOn(a, ch, "rotation")))
                        return false;
                    clip->m_RotationCurves.push_back(std::move(curve));
                }
            }
            clip->ClipWasModified(false);
            out.clips.push_back(clip);
        }
        if (out.clips.empty() || !settings.legacyAnimation)
            return true;
        Animation* animation = made.Make<Animation>("");
        root->AttachComponent(*animation);
        // The first clip plays by itself, as the component's default has it; the model's description may choose
        // another clip or turn that off.
        animation->SetClip(out.clips.front());
        for (AnimationClip* clip : out.clips)
            animation->AddClip(clip, clip->GetName());
        return true;
    }
};

} // namespace

std::string TransformPathBelow(const GameObject& root, const GameObject& object) {
    std::string path;
    for (Transform* t = object.GetTransform(); t != nullptr && t != root.GetTransform(); t = t->GetParent()) {
        const std::string name = t->GetGameObject() ? t->GetGameObject()->GetName() : "";
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

bool ImportModel(const std::string& contentRoot, const std::string& relativePath, const std::string& rootName,
                 const ModelImportSettings& settings, ImportedModel& out, std::string& error) {
    out = ImportedModel();
    const fs::path relative(relativePath);
    if (relativePath.empty() || relative.is_absolute() || relativePath.find('\0') != std::string::npos) {
        error = relativePath + ": a model is named by a path relative to the content folder";
        return false;
    }
    for (const auto& part : relative)
        if (part == "..") {
            error = relativePath + ": the path climbs out of the content folder";
            return false;
        }
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::path(contentRoot), ec);
    const fs::path file = fs::weakly_canonical(root / relative, ec);
    // Also through links: the file itself must resolve inside the folder.
    const auto mismatch = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (ec || mismatch.first != root.end()) {
        error = relativePath + ": the file lies outside the content folder";
        return false;
    }
    std::string extension = file.extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".gltf" && extension != ".glb" && extension != ".obj") {
        error = relativePath + ": a model is a .gltf, .glb or .obj file";
        return false;
    }
    if (!fs::is_regular_file(file, ec)) {
        error = relativePath + ": cannot read the file";
        return false;
    }
    const uint64_t size = fs::file_size(file, ec);
    if (ec || size > settings.limits.maxFileBytes) {
        error = relativePath + ": the file is larger than " + std::to_string(settings.limits.maxFileBytes) + " bytes";
        return false;
    }

    // A program without a module (the animation module, say) cannot make its objects: say which, never crash.
    std::vector<std::pair<int32_t, const char*>> classes = {{GameObject::kClassID, "GameObject"},
                                                            {Transform::kClassID, "Transform"},
                                                            {Mesh::kClassID, "Mesh"},
                                                            {Material::kClassID, "Material"},
                                                            {MeshFilter::kClassID, "MeshFilter"},
                                                            {MeshRenderer::kClassID, "MeshRenderer"},
                                                            {SkinnedMeshRenderer::kClassID, "SkinnedMeshRenderer"}};
    if (settings.importClips)
        classes.push_back({AnimationClip::kClassID, "AnimationClip"});
    if (settings.importClips && settings.legacyAnimation)
        classes.push_back({Animation::kClassID, "Animation"});
    for (const auto& [classID, name] : classes) {
        if (Object::ClassIDToRTTI(classID) == nullptr) {
            error = relativePath + ": the class " + name + " is not registered in this program";
            return false;
        }
    }

    if (extension == ".obj") {
        const std::string problem = ObjProblem(file, settings.limits.maxFileBytes);
        if (!problem.empty()) {
            error = relativePath + ": " + problem;
            return false;
        }
    }
    std::vector<bool> rgbColors;
    GltfPrep prep;
    if (extension == ".gltf" || extension == ".glb") {
        const std::string problem = GltfProblem(file, extension == ".glb", settings.limits.maxJsonDepth,
                                                settings.limits.maxFileBytes, rgbColors, prep);
        if (!problem.empty()) {
            error = relativePath + ": " + problem;
            return false;
        }
    }

    Assimp::Importer importer;
    auto* io = new ConfinedIOSystem(file.parent_path(), settings.limits.maxFileBytes);
    if (!prep.rewritten.empty())
        io->Replace(file, std::move(prep.rewritten));
    importer.SetIOHandler(io);
    importer.SetPropertyInteger(AI_CONFIG_PP_LBW_MAX_WEIGHTS, 4);
    // Left-handed (Z mirrored, winding flipped); UVs stay as the importers give them (origin bottom left).
    const unsigned flags = aiProcess_Triangulate | aiProcess_GenNormals | aiProcess_LimitBoneWeights |
                           aiProcess_MakeLeftHanded | aiProcess_FlipWindingOrder | aiProcess_ValidateDataStructure |
                           aiProcess_SortByPType;
    const aiScene* scene = importer.ReadFile(file.string(), flags);
    if (scene == nullptr || scene->mRootNode == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
        error = relativePath + ": not a model the importer reads (" +
                (scene == nullptr ? std::string(importer.GetErrorString()) : std::string("incomplete scene")) + ")";
        return false;
    }
    MadeObjects made;
    Importer work{relativePath, settings, *scene, made, out, {}, {}, {}, {}, {}, 0, {}, &prep};
    for (const std::string& warning : prep.warnings)
        out.warnings.push_back(relativePath + ": " + warning);
    // The primitives and the importer's meshes pair up one to one when their counts agree.
    if (rgbColors.size() == scene->mNumMeshes)
        work.rgbColors = rgbColors;
    uint32_t nodes = 0;
    const bool ok = work.CheckCounts() && work.MakeNode(*scene->mRootNode, nullptr, 0, nodes, rootName) &&
                    work.MakeMeshes(*scene->mRootNode) &&
                    (!out.meshes.empty() || work.skippedMeshes == 0 ||
                     work.Fail("holds only points and lines, which are not imported: the prefab would show nothing")) &&
                    work.MakeClips();
    if (!ok) {
        error = work.error;
        out = ImportedModel();
        return false;
    }
    made.Keep();
    for (Object* o : made.All())
        if (o != out.root)
            out.objects.push_back(o);
    return true;
}
