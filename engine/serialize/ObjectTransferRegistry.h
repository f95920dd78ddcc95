#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/TypeTreeTransfer.h"

class Object;

// The four instantiations of one class's transfer body.
struct ObjectTransferFunctions {
    void (*binaryWrite)(Object&, BinaryWriteTransfer&);
    void (*binaryRead)(Object&, BinaryReadTransfer&);
    void (*remap)(Object&, PPtrRemapTransfer&);
    void (*typeTree)(Object&, TypeTreeTransfer&);
    // The class whose name types the type tree's root "Base": the class whose body this is. 0 (none given) types
    // it with the object's own class.
    int32_t typeClassID = 0;
};

// Engine classes live in layers below this one (the core must not depend on serialization), so their transfer
// bodies are member templates that this layer instantiates. Each class registers its four instantiations here
// under its class ID; TransferObject then runs the registered body of the object's exact class. A class with no
// registration runs its own Object::VirtualTransfer override (classes in layers that can see the transfer kinds
// may override it directly); Object's default transfers nothing.
void RegisterObjectTransferFunctions(int32_t classID, const ObjectTransferFunctions& functions);
// Null when the class ID has no registration.
const ObjectTransferFunctions* FindObjectTransferFunctions(int32_t classID);

// `Body` is the class whose transfer body T runs: T itself, or the base whose four transfers a class that adds no
// fields keeps, the base's type name included (a behaviour without fields is stored as a "Behaviour").
template <class T, class Body = T> void RegisterObjectTransfer() {
    static_assert(std::is_base_of_v<Body, T>, "a class keeps the transfers of itself or of a base");
    static const ObjectTransferFunctions functions = {
        [](Object& object, BinaryWriteTransfer& transfer) {
            static_cast<Body&>(static_cast<T&>(object)).Transfer(transfer);
        },
        [](Object& object, BinaryReadTransfer& transfer) {
            static_cast<Body&>(static_cast<T&>(object)).Transfer(transfer);
        },
        [](Object& object, PPtrRemapTransfer& transfer) {
            static_cast<Body&>(static_cast<T&>(object)).Transfer(transfer);
        },
        [](Object& object, TypeTreeTransfer& transfer) {
            static_cast<Body&>(static_cast<T&>(object)).Transfer(transfer);
        },
        Body::kClassID,
    };
    RegisterObjectTransferFunctions(T::kClassID, functions);
}

// Runs the object's transfer body with the given kind. The type-tree form wraps the fields in a root node "Base"
// typed with the class name.
void TransferObject(Object& object, BinaryWriteTransfer& transfer);
void TransferObject(Object& object, BinaryReadTransfer& transfer);
void TransferObject(Object& object, PPtrRemapTransfer& transfer);
void TransferObject(Object& object, TypeTreeTransfer& transfer);
