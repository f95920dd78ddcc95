#pragma once

#include <cstddef>
#include <vector>

// The objects that built runtime data from another object (animators from an avatar or a controller, controllers
// and override controllers from their clips and base controller): each registers a callback and is told when that
// object changes or goes away, so it drops what it built. A user is linked once; removing one moves the last entry
// into its place. Calls run from the last user to the first; a user may unlink itself or others while it is called,
// and no user still linked is skipped or called twice. Main thread.
class UserList {
public:
    using Callback = void (*)(void* user);

    void AddUser(void* user, Callback callback);
    void RemoveUser(void* user);
    bool HasUser(void* user) const;
    size_t GetUserCount() const { return m_Users.size(); }
    void NotifyUsers();

private:
    struct Entry {
        void* user;
        Callback callback;
    };
    std::vector<Entry> m_Users;
};
