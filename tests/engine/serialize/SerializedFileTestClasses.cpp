/*
 * Holds the state, awake handling and registration behind the test classes. Each AwakeFromLoad
 * adds a line to one shared log, from which tests can read the order of awakening.
 * EnsureSerializedFileTestClasses has to run before objects of these classes are produced or
 * transferred; the fixture calls it first in SetUp.
 */
#include "tests/engine/serialize/SerializedFileTestClasses.h"

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/ObjectTransferRegistry.h"

namespace {
void Log(const Object& object, AwakeFromLoadMode mode) {
    SerializedFileAwakeLog().push_back(std::string(object.GetClassName()) + " " +
                                       std::to_string(object.GetInstanceID()) + " " + std::to_string(int(mode)));
}
} // namespace

// These hooks are shared by all SFTestAsset objects and outlive a test. The fixture's SetUp clears
// the awake log but not the hooks, so a test that sets one has to reset it.
std::function<void(SFTestAsset&)> SFTestAsset::s_AfterLoadHook;
std::function<void(SFTestAsset&)> SFTestAsset::s_AwakeHook;
std::function<void(SFTestAsset&)> SFTestAsset::s_CheckHook;

std::vector<std::string>& SerializedFileAwakeLog() {
    static std::vector<std::string> log;
    return log;
}

void SFTestAsset::AwakeFromLoad(AwakeFromLoadMode mode) {
    ++awakeCount;
    lastAwakeMode = mode;
    Log(*this, mode);
    if (s_AwakeHook)
        s_AwakeHook(*this);
}
void SFTestOwner::AwakeFromLoad(AwakeFromLoadMode mode) {
    ++awakeCount;
    Log(*this, mode);
}
void SFTestPart::AwakeFromLoad(AwakeFromLoadMode mode) {
    ++awakeCount;
    Log(*this, mode);
}
SFTestManager::~SFTestManager() = default;
void SFTestManager::AwakeFromLoad(AwakeFromLoadMode mode) { Log(*this, mode); }

template <class TransferFunction> void SFTestImageUser::Transfer(TransferFunction& transfer) {
    // The image has to be selected before m_Bytes is transferred, since the array's content is
    // then taken from it through the stored count and offset.
    if constexpr (TransferFunction::IsReading())
        transfer.GetCachedReader().SetActiveResourceImage(kResourceImage);
    if constexpr (TransferFunction::IsWriting()) {
        // The writer stores the image reference (count, offset) the way a build step would.
        int32_t count = int32_t(m_Bytes.size());
        int32_t offset = 0;
        transfer.Transfer(count, "size");
        transfer.Transfer(offset, "offset");
    } else {
        transfer.Transfer(m_Bytes, "m_Bytes");
    }
}

void EnsureSerializedFileTestClasses() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterClassCallbacksFor<SFTestAsset>();
    RegisterClassCallbacksFor<SFTestOwner>();
    RegisterClassCallbacksFor<SFTestPart>();
    RegisterClassCallbacksFor<SFTestManager>();
    RegisterClassCallbacksFor<SFTestImageUser>();
    // Runs after the callbacks of all five classes are in place, because it registers the classes
    // from them.
    Object::RegisterClassesFromCallbacks();
    RegisterObjectTransfer<SFTestAsset>();
    RegisterObjectTransfer<SFTestOwner>();
    RegisterObjectTransfer<SFTestPart>();
    RegisterObjectTransfer<SFTestManager>();
    RegisterObjectTransfer<SFTestImageUser>();
}
