#include "engine/animation/Motion.h"

Motion::Motion(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Motion::~Motion() = default;
