#pragma once

#include <algorithm>
#include <new>
#include <type_traits>

#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/Object.h"

// The factory of a concrete class: the class's size under the given label, 16-byte aligned, constructed in place.
template <typename T> Object* ProduceObject(MemLabelId label, ObjectCreationMode mode) {
    if constexpr (T::kIsAbstract) {
        return nullptr;
    } else {
        void* memory = TAVRO_MALLOC_ALIGNED(label, sizeof(T), std::max<size_t>(16, alignof(T)));
        if (memory == nullptr)
            return nullptr;
        return ::new (memory) T(label, mode);
    }
}

// A class's register function: registers the base class first when it is not yet known, then the class.
template <typename T> void RegisterObjectClass() {
    int32_t baseClassID = -1;
    if constexpr (!std::is_same_v<T, Object>) {
        using Base = typename T::Super;
        baseClassID = Base::kClassID;
        if (Object::ClassIDToRTTI(baseClassID) == nullptr)
            RegisterObjectClass<Base>();
    }
    Object::RegisterClass(T::kClassID, baseClassID, T::GetClassStringStatic(), int32_t(sizeof(T)),
                          T::kIsAbstract ? nullptr : &ProduceObject<T>, T::kIsAbstract);
}

// The class list's line for one class: its register function plus the optional per-class callbacks.
template <typename T>
void RegisterClassCallbacksFor(ClassCallback initialize = nullptr, ClassCallback postInitialize = nullptr,
                               ClassCallback cleanup = nullptr, ClassCallback graphicsInitialize = nullptr) {
    Object::RegisterClassCallbacks(T::kClassID, &RegisterObjectClass<T>, initialize, postInitialize, cleanup,
                                   graphicsInitialize);
}
