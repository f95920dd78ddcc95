#include "engine/animation/Motion.h"

#include <algorithm>

Motion::Motion(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Motion::~Motion() = default;

void Motion::AddUser(void* user, DidModifyMotionCallback callback) {
    for (const User& entry : m_MotionUsers)
        if (entry.user == user && entry.callback == callback)
            return;
    m_MotionUsers.push_back({user, callback});
}

void Motion::RemoveUser(void* user) {
    m_MotionUsers.erase(std::remove_if(m_MotionUsers.begin(), m_MotionUsers.end(),
                                       [user](const User& entry) { return entry.user == user; }),
                        m_MotionUsers.end());
}

bool Motion::HasUser(void* user) const {
    return std::any_of(m_MotionUsers.begin(), m_MotionUsers.end(), [user](const User& entry) { return entry.user == user; });
}

void Motion::NotifyUsers() {
    // Last first, re-checking the size each turn since a callback may unlink entries.
    for (size_t i = m_MotionUsers.size(); i > 0; --i) {
        if (i > m_MotionUsers.size())
            continue;
        const User entry = m_MotionUsers[i - 1];
        entry.callback(entry.user, *this);
    }
}
