/*
 * Forwards the will-render message of a tree to one wind function shared by every tree;
 * InitializeClass ties the message to the class, and SetWindFunction supplies or, with null,
 * removes the function.
 */
#include "engine/terrain/Tree.h"

#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"

namespace {

Tree::WindFunction gTreeWind = nullptr;

void OnTreeWillRenderObject(Object* receiver, int32_t, MessageArgument&) {
    // The cast relies on the handler being registered for Tree's own kClassID.
    static_cast<Tree*>(receiver)->OnWillRenderObject();
}

} // namespace

Tree::~Tree() = default;

void Tree::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnWillRenderObject, &OnTreeWillRenderObject, kNoParameter);
}

void Tree::SetWindFunction(WindFunction function) {
    gTreeWind = function;
}

void Tree::OnWillRenderObject() {
    if (gTreeWind != nullptr)
        gTreeWind(*this);
}
