#pragma once

#include "engine/animation/UserList.h"
#include "engine/core/object/base/NamedObject.h"

// What an animator state can play; AnimationClip is the only kind. It keeps the users that derived something from it
// (controllers, override controllers) and tells them ("OnDidModifyMotion") when it changed or goes away, so they drop
// what they derived and rebuild it on their next request. Main thread.
class Motion : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(Motion, NamedObject, 207, true)

public:
    Motion(MemLabelId label, ObjectCreationMode mode);
    ~Motion() override;

    // Links the motion's users and `list` (a controller's clip links) with each other; a controller links each clip
    // it plays this way (RuntimeAnimatorController::RefreshClipLinks), and either side's destruction unlinks both.
    virtual void AddUserList(UserList& list);
    // The users of the motion, for inspection; links are made through AddUserList.
    const UserList& GetUserList() const { return m_MotionUsers; }
    // Sends the message to the owner of every link, the last linked first (the clip sends "OnDidModifyMotion").
    void NotifyUsers(const MessageDefinition& message);

    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

private:
    UserList m_MotionUsers{this};
};
