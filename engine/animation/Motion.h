#pragma once

#include <vector>

#include "engine/core/object/base/NamedObject.h"

// What an animator state can play; AnimationClip is the only kind. It keeps the users that derived something from it
// (controllers, override controllers) and tells them when it changed or goes away, so they drop what they derived and
// rebuild it on their next request. Main thread.
class Motion : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(Motion, NamedObject, 207, true)

public:
    using DidModifyMotionCallback = void (*)(void* user, Motion& motion);

    Motion(MemLabelId label, ObjectCreationMode mode);
    ~Motion() override;

    // Links a user; a (user, callback) pair already linked is not added twice.
    void AddUser(void* user, DidModifyMotionCallback callback);
    void RemoveUser(void* user);
    bool HasUser(void* user) const;
    size_t GetUserCount() const { return m_MotionUsers.size(); }
    // Calls every linked user, the last linked first ("OnDidModifyMotion"). A user may unlink itself or others
    // while it is called.
    void NotifyUsers();

    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

private:
    struct User {
        void* user;
        DidModifyMotionCallback callback;
    };
    std::vector<User> m_MotionUsers;
};
