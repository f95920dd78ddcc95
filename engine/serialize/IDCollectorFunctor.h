#pragma once

#include <cstdint>
#include <set>

#include "engine/serialize/PPtrRemapTransfer.h"

class Object;

// Collects an object and everything that belongs to it: follows only references whose meta flags carry
// kStrongPPtrMask (a game object's components, a component's game object, a transform's children), loading
// objects as needed, and visits each object once. Answers every ID unchanged.
class IDCollectorFunctor : public GenerateIDFunctor {
public:
    explicit IDCollectorFunctor(std::set<int32_t>& collected) : m_Collected(collected) {}
    virtual ~IDCollectorFunctor() = default;
    int32_t GenerateInstanceID(int32_t instanceID, int32_t metaFlags) override;

private:
    std::set<int32_t>& m_Collected;
};

// Adds the object's instance ID and those of all objects linked to it through owning references: for a game
// object its components and, through the transform's children, the whole subtree below it, but not its parents.
void CollectLinkedObjectIDs(Object& object, std::set<int32_t>& collected);
