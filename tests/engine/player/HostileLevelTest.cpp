#include <gtest/gtest.h>

#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/LoadedLevel.h"
#include "engine/player/PreloadLevelOperation.h"
#include "tests/engine/player/LevelDataFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// The generated build with hierarchy links in "level0" that close cycles: "Arena Hand" lists its grandparent
// "Arena Root" as a child, and "Arena Light" is its own parent and child.
class HostileLevelTest : public LevelDataFixture {
protected:
    void SetUp() override {
        LevelDataFixture::SetUp();
        PlayerDataOptions options;
        options.cyclicLevel = true;
        ASSERT_TRUE(GeneratePlayerData(m_Folder.Path(), nullptr, options));
        Restart();
        ASSERT_NE(LoadManager(BuildSettings::kClassID, kBuildSettingsSlot), nullptr);
        ResetLoadedLevel(0);
    }

    static Transform* TransformOf(const char* name) {
        GameObject* gameObject = FindGameObject(name);
        return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    }
};

TEST_F(HostileLevelTest, CycleClosingLinksAreDroppedAndTheRestLoads) {
    LogCapture log;
    std::string levelPath, sharedPath;
    int32_t index = -2;
    ASSERT_TRUE(GetLevelAndAssetPath("Chase", -1, &levelPath, &sharedPath, &index));
    PreloadLevelOperation* operation =
        PreloadLevelOperation::LoadLevel(levelPath, sharedPath, index, kLoadLevelAdditive, true);
    ASSERT_NE(operation, nullptr);
    GetPreloadManager().UpdatePreloading();
    EXPECT_TRUE(operation->IsDone());
    operation->Release();

    // The awakening's cycle repair drops the link before the loader's consistency check, which follows it.
    EXPECT_TRUE(log.Contains("Transform 'Arena Hand' lists 'Arena Root', itself or one of its ancestors, as a child"))
        << log.Text();
    EXPECT_TRUE(log.Contains("Transform 'Arena Light' lists 'Arena Light', itself or one of its ancestors"))
        << log.Text();

    Transform* root = TransformOf("Arena Root");
    Transform* left = TransformOf("Arena Left");
    Transform* right = TransformOf("Arena Right");
    Transform* hand = TransformOf("Arena Hand");
    Transform* light = TransformOf("Arena Light");
    ASSERT_TRUE(root && left && right && hand && light);
    // The tree as it was meant: the rest of the file loaded unchanged.
    EXPECT_EQ(root->GetParent(), nullptr);
    ASSERT_EQ(root->GetChildrenCount(), 2);
    EXPECT_EQ(root->GetChild(0), left);
    EXPECT_EQ(root->GetChild(1), right);
    EXPECT_EQ(hand->GetParent(), left);
    EXPECT_EQ(hand->GetChildrenCount(), 0);
    EXPECT_EQ(light->GetParent(), nullptr);
    EXPECT_EQ(light->GetChildrenCount(), 0);

    // The walks over the loaded hierarchy end.
    EXPECT_EQ(hand->GetDepth(), 2);
    EXPECT_EQ(root->Find("Arena Left/Arena Hand"), hand);
    EXPECT_EQ(root->Find("Arena Left/Arena Hand/Arena Root"), nullptr);
    root->SendTransformChanged(kChangedPosition);
    MessageArgument none{};
    root->BroadcastMessageAny(kOnTransformChildrenChanged, none);
    EXPECT_TRUE(hand->SetParent(light, true));
    EXPECT_FALSE(light->SetParent(hand, true));
    // The fixture destroys the hierarchies afterwards.
}

} // namespace
