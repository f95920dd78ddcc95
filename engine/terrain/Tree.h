#pragma once

#include "engine/core/object/gameobject/Component.h"

// The component on a tree prefab (class 193): it stores nothing of its own and, when the render loop sends
// "OnWillRenderObject", has its renderer's wind refreshed. The wind itself (wind zones, the renderer's property
// block) belongs to the rendering side, which installs the handler's work; without it the message does nothing.
class Tree : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(Tree, Component, 193, false)

    Tree(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~Tree() override;

    static void InitializeClass();
    // The wanted-message group in which the render loop delivers "OnWillRenderObject".
    uint32_t GetWantedMessages() override { return 16; }

    using WindFunction = void (*)(Tree& tree);
    static void SetWindFunction(WindFunction function);
    void OnWillRenderObject();
};
