/*
 * Gives the virtual destructor its single definition, outside the header.
 */
#include "engine/core/object/base/EditorExtension.h"

EditorExtension::~EditorExtension() = default;
