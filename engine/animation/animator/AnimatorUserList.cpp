/*
 * Stores each user pointer once with its callback; NotifyUsers walks the vector by index, so the
 * list can change during a call.
 */
#include "engine/animation/animator/AnimatorUserList.h"

void AnimatorUserList::AddUser(void* user, Callback callback) {
    if (HasUser(user)) return;
    m_Users.push_back({user, callback});
}

void AnimatorUserList::RemoveUser(void* user) {
    for (size_t i = 0; i < m_Users.size(); ++i)
        if (m_Users[i].user == user) {
            // The last entry moves into the gap, as the walk in NotifyUsers expects.
            m_Users[i] = m_Users.back();
            m_Users.pop_back();
            return;
        }
}

bool AnimatorUserList::HasUser(void* user) const {
    for (const Entry& entry : m_Users)
        if (entry.user == user) return true;
    return false;
}

void AnimatorUserList::NotifyUsers() {
    size_t i = m_Users.size();
    while (i > 0) {
        --i;
        // A copy, because the callback may change the vector under a reference.
        Entry entry = m_Users[i];
        entry.callback(entry.user);
        // With i at 3 and two entries left, i becomes 2 and index 1 is called next.
        if (i > m_Users.size()) i = m_Users.size();
    }
}
