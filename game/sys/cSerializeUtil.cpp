#include "game/sys/cSerializeUtil.h"

#include <algorithm>

namespace Tovrin1::Sys {

namespace ser = System::Runtime::Serialization;

namespace {
[[noreturn]] void ThrowDataFileError(const std::string& reason) {
    throw System::FormatException(System::String::FromUTF8("Data file unreadable: " + reason));
}
} // namespace

std::vector<uint8_t> cSerializeUtil::Save(const Graph& obj) {
    std::vector<uint8_t> out;
    std::string error;
    if (!ser::WriteObjectGraph(obj, out, &error))
        throw System::ArgumentException(System::String::FromUTF8("Cannot serialise: " + error));
    return out;
}

cSerializeUtil::Graph cSerializeUtil::Load(const std::vector<uint8_t>& data,
                                           const std::vector<std::string>& allowedClasses) {
    ser::ObjectGraphReadLimits limits;
    limits.allowType = [&allowedClasses](const std::string& typeName) {
        return typeName == ser::kStringInt32DictionaryType ||
               std::find(allowedClasses.begin(), allowedClasses.end(), typeName) != allowedClasses.end();
    };
    std::string error;
    Graph graph = ser::ReadObjectGraph(data.data(), data.size(), limits, &error);
    if (!graph)
        ThrowDataFileError(error);
    return graph;
}

std::vector<std::string> cSerializeUtil::LoadStringArray(const std::vector<uint8_t>& data) {
    std::string error;
    auto values = ser::ReadStringArray(data.data(), data.size(), &error);
    if (!values)
        ThrowDataFileError(error);
    std::vector<std::string> out;
    out.reserve(values->size());
    for (auto& v : *values)
        out.push_back(v ? std::move(*v) : std::string());
    return out;
}

std::vector<std::pair<std::string, int32_t>> cSerializeUtil::LoadStringIntMap(const std::vector<uint8_t>& data) {
    std::string error;
    auto entries = ser::ReadStringInt32Dictionary(data.data(), data.size(), &error);
    if (!entries)
        ThrowDataFileError(error);
    return std::move(*entries);
}

} // namespace Tovrin1::Sys
