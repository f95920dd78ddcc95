#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/runtime/Ref.h"

namespace System {
class Object;
}

// What engine code that works on fields by their registry record (the script-field serializer) needs of a
// one-dimensional array or a List<T>: its count, its element storage and resizing. Array and list classes
// implement it next to their script-facing members; engine code finds it with dynamic_cast on the object a
// field holds.
//
// Element storage is the element's C++ type: numbers and structs as their values, System::String, the handle of
// an engine object (Obj<T>) and Ref<T> for reference elements. Reference elements are read and stored through
// the object calls, which convert between the element type and System::Object with the element type's own casts.
class IScriptContainer {
public:
    // Elements in use (a list's count, not its capacity).
    virtual int32_t GetContainerCount() const = 0;
    // The bytes of one element in the storage below (sizeof its C++ type).
    virtual size_t GetContainerElementSize() const = 0;
    // Keeps the first elements; new ones are default values. A negative count is taken as 0.
    virtual void ResizeContainer(int32_t count) = 0;
    // Address of element `index` (0 <= index < count), null outside.
    virtual void* GetContainerElement(int32_t index) = 0;
    // Reference elements only: the element as an object (null for other element kinds or outside the range).
    virtual Ref<System::Object> GetContainerObject(int32_t index) = 0;
    // Storing an object in a reference or engine-object element (false when the object is not of the element type,
    // the elements are neither, or the index is outside). A plain pointer: the caller keeps the object alive for
    // the call, and an engine wrapper, which the engine owns, is never counted by it.
    virtual bool SetContainerObject(int32_t index, System::Object* object) = 0;

protected:
    ~IScriptContainer() = default;
};
