// libFuzzer target: the runtime's XML serialiser reading a data file (cSerializeUtil.LoadXml reads through it) into a
// data class with every member form the game's files use: text, numbers, flags and plain enums, a struct, nested
// classes, lists of classes, arrays of numbers and strings, lists of arrays and a self-typed member. Any input must
// end in an object or an InvalidOperationException; an object that was read must write again, and what it writes
// must read back to the same text. Any other exception, a crash or a leak is a finding. Built by scripts/fuzz.sh
// (see docs/fuzzing.md); the seed is tools/fuzz/inputs/XmlSerializerFuzzer-sample.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/runtime/Array.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/List.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "platform/runtime/XmlSerializer.h"

namespace XmlFuzz {

using System::String;
using System::Collections::Generic::List;

enum class eGrade : int32_t { None = 0, Low = 1, High = 2 };
enum class eTrack : uint8_t { Road = 1, Tunnel = 2, Bridge = 4 }; // a flags enum

struct Point {
    float x = 0;
    float y = 0;
};

class cLeg : public System::Object {
    TAVRO_SCRIPT_CLASS(cLeg, System::Object)

    String name;
    int32_t id = 0;
    eGrade grade = eGrade::None;
    Point at;
};

class cCourse : public System::Object {
    TAVRO_SCRIPT_CLASS(cCourse, System::Object)

    String title;
    int64_t best = 0;
    uint8_t small = 0;
    char16_t letter = 0;
    bool open = false;
    float speed = 0;
    double length = 0;
    eGrade grade = eGrade::None;
    eTrack track = eTrack::Road;
    Point start;
    Ref<cLeg> boss;
    Ref<List<Ref<cLeg>>> legs;
    Ref<System::Array<int32_t>> times;
    Ref<System::Array<String>> notes;
    Ref<List<Ref<System::Array<int32_t>>>> waves;
    Ref<cCourse> next;
};

TAVRO_REGISTER_SCRIPT_CLASS(cLeg, "Tovrin1.Fuzz", "Tovrin1.dll") {
    klass.Field<&cLeg::name>();
    klass.Field<&cLeg::id>();
    klass.Field<&cLeg::grade>();
    klass.Field<&cLeg::at>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cCourse, "Tovrin1.Fuzz", "Tovrin1.dll") {
    klass.Field<&cCourse::title>();
    klass.Field<&cCourse::best>();
    klass.Field<&cCourse::small>();
    klass.Field<&cCourse::letter>();
    klass.Field<&cCourse::open>();
    klass.Field<&cCourse::speed>();
    klass.Field<&cCourse::length>();
    klass.Field<&cCourse::grade>();
    klass.Field<&cCourse::track>();
    klass.Field<&cCourse::start>();
    klass.Field<&cCourse::boss>();
    klass.Field<&cCourse::legs>();
    klass.Field<&cCourse::times>();
    klass.Field<&cCourse::notes>();
    klass.Field<&cCourse::waves>();
    klass.Field<&cCourse::next>();
}

} // namespace XmlFuzz

TAVRO_DECLARE_SCRIPT_TYPE(XmlFuzz::eGrade)
TAVRO_DECLARE_SCRIPT_TYPE(XmlFuzz::eTrack)
TAVRO_DECLARE_SCRIPT_TYPE(XmlFuzz::Point)
TAVRO_REGISTER_SCRIPT_TYPE(XmlFuzz::eGrade, "Tovrin1.Fuzz", "eGrade", "Tovrin1.dll") {
    klass.EnumValue("None", XmlFuzz::eGrade::None).EnumValue("Low", XmlFuzz::eGrade::Low);
    klass.EnumValue("High", XmlFuzz::eGrade::High);
}
TAVRO_REGISTER_SCRIPT_TYPE(XmlFuzz::eTrack, "Tovrin1.Fuzz", "eTrack", "Tovrin1.dll") {
    klass.ClassAttribute("System.FlagsAttribute");
    klass.EnumValue("Road", XmlFuzz::eTrack::Road).EnumValue("Tunnel", XmlFuzz::eTrack::Tunnel);
    klass.EnumValue("Bridge", XmlFuzz::eTrack::Bridge);
}
TAVRO_REGISTER_SCRIPT_TYPE(XmlFuzz::Point, "Tovrin1.Fuzz", "Point", "Tovrin1.dll") {
    klass.Field<&XmlFuzz::Point::x>();
    klass.Field<&XmlFuzz::Point::y>();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using System::Xml::Serialization::XmlSerializer;
    static const XmlSerializer serializer(XmlFuzz::cCourse::StaticClass());
    Ref<System::Object> read;
    try {
        read = serializer.Deserialize(reinterpret_cast<const char*>(data), size);
    } catch (const System::InvalidOperationException&) {
        return 0; // refused with its place: the expected answer to bad bytes
    } catch (...) {
        std::abort();
    }
    try {
        const std::string written = serializer.Serialize(read);
        const std::string again = serializer.Serialize(serializer.Deserialize(written.data(), written.size()));
        if (again != written)
            std::abort();
    } catch (...) {
        std::abort(); // what was read must write and read back
    }
    return 0;
}
