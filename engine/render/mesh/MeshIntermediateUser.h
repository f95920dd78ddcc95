#pragma once

// What a one-frame draw hears from the geometry it borrowed (a mesh's, or a sprite's arrays): "released" when the
// owner goes away, "changed" after the owner's bounds change. Owners keep their users in an intrusive list and tell
// them through NotifyIntermediateUsers; a user leaves the list by unlinking its node. Main thread.

#include "engine/core/object/base/ListNode.h"

class MeshIntermediateUser {
public:
    virtual void OnMeshDestroyed() = 0;
    virtual void OnMeshChanged() {}

protected:
    ~MeshIntermediateUser() = default;
};

enum { kMeshUsersDeleted = 0, kMeshUsersChanged = 1 };

// Tells every user of the list, in order, of `event`; a user may unlink itself while it is told.
void NotifyIntermediateUsers(List<MeshIntermediateUser>& users, int event);
