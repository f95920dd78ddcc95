#include "engine/animation/Motion.h"

#include "engine/core/object/messages/Messages.h"

Motion::Motion(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Motion::~Motion() = default;

void Motion::NotifyUsers() { m_MotionUsers.SendMessage(kOnDidModifyMotion); }
