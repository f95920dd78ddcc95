#pragma once

#include <functional>
#include <string>

#include "engine/animation/UserList.h"
#include "engine/core/memory/MemoryLabels.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "tests/support/TestClassIDs.h"

// A user of an avatar, a controller or a motion, with one link of each kind. When told "OnDidModifyAvatar" or
// "OnDidModifyAnimatorController" it records its name, runs its hook, then unlinks the node it was given (its own
// included) or destroys the object it was given.
namespace userlistfixtures {

class UserListRecorder : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(UserListRecorder, Component, TestClassIDs::kUserListRecorder, false)
public:
    UserListRecorder(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~UserListRecorder() override = default;
    UserListNode link{this};
    UserList list{this};
    char name = '?';
    std::string* calls = nullptr;
    std::function<void()> onHeard;
    UserListNode* unlinks = nullptr;
    Object* destroys = nullptr;
};

inline void RecorderHeard(Object* receiver, int32_t, MessageArgument&) {
    auto* self = static_cast<UserListRecorder*>(receiver);
    if (self->calls != nullptr) *self->calls += self->name;
    if (self->onHeard) self->onHeard();
    if (self->unlinks != nullptr) self->unlinks->Clear();
    if (self->destroys != nullptr) {
        Object* doomed = self->destroys;
        self->destroys = nullptr;
        DestroySingleObject(doomed);
    }
}

inline UserListRecorder* NewRecorder(char name, std::string* calls) {
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterClassCallbacksFor<UserListRecorder>();
        Object::RegisterClassesFromCallbacks();
        RegisterMessageHandler(UserListRecorder::kClassID, kOnDidModifyAvatar, &RecorderHeard, kNoParameter);
        RegisterMessageHandler(UserListRecorder::kClassID, kOnDidModifyAnimatorController, &RecorderHeard,
                               kNoParameter);
        CloseMessageHandlers();
    }
    auto* recorder = static_cast<UserListRecorder*>(
        Object::Produce(UserListRecorder::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    recorder->name = name;
    recorder->calls = calls;
    return recorder;
}

} // namespace userlistfixtures
