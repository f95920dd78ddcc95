/*
 * Stores the outline function in one process-wide pointer; callers must test it for null.
 */
#include "engine/core/object/hooks/SpriteOutlineSlot.h"

namespace {
SpriteOutlineFunction s_SpriteOutlineFunction = nullptr;
} // namespace

void SetSpriteOutlineFunction(SpriteOutlineFunction function) {
    s_SpriteOutlineFunction = function;
}

SpriteOutlineFunction GetSpriteOutlineFunction() {
    return s_SpriteOutlineFunction;
}
