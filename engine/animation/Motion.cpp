/*
 * Passes each call on to the motion's UserList, which does the linking and the sending.
 */
#include "engine/animation/Motion.h"


Motion::Motion(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Motion::~Motion() = default;

void Motion::AddUserList(UserList& list) { m_MotionUsers.AddUserList(list); }

void Motion::NotifyUsers(const MessageDefinition& message) { m_MotionUsers.SendMessage(message); }
