/*
 * Defines the defaulted destructor out of line, in one translation unit.
 */
#include "engine/core/object/EditorExtension.h"

EditorExtension::~EditorExtension() = default;
