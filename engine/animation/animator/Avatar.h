#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/animation/ChainedAllocator.h"
#include "engine/animation/UserList.h"
#include "engine/core/object/base/NamedObject.h"

namespace kinetra {
struct AvatarConstant;
}

// The asset describing the body an animator drives (kinetra::AvatarConstant: skeleton, poses, optional human
// description, root-motion node), read into the avatar's own arena. Animators link into its users list and are sent
// "OnDidModifyAvatar" when it loads, changes or goes away. A loaded constant that fails validation is refused with an error
// and the avatar has none: animators using it stay unbound. Main thread.
class Avatar : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(Avatar, NamedObject, 90, false)

public:
    Avatar(MemLabelId label, ObjectCreationMode mode);
    ~Avatar() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // A human's skeleton index array of the wrong length (older data) is rebuilt by node IDs in the arena.
    void CheckConsistency() override;
    // Reading into an avatar that holds a constant reads into that constant in place (arrays take new storage in
    // the arena) and tells no user: AwakeFromLoad does. A refused read tells the users and frees the arena.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    const kinetra::AvatarConstant* GetAsset() const { return m_Avatar; }
    bool IsHuman() const;
    // Builders put a constant made in GetAllocator() in place (the previous one is dropped; users are told).
    kinetra::memory::ChainedAllocator& GetAllocator() { return m_Allocator; }
    // Refuses (logs, holds no constant, returns false) a constant that fails the checks loaded ones pass.
    bool SetAsset(kinetra::AvatarConstant* avatar, uint32_t size);
    const std::map<uint32_t, std::string>& GetTOS() const { return m_TOS; }
    std::map<uint32_t, std::string>& GetTOS() { return m_TOS; }

    UserList& GetUsers() { return m_Users; }
    // "OnDidModifyAvatar" to every user, the last linked first.
    void NotifyUsers();

private:
    kinetra::memory::ChainedAllocator m_Allocator{4096};
    kinetra::AvatarConstant* m_Avatar = nullptr;
    std::map<uint32_t, std::string> m_TOS;
    uint32_t m_AvatarSize = 0;
    UserList m_Users{this};
};
