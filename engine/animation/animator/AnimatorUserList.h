#pragma once

#include <vector>

// The objects that built runtime data from an asset (animators from an avatar or a controller): each registers a
// callback and is told when the asset changes or goes away, so it drops what it built. Calls run from the last user
// to the first; a user may unlink itself or others while it is called, and no remaining user is skipped or called
// twice. Main thread.
class AnimatorUserList {
public:
    using Callback = void (*)(void* user);

    ~AnimatorUserList() = default;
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
