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

    // The users of the clip: the clip links of the controllers that play it, linked both ways
    // (RuntimeAnimatorController::RefreshClipLinks).
    UserList& GetUserList() { return m_MotionUsers; }
    // Sends "OnDidModifyMotion" to the owner of every link, the last linked first.
    void NotifyUsers();

    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

private:
    UserList m_MotionUsers{this};
};
