/*
 * Moves script field values between script instances and four kinds of transfer: binary read,
 * binary write, type tree and reference remap. When a class is compiled, the selectors at the end
 * classify a field into a form, and the form and the transfer kind together pick one template
 * instance as the command's callback. When a list runs, each callback gets its command and the
 * shared args, which carry the instance, the transfer, the command cursor and the current array
 * slot. Array fields work in two stages: a wrapper opens the container and puts it in the slot,
 * then the element converter fills or reads it, and the wrapper stores it back where needed.
 * Nested classes take their inline commands off the cursor and run them on the inner instance. A
 * null instance is legal throughout and still moves the stream on by the same fields.
 */
#include "engine/script/ScriptFieldConverters.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/log/Log.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/core/math/ColorRGBA32.h"
#include "engine/core/math/GradientNEW.h"
#include "engine/core/memory/TempString.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/RectOffset.h"
#include "engine/script/Obj.h"
#include "engine/script/ScriptNativeValue.h"
#include "engine/script/ScriptNativeVector.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Object.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptContainer.h"
#include "platform/runtime/String.h"

namespace {

// Added to the node flags of Vector2, Vector3, Vector4, Quaternion and Color, and of the two
// vectors inside Bounds. The single-field table and the element table give it to the same forms,
// so keep both in step when a form changes.
constexpr int32_t kFlowMappingNode = 0x200000;
// Both selectors add this to the payload for a bool. TypeNameOf calls a bool and a byte alike
// "UInt8", so in the command's metadata this flag is what tells them apart.
constexpr int32_t kBoolMetaFlag = 0x100;

// --- Native forms of the engine value types --------------------------------------------------------------------------
// Script structs of these classes have exactly these layouts (checked against the class's size when a field is
// compiled); values are copied with memcpy between the field and these forms.

struct NativeVector2 {
    // Member order must be the script struct's memory order, because values are copied in with
    // memcpy. It must also equal the order of the Transfer calls: array reads copy the stream's
    // bytes straight over these members, while single fields go through Transfer.
    float x = 0, y = 0;
    static const char* GetTypeString() { return "Vector2f"; }
    template <class T> void Transfer(T& transfer) {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};
struct NativeVector3 {
    float x = 0, y = 0, z = 0;
    static const char* GetTypeString() { return "Vector3f"; }
    template <class T> void Transfer(T& transfer) {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }
};
struct NativeVector4 {
    float x = 0, y = 0, z = 0, w = 0;
    static const char* GetTypeString() { return "Vector4f"; }
    template <class T> void Transfer(T& transfer) {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};
struct NativeRect {
    // Four floats, 16 bytes. As with the vectors, memory order and stream order have to stay the
    // same for block reads of arrays.
    float x = 0, y = 0, width = 0, height = 0;
    static const char* GetTypeString() { return "Rectf"; }
    template <class T> void Transfer(T& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }
};
struct NativeQuaternion {
    float x = 0, y = 0, z = 0, w = 0;
    static const char* GetTypeString() { return "Quaternionf"; }
    template <class T> void Transfer(T& transfer) {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};
// Column-major storage; stored row by row (element of row r and column c at index r + 4c).
struct NativeMatrix {
    float m[16] = {};
    static const char* GetTypeString() { return "Matrix4x4f"; }
    template <class T> void Transfer(T& transfer) {
        static constexpr const char* kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                                   "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        // Memory index and name index differ on purpose: row 1, column 2 takes m[1 + 4 * 2] = m[9]
        // and names it kNames[1 * 4 + 2], which is "e12". Since the second float in the stream is
        // e01, held in m[4], a matrix array can't be read as one block.
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(m[row + 4 * column], kNames[row * 4 + column]);
    }
};
struct NativeBounds {
    // Six floats without a gap, 24 bytes: the center's three, then the extent's. The stream has
    // the same order, so an array of bounds can be read as a block.
    NativeVector3 m_Center, m_Extent;
    static const char* GetTypeString() { return "AABB"; }
    template <class T> void Transfer(T& transfer) {
        transfer.Transfer(m_Center, "m_Center", kFlowMappingNode);
        transfer.Transfer(m_Extent, "m_Extent", kFlowMappingNode);
    }
};
struct NativeColor {
    float r = 0, g = 0, b = 0, a = 0;
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class T> void Transfer(T& transfer) {
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
    }
};
struct NativeLayerMask {
    // One 32-bit word, so a script struct of this class has to be exactly 4 bytes to be accepted
    // by Classify.
    uint32_t m_Bits = 0;
    static const char* GetTypeString() { return "BitField"; }
    template <class T> void Transfer(T& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(m_Bits, "m_Bits");
    }
};

// A reference to an engine object while it crosses a transfer: the instance ID.
struct NativeReference {
    // 0 stands for no object. Load paths that find no element or no engine object leave or return
    // 0, and storing 0 clears a handle.
    int32_t instanceID = 0;
    int32_t GetInstanceID() const { return instanceID; }
    void SetInstanceID(int32_t id) { instanceID = id; }
};

// What a value is to the transfers, whatever the transfer kind. Classify decides it once while a
// command is compiled; it then selects the converter, the type name and whether the value can hold
// references. A form needs an entry in SingleConverter to work as a field and one in
// ElementConverter to work as an element; without it the table answers null and there is no
// converter.
enum class Form : uint8_t {
    None,
    Bool,
    UInt8,
    SInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Vector4,
    Rect,
    Quaternion,
    Matrix4x4,
    Bounds,
    Color,
    Color32,
    LayerMask,
    AnimationCurve,
    Gradient,
    RectOffset,
    GUIStyle,
    Reference,
};

// One row ties a script class, found by its full name, to a form. The size is compared for value
// types only; the rows for classes are matched without looking at it.
struct ClassForm {
    const char* fullName;
    Form form;
    size_t size; // script struct size for value types, 0 for classes
};

// Matched by full name and only for value types, so a reference class with one of these names
// isn't copied as raw bytes. Each size is that of the native form the converter will memcpy, which
// is why a new row needs the sizeof of that same form.
const ClassForm kClassForms[] = {
    {"TavroEngine.Vector3", Form::Vector3, sizeof(NativeVector3)},
    {"TavroEngine.Vector2", Form::Vector2, sizeof(NativeVector2)},
    {"TavroEngine.Vector4", Form::Vector4, sizeof(NativeVector4)},
    {"TavroEngine.Rect", Form::Rect, sizeof(NativeRect)},
    {"TavroEngine.Quaternion", Form::Quaternion, sizeof(NativeQuaternion)},
    {"TavroEngine.Matrix4x4", Form::Matrix4x4, sizeof(NativeMatrix)},
    {"TavroEngine.Bounds", Form::Bounds, sizeof(NativeBounds)},
    {"TavroEngine.Color", Form::Color, sizeof(NativeColor)},
    {"TavroEngine.Color32", Form::Color32, sizeof(ColorRGBA32)},
    {"TavroEngine.LayerMask", Form::LayerMask, sizeof(NativeLayerMask)},
};

// Consulted only for fields whose type code is Class. These values aren't copied as bytes but
// reached through the object's native value, so there is no layout to compare.
const ClassForm kEngineClassForms[] = {
    {"TavroEngine.AnimationCurve", Form::AnimationCurve, 0},
    {"TavroEngine.Gradient", Form::Gradient, 0},
    {"TavroEngine.RectOffset", Form::RectOffset, 0},
    {"TavroEngine.GUIStyle", Form::GUIStyle, 0},
};

// The format may use up to three %s and no other conversion, because all arguments are strings;
// callers turn numbers into text first. Arguments the format doesn't use are ignored, and a
// message longer than 1023 characters is cut off.
void ReportFieldError(const char* format, const char* a, const char* b = "", const char* c = "") {
    char message[1024];
    std::snprintf(message, sizeof(message), format, a, b, c);
    ErrorString(message);
}

// The pointer belongs to the class's own name string, so it may be kept in a command only as long
// as the class record and its name stay in place. A null class gives the empty string.
const char* ClassName(const ScriptClass* klass) {
    return klass != nullptr ? klass->name.c_str() : "";
}

// --- Classification --------------------------------------------------------------------------------------------------

Form ClassifyCode(ScriptTypeCode code, bool asElement) {
    // These codes are accepted both as fields and as elements. A code that falls through here and
    // isn't an element's gives None, after which Classify goes on to look at the class.
    switch (code) {
    case ScriptTypeCode::Boolean:
        return Form::Bool;
    case ScriptTypeCode::U1:
        return Form::UInt8;
    case ScriptTypeCode::I1:
        return Form::SInt8;
    case ScriptTypeCode::I4:
        return Form::Int32;
    case ScriptTypeCode::R4:
        return Form::Float;
    case ScriptTypeCode::R8:
        return Form::Double;
    case ScriptTypeCode::String:
        return Form::String;
    default:
        break;
    }
    // These reach a converter only as elements of a List<T> (fields and arrays of them are not serialized).
    if (asElement) {
        switch (code) {
        case ScriptTypeCode::I2:
            return Form::Int16;
        case ScriptTypeCode::U2:
        // A char is one 16-bit UTF-16 unit, so it shares the form of an unsigned short.
        case ScriptTypeCode::Char:
            return Form::UInt16;
        case ScriptTypeCode::U4:
            return Form::UInt32;
        case ScriptTypeCode::I8:
            return Form::Int64;
        case ScriptTypeCode::U8:
            return Form::UInt64;
        default:
            break;
        }
    }
    return Form::None;
}

Form Classify(const ScriptFieldDescriptor& d, ScriptTypeCode code, const ScriptClass* klass, const ScriptType* type,
              bool asElement) {
    // The tests run in a fixed order: type code, engine structs by name, enums by underlying type,
    // then classes. The first that fits decides. None means these converters don't handle the
    // value, and the selectors then answer a null converter.
    Form form = ClassifyCode(code, asElement);
    if (form != Form::None)
        return form;
    if (klass == nullptr)
        return Form::None;
    for (const ClassForm& row : kClassForms) {
        if (klass->fullName != row.fullName || !klass->IsValueType())
            continue;
        // The converters copy sizeof(Native) bytes to and from the field's address. With another
        // size that copy would run past the struct or miss part of it: a Vector3 must have 12
        // bytes, so a script struct of that name with 16 is reported and refused.
        if (klass->instanceSize != row.size) {
            char size[32];
            std::snprintf(size, sizeof(size), "%zu", klass->instanceSize);
            ReportFieldError(
                "The script struct '%s' has %s bytes, not the engine's layout; field '%s' is not serialized",
                row.fullName, size, d.name);
            return Form::None;
        }
        return row.form;
    }
    // An enum over int with 4 bytes travels as Int32 and one over byte with 1 byte as UInt8. Any
    // other base, such as a 64-bit one, is reported and gives None.
    if (klass->IsEnum()) {
        const ScriptTypeCode base = klass->enumUnderlyingType;
        if (base == ScriptTypeCode::I4 && klass->instanceSize == 4)
            return Form::Int32;
        if (base == ScriptTypeCode::U1 && klass->instanceSize == 1)
            return Form::UInt8;
        const ScriptClass* owner = d.field != nullptr ? d.field->declaringClass : nullptr;
        // The finished message is passed as an argument to "%s", not as the format, because it
        // contains names and a percent sign in it would be taken for a conversion.
        ReportFieldError("%s", GetUnsupportedEnumTypeMessage(klass, d.name, ClassName(owner)).c_str());
        return Form::None;
    }
    if (code == ScriptTypeCode::Class) {
        for (const ClassForm& row : kEngineClassForms)
            if (klass->fullName == row.fullName)
                return row.form;
        // Either sign is enough: the field's type is marked as an engine object, or its class has
        // TavroEngine.Object among its ancestors. The first kind is stored as a handle and the
        // second as a wrapper object, but both have the same form; the access functions tell them
        // apart again.
        if ((type != nullptr && type->isEngineObject) || ScriptClassDerivesFrom(klass, "TavroEngine.Object"))
            return Form::Reference;
    }
    return Form::None;
}

// --- Field and element access ----------------------------------------------------------------------------------------

template <class Transfer> Transfer& TransferOf(ScriptFieldArgs& args) {
    // The cast is unchecked. It holds only if the list runs with a transfer of the very type its
    // kind was compiled for, as ForKind and KindConverter pair them.
    return *static_cast<Transfer*>(args.transfer);
}

// These four tests are compile-time constants for use in if constexpr. In a template the branch
// not taken isn't instantiated, so a converter can call members that only one transfer type has.
template <class Transfer> constexpr bool IsRead() {
    return std::is_same_v<Transfer, BinaryReadTransfer>;
}
template <class Transfer> constexpr bool IsWrite() {
    return std::is_same_v<Transfer, BinaryWriteTransfer>;
}
template <class Transfer> constexpr bool IsTree() {
    return std::is_same_v<Transfer, TypeTreeTransfer>;
}
template <class Transfer> constexpr bool IsRemap() {
    return std::is_same_v<Transfer, PPtrRemapTransfer>;
}

// Null for a null instance. The value converters take that as "no field": they write a default
// value, and a read consumes the stream's bytes without storing them.
void* FieldAddress(const ScriptFieldCommand& command, void* instance) {
    return instance != nullptr ? command.field->GetAddress(instance) : nullptr;
}

// A field whose value isn't of the object kind gives null just like a null instance or a null
// field, so callers can't tell these cases apart here.
Ref<System::Object> GetFieldObject(const ScriptFieldCommand& command, void* instance) {
    if (instance == nullptr)
        return nullptr;
    const ScriptValue value = command.field->GetValue(instance);
    return value.GetKind() == ScriptValueKind::Object ? value.GetObject() : Ref<System::Object>();
}

// The registry's setter checks the object against the field's type; a mismatch is reported, never thrown on.
bool SetFieldObject(const ScriptFieldCommand& command, void* instance, const Ref<System::Object>& object) {
    if (instance == nullptr)
        return false;
    // Every exception ends here, so one value that doesn't fit costs only that field and the
    // following commands still run. The result tells the caller whether the object really sits in
    // the field before more is done with it.
    try {
        command.field->SetValue(instance, ScriptValue::FromObject(object));
        return true;
    } catch (...) {
        ReportFieldError("Script field '%s' of class '%s' cannot hold the value read for it (type mismatch); the "
                         "value is skipped",
                         command.fieldName, ClassName(command.field->declaringClass));
        return false;
    }
}


int32_t WrapperInstanceID(const Ref<System::Object>& object) {
    // A cast of null gives null, so a null field and an object that is no engine wrapper both come
    // out as ID 0.
    auto* wrapper = dynamic_cast<TavroEngine::Object*>(object.Get());
    return wrapper != nullptr ? GetInstanceIDFromScriptingWrapper(wrapper) : 0;
}

Ref<System::Object> WrapperOfInstanceID(int32_t instanceID, int32_t transferFlags) {
    return Ref<System::Object>(InstanceIDToScriptingObject(instanceID, transferFlags));
}

// Engine-object references are held as handles (Obj<T>): they keep the instance ID and make the wrapper on use. A
// read or remap resolves the reference as a wrapper field's is (so a threaded read loads the target with its batch)
// and keeps the ID only of an object that is found; a missing one is null.
int32_t ResolvedHandleID(int32_t instanceID, int32_t flags) {
    return ResolveScriptReference(instanceID, flags) != nullptr ? instanceID : 0;
}

int32_t GetFieldReference(const ScriptFieldCommand& command, void* instance) {
    if (instance == nullptr)
        return 0;
    // The type's mark decides how the field's storage may be read: as an ObjHandleBase at its
    // address, or as an object through the registry. SetFieldReference has to make the same test,
    // otherwise one would write what the other misreads.
    if (command.fieldType != nullptr && command.fieldType->isEngineObject)
        return static_cast<const ObjHandleBase*>(command.field->GetAddress(instance))->GetInstanceID();
    return WrapperInstanceID(GetFieldObject(command, instance));
}

void SetFieldReference(const ScriptFieldCommand& command, void* instance, int32_t instanceID, int32_t flags) {
    if (instance == nullptr)
        return;
    if (command.fieldType != nullptr && command.fieldType->isEngineObject) {
        // An instance ID of 0 always ends as 0 here, so reading a null reference clears what the
        // handle held before.
        static_cast<ObjHandleBase*>(command.field->GetAddress(instance))
            ->SetInstanceID(ResolvedHandleID(instanceID, flags));
        return;
    }
    SetFieldObject(command, instance, WrapperOfInstanceID(instanceID, flags));
}

void InvokeAfterDeserialize(System::Object* object, const ScriptClass* klass) {
    if (object == nullptr || klass == nullptr)
        return;
    // The method is looked up by name on the given class, and a class without it is simply left
    // alone. An exception from it is logged and goes no further; the value stored before the call
    // stays.
    const ScriptMethod* method = ScriptingFindMethod(klass, "InternalOnAfterDeserialize", 0);
    if (method == nullptr)
        return;
    try {
        method->Invoke(object, nullptr, 0);
    } catch (...) {
        LogScriptingException(std::current_exception(), 0, "");
    }
}

// Leaves the output untouched when the object is null or doesn't expose a native value of this
// type. Callers therefore pass a freshly made value, which then serves as the default that gets
// written.
template <class Native> void LoadNativeValue(System::Object* object, Native& out) {
    if (auto* holder = dynamic_cast<IScriptNativeValue<Native>*>(object))
        out = holder->GetNativeValue();
}

template <class Native> void StoreNativeValue(System::Object* object, const ScriptClass* klass, const Native& in) {
    auto* holder = dynamic_cast<IScriptNativeValue<Native>*>(object);
    if (holder == nullptr) {
        ReportFieldError("The script class '%s' does not expose its native value; the value read is skipped",
                         ClassName(klass));
        return;
    }
    // The value is assigned into the existing object, so others who hold that object see the
    // change. The style's callback has to come after the assignment, since it runs on the data
    // just read.
    holder->GetNativeValue() = in;
    if constexpr (std::is_same_v<Native, GUIStyle>)
        InvokeAfterDeserialize(object, klass);
}

// --- Single fields ---------------------------------------------------------------------------------------------------

// Numbers, enums and engine value types: raw bytes between the field and the stream.
template <class Transfer, class Native, int32_t kNodeFlags, bool kAlign>
void ValueFieldConverter(const ScriptFieldCommand& command, ScriptFieldArgs& args) {
    // Plain values contain no object references, so the remap instance is an empty function.
    if constexpr (IsRemap<Transfer>()) {
        return;
    } else {
        Transfer& transfer = TransferOf<Transfer>(args);
        void* address = FieldAddress(command, args.instance);
        // Starts zeroed, so a write without an instance puts out zeros. With an instance the
        // field's present bytes are loaded for a read as well; any part the transfer doesn't set
        // then keeps its old content when the value is copied back.
        Native value{};
        if (address != nullptr)
            std::memcpy(&value, address, sizeof(Native));
        // The transfer happens with or without an address. If it were skipped for a null instance,
        // the next field would be read from the wrong place in the stream.
        transfer.Transfer(value, command.fieldName, command.metaFlags | kNodeFlags);
        if constexpr (IsRead<Transfer>())
            if (address != nullptr)
                std::memcpy(address, &value, sizeof(Native));
        // Set for the two one-byte forms, UInt8 and SInt8, which includes enums over a byte. The
        // wider forms go without it.
        if constexpr (kAlign)
            transfer.Align();
    }
}

// A bool is one byte in the stream; the C++ field only ever holds 0 or 1, so any non-zero byte reads as true.
template <class Transfer> void BoolFieldConverter(const ScriptFieldCommand& command, ScriptFieldArgs& args) {
    if constexpr (IsRemap<Transfer>()) {
        return;
    } else {
        Transfer& transfer = TransferOf<Transfer>(args);
        auto* field = static_cast<bool*>(FieldAddress(command, args.instance));
        // The conditional applies to the whole "and", so a missing field counts as 0. The value
        // goes through a byte of its own because a stream byte such as 2 mustn't be copied into a
        // bool as it is; it is compared with 0 on the way back.
        uint8_t value = field != nullptr && *field ? 1 : 0;
        transfer.Transfer(value, command.fieldName, command.metaFlags);
        if constexpr (IsRead<Transfer>())
            if (field != nullptr)
                *field = value != 0;
        transfer.Align();
    }
}

// A script string's UTF-8 form, written straight into a temporary string (the null string gives "").
void AssignUTF8(TempString& out, const System::String& text) {
    const std::u16string_view units = text.View();
    // The length is measured first so that the string is sized once and filled in place. A single
    // "é" is one UTF-16 unit but two bytes in UTF-8: length is 2, and the size passed on is 3,
    // leaving a place for the terminator behind the text.
    const size_t length = System::UTF8LengthOfUTF16(units.data(), units.size());
    out.resize(length);
    if (length > 0) // the empty string keeps its shared representation
        System::UTF16ToUTF8Buffer(units.data(), units.size(), out.data(), length + 1);
}

template <class Transfer> void StringFieldConverter(const ScriptFieldCommand& command, ScriptFieldArgs& args) {
    if constexpr (IsRemap<Transfer>()) {
        return;
    } else {
        Transfer& transfer = TransferOf<Transfer>(args);
        auto* field = static_cast<System::String*>(FieldAddress(command, args.instance));
        TempString text;
        // Only a write needs the field's text. A type tree describes the string from an empty
        // value, and a read replaces whatever is there.
        if constexpr (IsWrite<Transfer>())
            if (field != nullptr)
                AssignUTF8(text, *field);
        transfer.Transfer(text, command.fieldName, command.metaFlags);
        if constexpr (IsRead<Transfer>()) {
            // Comes before the test of the field, so a read without an instance leaves the stream
            // at the same place as one with it.
            transfer.Align();
            if (field != nullptr)
                *field = System::String::FromUTF8(std::string_view(text));
        }
    }
}

template <class Transfer> void ReferenceFieldConverter(const ScriptFieldCommand& command, ScriptFieldArgs& args) {
    Transfer& transfer = TransferOf<Transfer>(args);
    // NativeReference has no type string of its own, so the node is opened by hand with the name
    // the selector prepared, which includes the referenced class.
    if constexpr (IsTree<Transfer>()) {
        NativeReference reference;
        transfer.BeginTransfer(command.fieldName, command.typeName, nullptr, command.metaFlags);
        transfer.TransferPPtr(reference);
        transfer.EndTransfer();
    } else {
        NativeReference reference;
        if constexpr (!IsRead<Transfer>())
            reference.instanceID = GetFieldReference(command, args.instance);
        if constexpr (IsRemap<Transfer>()) {
            // TransferPPtr takes no flags, so the field's flags are put on the transfer around the
            // call. Push and pop depend on the same unchanged value and therefore stay balanced.
            if (command.metaFlags != 0)
                transfer.PushMetaFlag(command.metaFlags);
            transfer.TransferPPtr(reference);
            if (command.metaFlags != 0)
                transfer.PopMetaFlag();
        } else {
            transfer.TransferPPtr(reference);
        }
        // A remap stores the reference after every pass, changed or not, so the lookup in
        // SetFieldReference applies to it each time. A write leaves the field alone.
        if constexpr (IsRead<Transfer>() || IsRemap<Transfer>())
            SetFieldReference(command, args.instance, reference.instanceID, transfer.GetFlags());
    }
}

// AnimationCurve, Gradient, RectOffset and GUIStyle: through a native temporary. A null field is written as the
// default value of a new object that lives only for the call; reading (and remapping a style) fills the field,
// creating its object when it is null.
template <class Transfer, class Native>
void NativeClassFieldConverter(const ScriptFieldCommand& command, ScriptFieldArgs& args) {
    Transfer& transfer = TransferOf<Transfer>(args);
    Native value;
    if constexpr (IsTree<Transfer>()) {
        transfer.Transfer(value, command.fieldName, command.metaFlags);
    } else {
        if constexpr (!IsRead<Transfer>()) {
            Ref<System::Object> object = GetFieldObject(command, args.instance);
            // The new object supplies the defaults its script constructor sets. If it can't be
            // made, LoadNativeValue leaves the native default in place and that is written
            // instead.
            if (object == nullptr)
                object = ScriptingObjectNewConstructed(command.valueClass);
            LoadNativeValue(object.Get(), value);
        }
        transfer.Transfer(value, command.fieldName, command.metaFlags);
        if constexpr (IsRead<Transfer>() || IsRemap<Transfer>()) {
            // Tested only after the transfer, so the stream has moved past the value even when
            // there is nowhere to put it.
            if (args.instance == nullptr)
                return;
            // The field is fetched again, because during a remap the object used above may have
            // been a temporary that was never stored. Storing into that one would lose the value.
            Ref<System::Object> object = GetFieldObject(command, args.instance);
            if (object == nullptr) {
                object = ScriptingObjectNewConstructed(command.valueClass);
                // The new object goes into the field before it is filled. If the field refuses it,
                // the value is dropped, since nothing would hold the object after this call.
                if (object == nullptr || !SetFieldObject(command, args.instance, object))
                    return;
            }
            StoreNativeValue(object.Get(), command.valueClass, value);
        }
    }
}

// --- Arrays and List<T> ----------------------------------------------------------------------------------------------

Ref<System::Object> NewContainer(const ScriptFieldCommand& command, int32_t count, IScriptContainer*& access) {
    // Makes a container of the field's declared type and sizes it. The access pointer is another
    // view of the returned object and owns nothing, so the caller has to hold the reference as
    // long as it uses the pointer. On failure both come back null.
    access = nullptr;
    const ScriptClass* containerClass = command.fieldType != nullptr ? command.fieldType->klass : nullptr;
    Ref<System::Object> container = ScriptingObjectNewConstructed(containerClass);
    access = dynamic_cast<IScriptContainer*>(container.Get());
    if (access == nullptr) {
        ReportFieldError("The array type of script field '%s' in class '%s' cannot be created; its elements are "
                         "skipped",
                         command.fieldName,
                         ClassName(command.field != nullptr ? command.field->declaringClass : nullptr));
        return nullptr;
    }
    access->ResizeContainer(count);
    return container;
}

// The container that is to take `count` elements: the slot's when the count matches (or, for a list, the same
// list resized), else a new array. False when there is none to fill.
bool PrepareContainer(const ScriptFieldCommand& command, ScriptFieldArraySlot& slot, int32_t count) {
    // With three elements present, reading three fills the same container in place. Reading five
    // replaces an array by a new one but resizes a list, so others holding that list keep seeing
    // it.
    if (slot.access != nullptr && slot.length == count)
        return true;
    if (slot.access != nullptr && command.isList) {
        slot.access->ResizeContainer(count);
        slot.length = slot.access->GetContainerCount();
        return slot.length == count;
    }
    IScriptContainer* access = nullptr;
    Ref<System::Object> container = NewContainer(command, count, access);
    if (access == nullptr)
        return false;
    slot.container = container;
    slot.access = access;
    slot.length = access->GetContainerCount();
    // The count is asked of the container after sizing and compared, so the callers' loops up to
    // count run only on a container that reports that many elements.
    return slot.length == count;
}

// A count read from the stream is checked against the bytes left before anything is sized for it.
bool CheckCount(BinaryReadTransfer& transfer, const ScriptFieldCommand& command, int32_t count,
                uint64_t minimumElementBytes) {
    CachedStreamReader& reader = transfer.GetCachedReader();
    // The sign is tested before the conversion, since a negative count would turn into a huge
    // unsigned one. For 1000 elements of at least 12 bytes the reader must have 12000 left; the
    // product is formed in 64 bits, so a large count can't wrap to a small size.
    if (count >= 0 && reader.CheckRemaining(uint64_t(count) * minimumElementBytes))
        return true;
    // Asks for more than any data can hold. This gives the reader a failing check also for a
    // negative count, where the check above was never reached.
    reader.CheckRemaining(UINT64_MAX);
    char text[32];
    std::snprintf(text, sizeof(text), "%d", count);
    ReportFieldError("Script field '%s' holds %s elements, more than the data that is left; the field is read as empty",
                     command.fieldName, text);
    return false;
}

// With an active resource image the count and offset are read and the span is asked of the image, whatever the
// count, so that a missing or too small image is reported; the data is not used. True when that happened. Both
// words are taken unsigned, so the span's size cannot wrap.
bool SkipResourceImageArray(BinaryReadTransfer& transfer, uint64_t elementBytes) {
    CachedStreamReader& reader = transfer.GetCachedReader();
    if (reader.GetActiveResourceImage() == nullptr)
        return false;
    uint32_t count = 0, offset = 0;
    // Both words are consumed in this order before anything else, because in this form they stand
    // in the stream where the elements would otherwise be.
    reader.Read(count);
    reader.Read(offset);
    const uint64_t bytes = uint64_t(count) * elementBytes;
    // Where size_t has 32 bits the 64-bit product may not fit. It is capped at the largest size
    // rather than cut down, so an oversized span can't pass for a small one.
    reader.FetchResourceImageData(offset, bytes > SIZE_MAX ? SIZE_MAX : size_t(bytes));
    // Cleared so that the next array is read from the stream again and not taken for one held in
    // the image.
    reader.ClearActiveResourceImage();
    return true;
}

// Reads and writes treat the two aligning modes alike, with one alignment after the elements. Only
// the type tree tells them apart: the last mode also aligns inside the vector node, right after
// the array.
enum AlignMode { kNoAlign, kAlignAfterVector, kAlignInsideAndAfter };

// Element policies: the native form of one element, its element-type node and the moves between a container
// element and the native form.
// A block read copies the stream's bytes as they are: only for natives whose memory order is their stream order. A
// matrix is stored row by row and held column by column, so its elements are read one by one.
template <class Native, int32_t kNodeFlags, AlignMode kAlign, bool kBlockRead = true> struct PlainElement {
    using NativeType = Native;
    // Tells ReadNativeVector whether the elements may be read with a single copy. It affects reads
    // only; writes go value by value in every case.
    static constexpr bool kBlock = kBlockRead;
    static constexpr AlignMode kAlignMode = kAlign;
    // Here the lower bound is the exact size, so when CheckCount has passed, the whole block is
    // known to be covered.
    static constexpr uint64_t kMinimumBytes = sizeof(Native);
    static void Describe(TypeTreeTransfer& transfer, const ScriptFieldCommand&) {
        Native value{};
        transfer.Transfer(value, "data", kNodeFlags);
    }
    static void Load(IScriptContainer& container, int32_t index, Native& out, const ScriptFieldCommand&) {
        // An element without an address leaves the output as it was, which for the vectors used
        // here is the default value. Store skips such an element in the same way.
        if (void* element = container.GetContainerElement(index))
            std::memcpy(&out, element, sizeof(Native));
    }
    static void Store(IScriptContainer& container, int32_t index, const Native& in, const ScriptFieldCommand&,
                      int32_t) {
        if (void* element = container.GetContainerElement(index))
            std::memcpy(element, &in, sizeof(Native));
    }
    template <class Transfer> static void TransferOne(Transfer& transfer, Native& value) {
        transfer.Transfer(value, "data");
    }
};

// Its Load and Store hide those of the base. The choice is made at compile time through the policy
// type, so it works for static functions without virtual calls. The bytes are still read as a
// block; turning them into valid bools happens afterwards in Store.
struct BoolElement : PlainElement<uint8_t, 0, kAlignInsideAndAfter> {
    static void Load(IScriptContainer& container, int32_t index, uint8_t& out, const ScriptFieldCommand&) {
        if (auto* element = static_cast<bool*>(container.GetContainerElement(index)))
            out = *element ? 1 : 0;
    }
    static void Store(IScriptContainer& container, int32_t index, const uint8_t& in, const ScriptFieldCommand&,
                      int32_t) {
        if (auto* element = static_cast<bool*>(container.GetContainerElement(index)))
            *element = in != 0;
    }
};

struct StringElement {
    using NativeType = TempString;
    static constexpr bool kBlock = false;
    static constexpr AlignMode kAlignMode = kNoAlign;
    // The least an element is taken to occupy in the stream: a count of 100 is refused unless 400
    // bytes are left.
    static constexpr uint64_t kMinimumBytes = 4;
    static void Describe(TypeTreeTransfer& transfer, const ScriptFieldCommand&) {
        TempString value;
        transfer.Transfer(value, "data");
    }
    static void Load(IScriptContainer& container, int32_t index, TempString& out, const ScriptFieldCommand&) {
        if (auto* element = static_cast<System::String*>(container.GetContainerElement(index)))
            AssignUTF8(out, *element);
    }
    static void Store(IScriptContainer& container, int32_t index, const TempString& in, const ScriptFieldCommand&,
                      int32_t) {
        if (auto* element = static_cast<System::String*>(container.GetContainerElement(index)))
            *element = System::String::FromUTF8(std::string_view(in));
    }
    template <class Transfer> static void TransferOne(Transfer& transfer, TempString& value) {
        // Every string is aligned on its own, so the vector as a whole needs no alignment and the
        // policy says kNoAlign. Read and write share this function and so agree on the padding.
        transfer.TransferString(value);
        transfer.Align();
    }
};

struct ReferenceElement {
    using NativeType = NativeReference;
    static constexpr bool kBlock = false;
    static constexpr AlignMode kAlignMode = kNoAlign;
    static constexpr uint64_t kMinimumBytes = 8;
    // The element's counterpart of the test in GetFieldReference. Load and Store must both use it,
    // because it decides what kind of memory GetContainerElement is taken to point at.
    static bool IsHandle(const ScriptFieldCommand& command) {
        return command.valueType != nullptr && command.valueType->isEngineObject;
    }
    static void Describe(TypeTreeTransfer& transfer, const ScriptFieldCommand& command) {
        NativeReference reference;
        transfer.BeginTransfer("data", command.elementTypeName, nullptr, 0);
        transfer.TransferPPtr(reference);
        transfer.EndTransfer();
    }
    static void Load(IScriptContainer& container, int32_t index, NativeReference& out,
                     const ScriptFieldCommand& command) {
        if (IsHandle(command)) {
            if (auto* handle = static_cast<const ObjHandleBase*>(container.GetContainerElement(index)))
                out.instanceID = handle->GetInstanceID();
        } else {
            out.instanceID = WrapperInstanceID(container.GetContainerObject(index));
        }
    }
    static void Store(IScriptContainer& container, int32_t index, const NativeReference& in,
                      const ScriptFieldCommand& command, int32_t flags) {
        if (IsHandle(command)) {
            if (auto* handle = static_cast<ObjHandleBase*>(container.GetContainerElement(index)))
                handle->SetInstanceID(ResolvedHandleID(in.instanceID, flags));
        } else {
            // Stores the result even when the ID names no object, so an old reference doesn't
            // survive in a container that is reused.
            container.SetContainerObject(index, WrapperOfInstanceID(in.instanceID, flags).Get());
        }
    }
    template <class Transfer> static void TransferOne(Transfer& transfer, NativeReference& value) {
        transfer.TransferPPtr(value);
    }
};

template <class Native> struct NativeClassElement {
    using NativeType = Native;
    static constexpr bool kBlock = false;
    static constexpr AlignMode kAlignMode = kNoAlign;
    static constexpr uint64_t kMinimumBytes = 4;
    static void Describe(TypeTreeTransfer& transfer, const ScriptFieldCommand&) {
        Native value;
        transfer.Transfer(value, "data");
    }
    // A null element stays null and is written as the default value.
    static void Load(IScriptContainer& container, int32_t index, Native& out, const ScriptFieldCommand&) {
        Ref<System::Object> object = container.GetContainerObject(index);
        LoadNativeValue(object.Get(), out);
    }
    static void Store(IScriptContainer& container, int32_t index, const Native& in, const ScriptFieldCommand& command,
                      int32_t) {
        Ref<System::Object> object = container.GetContainerObject(index);
        // An element that is null gets a new object first, so after a read or a remap of styles it
        // is no longer null. If the container refuses the object, this element is skipped and the
        // rest go on.
        if (object == nullptr) {
            object = ScriptingObjectNewConstructed(command.valueClass);
            if (object == nullptr || !container.SetContainerObject(index, object.Get()))
                return;
        }
        StoreNativeValue(object.Get(), command.valueClass, in);
    }
    template <class Transfer> static void TransferOne(Transfer& transfer, Native& value) {
        transfer.Transfer(value, "data");
    }
};

template <class Policy>
void ReadNativeVector(BinaryReadTransfer& transfer, const ScriptFieldCommand& command,
                      ScriptNativeVector<typename Policy::NativeType>& vector) {
    using Native = typename Policy::NativeType;
    // The vector stays empty in this case, so the caller carries on as if the stream had held an
    // array without elements.
    if (SkipResourceImageArray(transfer, sizeof(Native)))
        return;
    int32_t count = 0;
    transfer.GetCachedReader().Read(count);
    if (!CheckCount(transfer, command, count, Policy::kMinimumBytes))
        return;
    if (!vector.ResizeTrimmed(size_t(count))) {
        ReportFieldError("Out of memory reading script field '%s'", command.fieldName);
        transfer.GetCachedReader().CheckRemaining(UINT64_MAX);
        return;
    }
    if constexpr (Policy::kBlock) {
        // Three Vector3 elements are one copy of 36 bytes instead of nine float transfers. The
        // bytes are taken as they lie in the stream, which is why only policies that allow blocks
        // come here.
        if (count > 0)
            transfer.ReadDirect(vector.data(), size_t(count) * sizeof(Native));
    } else {
        for (Native& value : vector)
            Policy::TransferOne(transfer, value);
    }
}

// Count, then every element through the per-value path.
template <class Policy>
void WriteNativeVector(BinaryWriteTransfer& transfer, ScriptNativeVector<typename Policy::NativeType>& vector) {
    // The count is a signed 32-bit word ahead of the elements, exactly what ReadNativeVector takes
    // first. Elements go through the same TransferOne as its per-value path.
    int32_t count = int32_t(vector.size());
    transfer.Transfer(count, "size");
    for (auto& value : vector)
        Policy::TransferOne(transfer, value);
}

template <class Transfer, class Policy>
void ArrayElementConverter(const ScriptFieldCommand& command, ScriptFieldArgs& args) {
    using Native = typename Policy::NativeType;
    Transfer& transfer = TransferOf<Transfer>(args);
    // ArrayFieldWrapper has to run first: it sets the slot, and this function uses it without a
    // test.
    ScriptFieldArraySlot& slot = *args.slot;
    if constexpr (IsTree<Transfer>()) {
        transfer.BeginTransfer(command.fieldName, "vector", nullptr, command.metaFlags);
        // The tree describes one element whatever the container holds, so the size is 0 and the
        // slot isn't looked at.
        const int32_t size = 0;
        transfer.BeginArrayTransfer("Array", "Array", size, 0);
        Policy::Describe(transfer, command);
        transfer.EndArrayTransfer();
        if (Policy::kAlignMode == kAlignInsideAndAfter)
            transfer.Align();
        transfer.EndTransfer();
        if (Policy::kAlignMode != kNoAlign)
            transfer.Align();
    } else if constexpr (IsRead<Transfer>()) {
        ScriptNativeVector<Native> vector;
        // All elements are taken from the stream, and the alignment done, before the container is
        // touched. If no container can be had, the return below loses the values but leaves the
        // stream behind the array.
        ReadNativeVector<Policy>(transfer, command, vector);
        if (Policy::kAlignMode != kNoAlign)
            transfer.Align();
        const int32_t count = int32_t(vector.size());
        if (!PrepareContainer(command, slot, count))
            return;
        for (int32_t i = 0; i < count; ++i)
            Policy::Store(*slot.access, i, vector[size_t(i)], command, transfer.GetFlags());
    } else if constexpr (IsWrite<Transfer>()) {
        ScriptNativeVector<Native> vector;
        // A missing container has length -1 and is written as a count of 0, so the stream always
        // holds a count for this field.
        const int32_t count = slot.access != nullptr && slot.length > 0 ? slot.length : 0;
        if (!vector.ResizeTrimmed(size_t(count))) {
            transfer.GetCachedWriter().Fail("Out of memory writing a script field");
            return;
        }
        // The elements are gathered into the native vector first and written afterwards; the
        // container isn't used any more while the stream is written.
        for (int32_t i = 0; i < count; ++i)
            Policy::Load(*slot.access, i, vector[size_t(i)], command);
        WriteNativeVector<Policy>(transfer, vector);
        if (Policy::kAlignMode != kNoAlign)
            transfer.Align();
    } else {
        // Remap: references and styles only; the length does not change, so the container is kept.
        if (slot.access == nullptr || slot.length <= 0)
            return;
        if (command.metaFlags != 0)
            transfer.PushMetaFlag(command.metaFlags);
        for (int32_t i = 0; i < slot.length; ++i) {
            // Made anew for each element. Load may leave it unset for a null element, and a value
            // kept from the round before would then be stored into the wrong one.
            Native value{};
            Policy::Load(*slot.access, i, value, command);
            Policy::TransferOne(transfer, value);
            Policy::Store(*slot.access, i, value, command, transfer.GetFlags());
        }
        if (command.metaFlags != 0)
            transfer.PopMetaFlag();
    }
}

// The array or List<T> of an array-typed script field, read through the scripting layer: the field type's element
// class, whether it is the core library's generic list, and the length. Both are containers in this runtime (a
// list's items and size are its own, so there is no backing-array field to go through), so the accessor keeps the
// container and its length: (null, -1) for a null array field; a null list is a new, empty one
// (GetSerializedFieldInstance without storing), which SetArray stores.
class SerializedArrayFieldAccessor {
public:
    SerializedArrayFieldAccessor(void* owner, const ScriptFieldCommand& command)
        : m_Owner(owner), m_Command(command),
          m_ElementClass(ScriptingTypeGetClassOrElementClass(command.fieldType)),
          m_IsList(ScriptingIsListOfT(ScriptingClassFromType(command.fieldType))) {
        // Without an owner, as in a type tree, the slot stays at its defaults: no container and
        // length -1.
        if (owner == nullptr)
            return;
        m_Slot.container = GetFieldObject(command, owner);
        m_Slot.access = dynamic_cast<IScriptContainer*>(m_Slot.container.Get());
        // The length stays -1 for such an object, so a read makes a proper container in its place
        // and a write puts out an empty array.
        if (m_Slot.container != nullptr && m_Slot.access == nullptr)
            ReportFieldError("Script field '%s' in class '%s' holds an object that is no array or list; it is "
                             "treated as empty",
                             command.fieldName, ClassName(command.field->declaringClass));
        if (m_Slot.access == nullptr && m_Slot.container == nullptr && m_IsList) {
            const ScriptClass* listClass = nullptr;
            m_Slot.container = GetSerializedFieldInstance(*command.field, owner, false, listClass);
            m_Slot.access = dynamic_cast<IScriptContainer*>(m_Slot.container.Get());
        }
        if (m_Slot.access != nullptr)
            m_Slot.length = ScriptingArrayLength(m_Slot.container.Get());
    }
    const ScriptClass* GetElementClass() const { return m_ElementClass; }
    ScriptFieldArraySlot& GetArray() { return m_Slot; }
    // Gives a field without container an empty one to write from.
    void EnsureArray() {
        // Does nothing for a container that is already there, even an empty one. If none can be
        // made the length stays -1, and a write still puts out a count of 0.
        if (m_Slot.length == -1) {
            m_Slot.container = NewContainer(m_Command, 0, m_Slot.access);
            m_Slot.length = m_Slot.access != nullptr ? 0 : -1;
        }
    }
    // Stores the container (with its length) into the owner's field.
    void SetArray() {
        // A length of -1 means leave the field alone. NestedClassArrayConverter sets it for that
        // purpose after it has skipped data held in a resource image.
        if (m_Slot.length != -1 && m_Slot.container != nullptr)
            SetFieldObject(m_Command, m_Owner, m_Slot.container);
    }

private:
    void* m_Owner;
    // Held by reference, so the command has to outlive the accessor, which lives only for one call
    // of ArrayFieldWrapper.
    const ScriptFieldCommand& m_Command;
    const ScriptClass* m_ElementClass;
    bool m_IsList;
    // Owns the container through its reference. Its raw access pointer stays valid just because
    // this reference holds the object for the whole call.
    ScriptFieldArraySlot m_Slot;
};

template <class Transfer> void ArrayFieldWrapper(const ScriptFieldCommand& command, ScriptFieldArgs& args) {
    // A type tree passes no owner even if an instance exists, so the field's container is neither
    // fetched nor made for it.
    SerializedArrayFieldAccessor accessor(IsTree<Transfer>() ? nullptr : args.instance, command);
    if constexpr (IsWrite<Transfer>() || IsRemap<Transfer>())
        accessor.EnsureArray();
    // The slot is set for this one call and put back afterwards, so a caller that was itself
    // working on a slot finds its own again.
    ScriptFieldArraySlot* outer = args.slot;
    args.slot = &accessor.GetArray();
    // Gets the same command, which carries both callbacks: this wrapper as the callback and the
    // element's as the second step. The element converter must be set.
    command.elementConverter(command, args);
    args.slot = outer;
    if constexpr (IsRead<Transfer>()) {
        // Needed even when elements were filled in place, because the container may be a new one
        // that the field doesn't hold yet.
        accessor.SetArray();
    } else if constexpr (IsRemap<Transfer>()) {
        // Elements have already been changed inside the container by now. This store matters for a
        // container made during the call, and it is left out when the remap isn't to write back.
        if (TransferOf<Transfer>(args).IsWritingBack())
            accessor.SetArray();
    }
}

// --- Nested classes --------------------------------------------------------------------------------------------------

template <class Transfer> void NestedClassConverter(const ScriptFieldCommand& command, ScriptFieldArgs& args) {
    Transfer& transfer = TransferOf<Transfer>(args);
    const ScriptFieldCommand* begin = nullptr;
    const ScriptFieldCommand* end = nullptr;
    // Has to happen before anything else. With a nested count of 3, the next three commands belong
    // to the inner class and the outer walk continues at the fourth; left on the cursor, they
    // would run against the outer instance.
    TakeNestedScriptFieldCommands(args, command.nestedCount, begin, end);
    bool isObject = true;
    void* instance = nullptr;
    // Holds an instance that may exist only for this call, so it lives until the inner commands
    // are done.
    Ref<System::Object> keepAlive;
    GetNestedFieldInstance(command, args, isObject, instance, keepAlive);
    if constexpr (IsTree<Transfer>()) {
        transfer.BeginTransfer(command.fieldName, command.typeName, nullptr, command.metaFlags);
        RunScriptFieldCommands(begin, end, &transfer, isObject, instance, command.valueClass);
        transfer.EndTransfer();
    } else if constexpr (IsRemap<Transfer>()) {
        if (command.metaFlags != 0)
            transfer.PushMetaFlag(command.metaFlags);
        // The flags stay pushed while the inner commands run, so they also cover the references
        // found deeper inside this field.
        RunScriptFieldCommands(begin, end, &transfer, isObject, instance, command.valueClass);
        if (command.metaFlags != 0)
            transfer.PopMetaFlag();
    } else {
        // A binary stream has no marker around a nested class. Its fields follow the previous ones
        // directly, so reader and writer must run the same commands in the same order.
        RunScriptFieldCommands(begin, end, &transfer, isObject, instance, command.valueClass);
    }
}

// The element at an index: struct storage inside the container, or the element object, created and stored when
// it is null.
void* NestedElementInstance(const ScriptFieldCommand& command, ScriptFieldArraySlot& slot, int32_t index,
                            bool& isObject, Ref<System::Object>& keepAlive) {
    if (slot.access == nullptr)
        return nullptr;
    // Struct elements are worked on in place at their address in the container. That address is
    // valid only while the container isn't resized, and nothing is put into keepAlive.
    if (command.valueClass != nullptr && command.valueClass->IsValueType()) {
        isObject = false;
        return slot.access->GetContainerElement(index);
    }
    isObject = true;
    keepAlive = slot.access->GetContainerObject(index);
    // This applies to a write and a remap too: a null element of the container is replaced by a
    // new default object, not just written as one.
    if (keepAlive == nullptr) {
        keepAlive = ScriptingObjectNewConstructed(command.valueClass);
        // If the object can't be stored, the element counts as missing. The commands then run on a
        // null instance, which still moves the stream past it.
        if (keepAlive == nullptr || !slot.access->SetContainerObject(index, keepAlive.Get()))
            keepAlive = nullptr;
    }
    return keepAlive.Get();
}

template <class Transfer> void NestedClassArrayConverter(const ScriptFieldCommand& command, ScriptFieldArgs& args) {
    Transfer& transfer = TransferOf<Transfer>(args);
    ScriptFieldArraySlot& slot = *args.slot;
    const ScriptFieldCommand* begin = nullptr;
    const ScriptFieldCommand* end = nullptr;
    // Taken ahead of all early returns, for otherwise the element's commands would be run as
    // fields of the outer class.
    TakeNestedScriptFieldCommands(args, command.nestedCount, begin, end);
    // Passed along where there is no element to ask. A missing class is treated as an object
    // class.
    const bool elementIsObject = command.valueClass == nullptr || !command.valueClass->IsValueType();
    if constexpr (IsTree<Transfer>()) {
        transfer.BeginTransfer(command.fieldName, command.elementTypeName, nullptr, command.metaFlags);
        const int32_t size = 0;
        transfer.BeginArrayTransfer("Array", "Array", size, 0);
        transfer.BeginTransfer("data", "Generic Script", nullptr, 0);
        RunScriptFieldCommands(begin, end, &transfer, elementIsObject, nullptr, command.valueClass);
        transfer.EndTransfer();
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
        return;
    } else {
        // The count for writes and remaps, 0 without a container. A read overwrites it with the
        // stream's count.
        int32_t count = slot.access != nullptr && slot.length > 0 ? slot.length : 0;
        if constexpr (IsRead<Transfer>()) {
            if (SkipResourceImageArray(transfer, 16)) {
                slot.length = -1; // the field stays as it was
                return;
            }
            transfer.GetCachedReader().Read(count);
            // An element may take no bytes at all (a class without serialized fields), so its count cannot be
            // checked against the data left; it is capped instead.
            const bool empty = begin == end;
            // For elements without commands 65536 is accepted and 65537 is refused. For others
            // each must be able to take at least one byte, so a count of 500 with 400 bytes left
            // is refused.
            if (empty ? (count < 0 || count > (1 << 16)) : !CheckCount(transfer, command, count, 1)) {
                // The cap was tested without the reader, so CheckCount is called with -1, a count
                // it always refuses, to have the error raised and reported in the usual way.
                if (empty)
                    CheckCount(transfer, command, -1, 1);
                return;
            }
            if (!PrepareContainer(command, slot, count)) {
                // Nothing to fill: the elements are still read, so the stream stays in step.
                for (int32_t i = 0; i < count; ++i)
                    RunScriptFieldCommands(begin, end, &transfer, elementIsObject, nullptr, command.valueClass);
                return;
            }
        } else if constexpr (IsWrite<Transfer>()) {
            // The count goes ahead of the elements, where the read branch expects it.
            transfer.Transfer(count, "size");
        }
        if constexpr (IsRemap<Transfer>())
            if (command.metaFlags != 0)
                transfer.PushMetaFlag(command.metaFlags);
        for (int32_t i = 0; i < count; ++i) {
            bool isObject = elementIsObject;
            // One reference per element, living until its commands have run, so an object element
            // can't go away while its fields are being transferred.
            Ref<System::Object> keepAlive;
            void* instance = NestedElementInstance(command, slot, i, isObject, keepAlive);
            RunScriptFieldCommands(begin, end, &transfer, isObject, instance, command.valueClass);
        }
        if constexpr (IsRemap<Transfer>())
            if (command.metaFlags != 0)
                transfer.PopMetaFlag();
    }
}

// --- Serialization callbacks -----------------------------------------------------------------------------------------

template <class Transfer>
void SerializationCallbackConverter(const ScriptFieldCommand& command, ScriptFieldArgs& args) {
    // Callbacks run only on objects. The cast below is valid solely because isObject was tested
    // here; a struct's address mustn't be taken for an object.
    if (!args.isObject || args.instance == nullptr || command.method == nullptr)
        return;
    bool run = false;
    // A command marked "before" runs on a write and on a remap. One marked "after" runs on a read,
    // and on a remap only if it writes back. For a type tree the flag stays false, so describing a
    // class runs no script code.
    if constexpr (IsRead<Transfer>())
        run = command.after;
    else if constexpr (IsWrite<Transfer>())
        run = command.before;
    else if constexpr (IsRemap<Transfer>())
        run = command.before || (command.after && TransferOf<Transfer>(args).IsWritingBack());
    if (!run)
        return;
    // An exception from the script is logged and ends here, so the remaining fields are still
    // transferred.
    try {
        command.method->Invoke(static_cast<System::Object*>(args.instance), nullptr, 0);
    } catch (...) {
        LogScriptingException(std::current_exception(), 0, "");
    }
}

// --- Selection -------------------------------------------------------------------------------------------------------

template <class Transfer> ScriptFieldConverter SingleConverter(Form form) {
    // Each case names a separate template instance, so the work of choosing is done once when the
    // command is compiled. The 16-bit, unsigned 32-bit and 64-bit integer forms have no case and
    // give null, because they are accepted as elements only.
    switch (form) {
    case Form::Bool:
        return &BoolFieldConverter<Transfer>;
    case Form::UInt8:
        // The last argument asks for alignment after the value, here because a single byte is
        // transferred.
        return &ValueFieldConverter<Transfer, uint8_t, 0, true>;
    case Form::SInt8:
        return &ValueFieldConverter<Transfer, int8_t, 0, true>;
    case Form::Int32:
        return &ValueFieldConverter<Transfer, int32_t, 0, false>;
    case Form::Float:
        return &ValueFieldConverter<Transfer, float, 0, false>;
    case Form::Double:
        return &ValueFieldConverter<Transfer, double, 0, false>;
    case Form::String:
        return &StringFieldConverter<Transfer>;
    case Form::Vector2:
        return &ValueFieldConverter<Transfer, NativeVector2, kFlowMappingNode, false>;
    case Form::Vector3:
        return &ValueFieldConverter<Transfer, NativeVector3, kFlowMappingNode, false>;
    case Form::Vector4:
        return &ValueFieldConverter<Transfer, NativeVector4, kFlowMappingNode, false>;
    case Form::Rect:
        return &ValueFieldConverter<Transfer, NativeRect, 0, false>;
    case Form::Quaternion:
        return &ValueFieldConverter<Transfer, NativeQuaternion, kFlowMappingNode, false>;
    case Form::Matrix4x4:
        return &ValueFieldConverter<Transfer, NativeMatrix, 0, false>;
    case Form::Bounds:
        return &ValueFieldConverter<Transfer, NativeBounds, 0, false>;
    case Form::Color:
        return &ValueFieldConverter<Transfer, NativeColor, kFlowMappingNode, false>;
    case Form::Color32:
        return &ValueFieldConverter<Transfer, ColorRGBA32, 0, false>;
    case Form::LayerMask:
        return &ValueFieldConverter<Transfer, NativeLayerMask, 0, false>;
    case Form::AnimationCurve:
        return &NativeClassFieldConverter<Transfer, AnimationCurve>;
    case Form::Gradient:
        return &NativeClassFieldConverter<Transfer, GradientNEW>;
    case Form::RectOffset:
        return &NativeClassFieldConverter<Transfer, RectOffset>;
    case Form::GUIStyle:
        return &NativeClassFieldConverter<Transfer, GUIStyle>;
    case Form::Reference:
        return &ReferenceFieldConverter<Transfer>;
    default:
        return nullptr;
    }
}

template <class Transfer> ScriptFieldConverter ElementConverter(Form form) {
    // The element table covers every form except None. One- and two-byte elements ask for
    // alignment, since three shorts, for example, end after 6 bytes; elements of four or more
    // bytes in whole words do not.
    switch (form) {
    case Form::Bool:
        return &ArrayElementConverter<Transfer, BoolElement>;
    case Form::UInt8:
        return &ArrayElementConverter<Transfer, PlainElement<uint8_t, 0, kAlignInsideAndAfter>>;
    case Form::SInt8:
        return &ArrayElementConverter<Transfer, PlainElement<int8_t, 0, kAlignAfterVector>>;
    case Form::Int16:
        return &ArrayElementConverter<Transfer, PlainElement<int16_t, 0, kAlignAfterVector>>;
    case Form::UInt16:
        return &ArrayElementConverter<Transfer, PlainElement<uint16_t, 0, kAlignAfterVector>>;
    case Form::Int32:
        return &ArrayElementConverter<Transfer, PlainElement<int32_t, 0, kNoAlign>>;
    case Form::UInt32:
        return &ArrayElementConverter<Transfer, PlainElement<uint32_t, 0, kNoAlign>>;
    case Form::Int64:
        return &ArrayElementConverter<Transfer, PlainElement<int64_t, 0, kNoAlign>>;
    case Form::UInt64:
        return &ArrayElementConverter<Transfer, PlainElement<uint64_t, 0, kNoAlign>>;
    case Form::Float:
        return &ArrayElementConverter<Transfer, PlainElement<float, 0, kNoAlign>>;
    case Form::Double:
        return &ArrayElementConverter<Transfer, PlainElement<double, 0, kNoAlign>>;
    case Form::String:
        return &ArrayElementConverter<Transfer, StringElement>;
    case Form::Vector2:
        return &ArrayElementConverter<Transfer, PlainElement<NativeVector2, kFlowMappingNode, kNoAlign>>;
    case Form::Vector3:
        return &ArrayElementConverter<Transfer, PlainElement<NativeVector3, kFlowMappingNode, kNoAlign>>;
    case Form::Vector4:
        return &ArrayElementConverter<Transfer, PlainElement<NativeVector4, kFlowMappingNode, kNoAlign>>;
    case Form::Rect:
        return &ArrayElementConverter<Transfer, PlainElement<NativeRect, 0, kNoAlign>>;
    case Form::Quaternion:
        return &ArrayElementConverter<Transfer, PlainElement<NativeQuaternion, kFlowMappingNode, kNoAlign>>;
    case Form::Matrix4x4:
        // The false turns off the block read, so the elements go through NativeMatrix::Transfer
        // and its change from row order to column order.
        return &ArrayElementConverter<Transfer, PlainElement<NativeMatrix, 0, kNoAlign, false>>;
    case Form::Bounds:
        return &ArrayElementConverter<Transfer, PlainElement<NativeBounds, 0, kNoAlign>>;
    case Form::Color:
        return &ArrayElementConverter<Transfer, PlainElement<NativeColor, kFlowMappingNode, kNoAlign>>;
    case Form::Color32:
        return &ArrayElementConverter<Transfer, PlainElement<ColorRGBA32, 0, kNoAlign>>;
    case Form::LayerMask:
        return &ArrayElementConverter<Transfer, PlainElement<NativeLayerMask, 0, kNoAlign>>;
    case Form::AnimationCurve:
        return &ArrayElementConverter<Transfer, NativeClassElement<AnimationCurve>>;
    case Form::Gradient:
        return &ArrayElementConverter<Transfer, NativeClassElement<GradientNEW>>;
    case Form::RectOffset:
        return &ArrayElementConverter<Transfer, NativeClassElement<RectOffset>>;
    case Form::GUIStyle:
        return &ArrayElementConverter<Transfer, NativeClassElement<GUIStyle>>;
    case Form::Reference:
        return &ArrayElementConverter<Transfer, ReferenceElement>;
    default:
        return nullptr;
    }
}

ScriptFieldConverter ForKind(uint8_t kind, Form form, bool element) {
    // Every form is compiled for all four transfer types, even where it does nothing. A new
    // converter must therefore compile with each of them, with if constexpr around what one of
    // them lacks. An unknown kind gives null.
    switch (kind) {
    case kScriptFieldRead:
        return element ? ElementConverter<BinaryReadTransfer>(form) : SingleConverter<BinaryReadTransfer>(form);
    case kScriptFieldWrite:
        return element ? ElementConverter<BinaryWriteTransfer>(form) : SingleConverter<BinaryWriteTransfer>(form);
    case kScriptFieldTypeTree:
        return element ? ElementConverter<TypeTreeTransfer>(form) : SingleConverter<TypeTreeTransfer>(form);
    case kScriptFieldRemap:
        return element ? ElementConverter<PPtrRemapTransfer>(form) : SingleConverter<PPtrRemapTransfer>(form);
    default:
        return nullptr;
    }
}

// Does for the converters that don't depend on a form what ForKind does for those that do.
template <template <class> class Converter> ScriptFieldConverter KindConverter(uint8_t kind) {
    switch (kind) {
    case kScriptFieldRead:
        return &Converter<BinaryReadTransfer>::Run;
    case kScriptFieldWrite:
        return &Converter<BinaryWriteTransfer>::Run;
    case kScriptFieldTypeTree:
        return &Converter<TypeTreeTransfer>::Run;
    case kScriptFieldRemap:
        return &Converter<PPtrRemapTransfer>::Run;
    default:
        return nullptr;
    }
}

// A function template can't be passed as a template argument, so these small class templates wrap
// each converter for KindConverter, with Run as the function whose address is taken.
template <class T> struct ArrayWrapperOf {
    static void Run(const ScriptFieldCommand& c, ScriptFieldArgs& a) { ArrayFieldWrapper<T>(c, a); }
};
template <class T> struct NestedOf {
    static void Run(const ScriptFieldCommand& c, ScriptFieldArgs& a) { NestedClassConverter<T>(c, a); }
};
template <class T> struct NestedArrayOf {
    static void Run(const ScriptFieldCommand& c, ScriptFieldArgs& a) { NestedClassArrayConverter<T>(c, a); }
};
template <class T> struct CallbackOf {
    static void Run(const ScriptFieldCommand& c, ScriptFieldArgs& a) { SerializationCallbackConverter<T>(c, a); }
};

const char* TypeNameOf(Form form, const ScriptClass* klass) {
    // An enum has already been turned into Int32 or UInt8 and so gets "int" or "UInt8" here, not
    // its own name. Engine structs and classes get the name of their script class.
    switch (form) {
    case Form::Bool:
    case Form::UInt8:
        return "UInt8";
    case Form::SInt8:
        return "SInt8";
    case Form::Int16:
        return "SInt16";
    case Form::UInt16:
        return "UInt16";
    case Form::Int32:
        return "int";
    case Form::UInt32:
        return "unsigned int";
    case Form::Int64:
        return "SInt64";
    case Form::UInt64:
        return "UInt64";
    case Form::Float:
        return "float";
    case Form::Double:
        return "double";
    case Form::String:
        return "string";
    case Form::Reference: {
        // A class named Light gives "PPtr<$Light>". The command keeps only a pointer, and this
        // string ends with the function, so the text is interned to outlive it.
        const std::string name = std::string("PPtr<$") + ClassName(klass) + ">";
        return InternScriptFieldText(name.c_str());
    }
    default:
        return ClassName(klass);
    }
}

// Reported by both selectors alongside the converter, so that a list limited to references can
// drop the other commands. A style counts because its native value can contain references of its
// own.
bool HoldsReferences(Form form) {
    return form == Form::Reference || form == Form::GUIStyle;
}

} // namespace

const char* InternScriptFieldText(const char* text) {
    static std::mutex mutex;
    // Allocated once and never freed, so pointers handed out stay valid up to the end of the
    // process. A set keeps its nodes in place as it grows, and an equal text gets the pointer of
    // the first one. Null is interned as the empty string.
    static std::set<std::string, std::less<>>* texts = new std::set<std::string, std::less<>>();
    std::lock_guard<std::mutex> lock(mutex);
    return texts->emplace(text != nullptr ? text : "").first->c_str();
}

bool ScriptClassDerivesFrom(const ScriptClass* klass, const char* fullName) {
    // The class itself counts as a match. Each step up the parents also searches that class's
    // interfaces, and through the recursion the interfaces' own. A null class gives false.
    for (; klass != nullptr; klass = ScriptingClassGetParent(klass)) {
        if (klass->fullName == fullName)
            return true;
        for (const ScriptClass* implemented : klass->interfaces)
            if (ScriptClassDerivesFrom(implemented, fullName))
                return true;
    }
    return false;
}

bool IsScriptListType(const ScriptType* type) {
    // The class is asked only after the code and the element have been checked, so a generic type
    // without a known element is refused even if it is a list.
    return type != nullptr && type->code == ScriptTypeCode::GenericInst && type->element != nullptr &&
           ScriptingIsListOfT(type->klass);
}

bool IsScriptArrayOrListType(const ScriptType* type) {
    if (type == nullptr)
        return false;
    // SzArray is the one-dimensional array with lower bound zero; arrays of more dimensions have
    // another code and give false.
    return (type->code == ScriptTypeCode::SzArray && type->element != nullptr) || IsScriptListType(type);
}

ScriptFieldConverter SelectScriptFieldConverter(uint8_t kind, const ScriptFieldDescriptor& descriptor,
                                                ScriptFieldCommand& payload, bool& holdsReferences) {
    // Classified as a field, so the integer codes reserved for list elements give None. In that
    // case the payload is left as it was and holdsReferences is false.
    const Form form = Classify(descriptor, descriptor.typeCode, descriptor.fieldClass, descriptor.type, false);
    holdsReferences = HoldsReferences(form);
    if (form == Form::None)
        return nullptr;
    // Added before the command ever runs, because BoolFieldConverter passes on the payload's flags
    // and adds none of its own.
    if (form == Form::Bool)
        payload.metaFlags |= kBoolMetaFlag;
    payload.typeName = TypeNameOf(form, descriptor.fieldClass);
    return ForKind(kind, form, false);
}

ScriptFieldConverter SelectScriptArrayElementConverter(uint8_t kind, const ScriptFieldDescriptor& element,
                                                       ScriptFieldCommand& payload, bool& holdsReferences) {
    // Uses the descriptor's element members, where the function above uses those of the field
    // itself. The last argument admits the additional integer codes.
    const Form form = Classify(element, element.elementTypeCode, element.elementClass, element.elementType, true);
    holdsReferences = HoldsReferences(form);
    if (form == Form::None)
        return nullptr;
    // The payload belongs to the whole array field, so for an array of bools the flag lands on the
    // vector node, not on the element's "data" node.
    if (form == Form::Bool)
        payload.metaFlags |= kBoolMetaFlag;
    payload.elementTypeName = TypeNameOf(form, element.elementClass);
    return ForKind(kind, form, true);
}

ScriptFieldConverter GetScriptArrayFieldWrapper(uint8_t kind) {
    // To be used as the callback of a command whose elementConverter comes from
    // SelectScriptArrayElementConverter or GetScriptNestedClassArrayConverter for the same kind.
    // Mixed kinds would cast the transfer to the wrong type.
    return KindConverter<ArrayWrapperOf>(kind);
}
ScriptFieldConverter GetScriptNestedClassConverter(uint8_t kind) {
    return KindConverter<NestedOf>(kind);
}
// Meant for elementConverter and not for the callback, since it works on the slot that only the
// array wrapper fills.
ScriptFieldConverter GetScriptNestedClassArrayConverter(uint8_t kind) {
    return KindConverter<NestedArrayOf>(kind);
}
ScriptFieldConverter GetScriptSerializationCallbackConverter(uint8_t kind) {
    return KindConverter<CallbackOf>(kind);
}
