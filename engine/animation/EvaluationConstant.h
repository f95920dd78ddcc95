#pragma once

#include <cstdint>

namespace kinetra {
struct AvatarConstant;
struct AnimationSet;
struct ControllerConstant;
struct ValueArray;
struct ValueArrayConstant;
} // namespace kinetra

// The values an animator evaluates, made when it binds its controller's clip set bindings to the scene
// (BindAnimatorTargets): the clip set's value constant cut at the written transform count (the constant transform
// values beyond it hold the scene's defaults and are never evaluated nor written), the defaults of those values
// (read from the scene, the avatar's skeleton pose and the controller's parameter defaults), the values posing each
// avatar skeleton node, and which layers move the root-motion node. Every evaluation pass of the animator reads it;
// it is owned by the animator's target bindings and freed with them.
struct EvaluationConstant {
    kinetra::ValueArrayConstant* valueConstant = nullptr;
    kinetra::ValueArray* defaultValues = nullptr; // shaped for valueConstant
    // Per avatar skeleton node: its position, rotation and scale slot (-1 none); null without skeleton nodes.
    int32_t* nodeSlots = nullptr;
    // Per controller layer: 1 when its skeleton mask holds the root-motion node's path with a positive weight.
    uint8_t* layerRootFlags = nullptr;
    const kinetra::AvatarConstant* avatar = nullptr;
    const kinetra::ControllerConstant* controller = nullptr;
    const kinetra::AnimationSet* clipSet = nullptr;
    // Derived at creation: the avatar skeleton's node count (nodeSlots holds three per node), the controller's
    // layer count, and whether a generic avatar's root-motion chain can be re-expressed under a clip's motion (its
    // root-motion skeleton maps onto the avatar skeleton and its parents can be walked).
    uint32_t nodeCount = 0;
    uint32_t layerCount = 0;
    bool rootMotionChain = false;
};
