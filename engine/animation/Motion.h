#pragma once

#include "engine/animation/UserList.h"
#include "engine/core/object/base/NamedObject.h"

// What an animator state can play; AnimationClip is the only kind. It keeps the users that derived something from it
// (controllers, override controllers) and tells them when it changed or goes away, so they drop what they derived and
// rebuild it on their next request. Main thread.
class Motion : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(Motion, NamedObject, 207, true)

public:
    using DidModifyMotionCallback = UserList::Callback;

    Motion(MemLabelId label, ObjectCreationMode mode);
    ~Motion() override;

    // The users of the clip (UserList: a user is linked once).
    void AddUser(void* user, DidModifyMotionCallback callback) { m_MotionUsers.AddUser(user, callback); }
    void RemoveUser(void* user) { m_MotionUsers.RemoveUser(user); }
    bool HasUser(void* user) const { return m_MotionUsers.HasUser(user); }
    size_t GetUserCount() const { return m_MotionUsers.GetUserCount(); }
    // Calls every linked user, the last linked first ("OnDidModifyMotion").
    void NotifyUsers() { m_MotionUsers.NotifyUsers(); }

    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

private:
    UserList m_MotionUsers;
};
