#include "engine/animation/UserList.h"

void UserList::AddUser(void* user, Callback callback) {
    if (HasUser(user)) return;
    m_Users.push_back({user, callback});
}

void UserList::RemoveUser(void* user) {
    for (size_t i = 0; i < m_Users.size(); ++i)
        if (m_Users[i].user == user) {
            // The last entry moves into the gap, as the walk in NotifyUsers expects.
            m_Users[i] = m_Users.back();
            m_Users.pop_back();
            return;
        }
}

bool UserList::HasUser(void* user) const {
    for (const Entry& entry : m_Users)
        if (entry.user == user) return true;
    return false;
}

void UserList::NotifyUsers() {
    // Walked over a copy, last first: moving the last entry into a gap (RemoveUser) would bring a user already
    // called back in front of the walk when a callback unlinks an earlier one. A user unlinked before its turn is
    // not called, nor is one linked during the walk.
    const std::vector<Entry> users = m_Users;
    for (size_t i = users.size(); i > 0; --i)
        if (HasUser(users[i - 1].user))
            users[i - 1].callback(users[i - 1].user);
}
