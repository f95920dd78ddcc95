#include "engine/player/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/InputManager.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/TimeManager.h"
#include "tests/support/TestComponents.h"

namespace {

std::vector<std::string> gMessages;
bool gCancelQuit = false;

void OnPause(Object*, int32_t, MessageArgument& argument) {
    gMessages.push_back(argument.GetBool() ? "pause true" : "pause false");
}
void OnFocus(Object*, int32_t, MessageArgument& argument) {
    gMessages.push_back(argument.GetBool() ? "focus true" : "focus false");
}
void OnQuit(Object*, int32_t, MessageArgument&) {
    gMessages.push_back("quit");
    if (gCancelQuit)
        GetInputManagerPtr()->quitRequested = false;
}

void EnsureListeners() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    EnsureTestComponentClassesRegistered();
    RegisterMessageHandler(TestRecorder::kClassID, kOnApplicationPause, &OnPause, kBoolParameter);
    RegisterMessageHandler(TestRecorder::kClassID, kOnApplicationFocus, &OnFocus, kBoolParameter);
    RegisterMessageHandler(TestRecorder::kClassID, kOnApplicationQuit, &OnQuit, kNoParameter);
    CloseMessageHandlers();
}

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureListeners();
        gMessages.clear();
        gCancelQuit = false;
        listener = MakeTestGameObject("listener");
        AddTestComponent<TestRecorder>(*listener);
        m_ListenerID = listener->GetInstanceID();
    }
    void TearDown() override {
        SetPlayerPause(kPlayerRunning);
        for (int slot = 0; slot < kManagerContextSlotCount; ++slot) {
            if (Object* manager = GetManagerPtrFromContext(slot))
                DestroySingleObject(manager);
        }
        if (Object* object = Object::IDToPointer(m_ListenerID))
            DestroyObjectImmediate(object);
    }

    template <typename T> T* Make(int slot) {
        T* manager = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        manager->Reset();
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        SetManagerPtrInContext(slot, manager);
        return manager;
    }

    GameObject* listener = nullptr;
    int32_t m_ListenerID = 0;
};

TEST_F(PlayerTest, PauseStatesAndTheirMessages) {
    Make<BuildSettings>(kBuildSettingsSlot);
    Make<TimeManager>(kTimeManagerSlot);
    SetPlayerPause(kPlayerPausing);
    EXPECT_EQ(GetPlayerPause(), kPlayerPausing);
    EXPECT_TRUE(gMessages.empty());
    SetPlayerPause(kPlayerPaused);
    EXPECT_EQ(gMessages, std::vector<std::string>{"pause true"});
    SetPlayerPause(kPlayerPausing); // from 2 to 1 changes nothing
    SetPlayerPause(kPlayerPaused);  // nor does the same state again
    EXPECT_EQ(GetPlayerPause(), kPlayerPaused);
    EXPECT_EQ(gMessages.size(), 1u);
    SetPlayerPause(kPlayerRunning);
    EXPECT_EQ(gMessages, (std::vector<std::string>{"pause true", "pause false"}));
    SetPlayerPause(kPlayerPausing);
    SetPlayerPause(kPlayerRunning); // resuming from a quiet pause also tells scripts
    EXPECT_EQ(gMessages.back(), "pause false");
    SetPlayerPause(7);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
}

TEST_F(PlayerTest, WithoutBuildSettingsPauseAndFocusDoNothing) {
    SetPlayerPause(kPlayerPaused);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    SetPlayerFocus(true);
    EXPECT_TRUE(gMessages.empty());
}

TEST_F(PlayerTest, FocusReachesScriptsOfNewEnoughData) {
    // Decided once per run from the data version, which must be above 2.6.1f3.
    Make<BuildSettings>(kBuildSettingsSlot)->m_NumericVersion = GetNumericVersion("4.6.5f1");
    SetPlayerFocus(false);
    SetPlayerFocus(true);
    EXPECT_EQ(gMessages, (std::vector<std::string>{"focus false", "focus true"}));
}

TEST_F(PlayerTest, AScriptCanCancelAQuitUnlessItIsForced) {
    Make<PlayerSettings>(kPlayerSettingsManagerSlot);
    Make<InputManager>(kInputManagerSlot);
    Make<BuildSettings>(kBuildSettingsSlot);
    gCancelQuit = true;
    EXPECT_FALSE(NotifyPlayerQuit(false));
    EXPECT_TRUE(NotifyPlayerQuit(true));
    EXPECT_EQ(gMessages, (std::vector<std::string>{"quit", "quit"}));

    // A cancelled clean-up leaves the player running.
    EXPECT_FALSE(PlayerCleanup(false, false));
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
}

TEST_F(PlayerTest, QuitWithoutPlayerSettingsAsksNobody) {
    EXPECT_TRUE(NotifyPlayerQuit(false));
    EXPECT_TRUE(gMessages.empty());
}

TEST_F(PlayerTest, DestroyWorldLeavesNothingBehindAndEmptiesTheContext) {
    Make<PlayerSettings>(kPlayerSettingsManagerSlot);
    Make<TimeManager>(kTimeManagerSlot);
    TextAsset* kept = static_cast<TextAsset*>(
        Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    kept->SetHideFlags(kDontSave);
    GameObject* child = MakeTestGameObject("child");
    child->GetTransform()->SetParent(listener->GetTransform(), false);

    DestroyWorld();
    EXPECT_EQ(Object::FindAllDerivedObjects(Object::kClassID, nullptr, false), 0);
    for (int slot = 0; slot < kManagerContextSlotCount; ++slot)
        EXPECT_EQ(GetManagerPtrFromContext(slot), nullptr) << slot;
}

} // namespace
