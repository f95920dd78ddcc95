#include "engine/core/object/managers/UserAuthorizationState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/core/object/ComponentTestFixture.h"
#include "tests/engine/core/object/FakeScriptHost.h"

namespace {

// Kept at namespace scope so that the hook lambdas, which capture nothing, can reach it.
std::vector<std::string> gOperationCalls;

class UserAuthorizationTest : public ComponentTestFixture {
protected:
    void SetUp() override {
        ComponentTestFixture::SetUp();
        gOperationCalls.clear();
        auth.m_Granted = kUserAuthorizationWebCam | kUserAuthorizationMicrophone;
        auth.m_Requested = 0;
        auth.m_PendingOperation = nullptr;
        auth.m_Dialog = PPtr<GameObject>();
    }
    void TearDown() override {
        // Closing the request lets the next GUI pass remove a dialog left behind.
        auth.m_Requested = 0;
        auth.GetAuthorizationDialogBehaviour();
        auth.m_Granted = kUserAuthorizationWebCam | kUserAuthorizationMicrophone;
        // Hooks are process-wide too, so they would otherwise stay installed for later tests.
        SetAsyncOperationCompletionHooks(nullptr);
        ComponentTestFixture::TearDown();
    }
    // The result is a number in pointer form and must never be dereferenced. The recording hooks
    // only turn it back into a number.
    static AsyncOperation* FakeOperation(uintptr_t value) { return reinterpret_cast<AsyncOperation*>(value); }
    static void InstallRecordingHooks() {
        AsyncOperationCompletionHooks hooks;
        hooks.invokeCoroutine = [](AsyncOperation* op) {
            gOperationCalls.push_back("invoke " + std::to_string(reinterpret_cast<uintptr_t>(op)));
        };
        hooks.release = [](AsyncOperation* op) {
            gOperationCalls.push_back("release " + std::to_string(reinterpret_cast<uintptr_t>(op)));
        };
        SetAsyncOperationCompletionHooks(&hooks);
    }

    UserAuthorizationState& auth = GetUserAuthorizationManager();
};

TEST_F(UserAuthorizationTest, StartsWithBothModesGrantedAndNothingRequested) {
    // Another record with the initial values: the process-wide one is changed by the tests.
    const UserAuthorizationState fresh;
    EXPECT_EQ(fresh.GetGrantedModes(), 3);
    EXPECT_EQ(fresh.GetUserAuthorizationRequestMode(), 0);
    EXPECT_EQ(fresh.m_PendingOperation, nullptr);
    EXPECT_EQ(fresh.m_Dialog.GetInstanceID(), 0);
}

TEST_F(UserAuthorizationTest, RepliesGrantWhatWasRequestedAndCloseTheRequest) {
    // Granted modes accumulate: holding 1 and accepting a request for 6 leaves 7. Whatever the
    // reply, the request ends at 0.
    const struct {
        int32_t granted, requested;
        bool reply;
        int32_t grantedAfter;
    } cases[] = {
        {3, 0, true, 3},  // nothing requested: nothing changes
        {0, 2, true, 2},  //
        {1, 6, true, 7},  //
        {1, 2, false, 1}, // a refusal grants nothing
    };
    for (const auto& c : cases) {
        auth.m_Granted = c.granted;
        auth.m_Requested = c.requested;
        auth.ReplyToUserAuthorizationRequest(c.reply, true);
        EXPECT_EQ(auth.GetGrantedModes(), c.grantedAfter) << c.granted << " " << c.requested;
        EXPECT_EQ(auth.GetUserAuthorizationRequestMode(), 0);
    }
}

TEST_F(UserAuthorizationTest, TheWaitingOperationIsCompletedAndReleasedOnce) {
    InstallRecordingHooks();
    auth.m_Requested = 1;
    auth.m_PendingOperation = FakeOperation(0x40);
    auth.ReplyToUserAuthorizationRequest(false);
    // The order matters: the coroutine is invoked while the operation is still held, and the
    // release comes last. 0x40 is logged in decimal as 64.
    EXPECT_EQ(gOperationCalls, (std::vector<std::string>{"invoke 64", "release 64"}));
    EXPECT_EQ(auth.m_PendingOperation, nullptr);
    // The first reply cleared the pending pointer, so this one finds no operation and the log
    // stays at two entries.
    auth.ReplyToUserAuthorizationRequest(true);
    EXPECT_EQ(gOperationCalls.size(), 2u);

    // Without the loading layer's hooks the operation is only dropped.
    SetAsyncOperationCompletionHooks(nullptr);
    auth.m_PendingOperation = FakeOperation(0x80);
    auth.ReplyToUserAuthorizationRequest(true);
    EXPECT_EQ(auth.m_PendingOperation, nullptr);
    EXPECT_EQ(gOperationCalls.size(), 2u);
}

TEST_F(UserAuthorizationTest, DialogLivesWhileARequestIsOpen) {
    if (!Object::IsDerivedFrom(kScriptBehaviourClassID, Component::kClassID))
        GTEST_SKIP() << "class 114 is registered as a non-component in this process";
    ScopedFakeScriptHost host;
    FakeScriptClass dialogClass{"UserAuthorizationDialog", "TavroEngine"};
    host.classes.push_back(&dialogClass);

    EXPECT_EQ(auth.GetAuthorizationDialogBehaviour(), nullptr);
    EXPECT_EQ(auth.m_Dialog.GetInstanceID(), 0) << "no request, no dialog";

    auth.m_Requested = kUserAuthorizationWebCam;
    Component* behaviour = auth.GetAuthorizationDialogBehaviour();
    ASSERT_NE(behaviour, nullptr);
    GameObject* dialog = auth.m_Dialog;
    ASSERT_NE(dialog, nullptr);
    // The ID is kept because the pointer may not be used once the dialog is destroyed, while an ID
    // can still be looked up.
    const int32_t dialogID = dialog->GetInstanceID();
    EXPECT_STREQ(dialog->GetName(), "");
    EXPECT_EQ(dialog->GetHideFlags(), uint32_t(kHideInHierarchy));
    EXPECT_TRUE(dialog->IsActive());
    EXPECT_EQ(ClassNames(*dialog), (std::vector<std::string>{"Transform", "ScriptBehaviour"}));
    EXPECT_EQ(host.assigned[behaviour], &dialogClass);
    EXPECT_EQ(behaviour->GetHideFlags(), uint32_t(kHideInHierarchy));

    // The next pass finds the same dialog.
    EXPECT_EQ(auth.GetAuthorizationDialogBehaviour(), behaviour);
    EXPECT_EQ(auth.m_Dialog.GetInstanceID(), dialogID);
    // The script was assigned when the dialog was made and not again by the second pass.
    EXPECT_EQ(host.assignCalls, 1);

    // Answered: the next pass removes it.
    auth.ReplyToUserAuthorizationRequest(true);
    EXPECT_EQ(auth.GetAuthorizationDialogBehaviour(), nullptr);
    // Looking up the ID shows that the object itself is gone, not just the record's reference to
    // it.
    EXPECT_EQ(Object::IDToPointer(dialogID), nullptr);

    // A dialog destroyed by someone else is made again while the request stays open.
    auth.m_Requested = kUserAuthorizationMicrophone;
    ASSERT_NE(auth.GetAuthorizationDialogBehaviour(), nullptr);
    GameObject* second = auth.m_Dialog;
    ASSERT_NE(second, nullptr);
    // The record is not told about this, so the next pass has to notice that its reference no
    // longer leads to an object.
    DestroyObjectImmediate(second);
    ASSERT_NE(auth.GetAuthorizationDialogBehaviour(), nullptr);
    EXPECT_NE(auth.m_Dialog.Get(), nullptr);
}

// No fake script host is set up here, so the dialog's class cannot be found. The GameObject is
// still made and remembered, which means a null behaviour alone does not tell whether a dialog
// exists.
TEST_F(UserAuthorizationTest, WithoutTheDialogScriptTheGameObjectCarriesNoBehaviour) {
    LogCapture log;
    auth.m_Requested = kUserAuthorizationWebCam;
    EXPECT_EQ(auth.GetAuthorizationDialogBehaviour(), nullptr);
    EXPECT_TRUE(log.Contains("Can't add component because class 'UserAuthorizationDialog' doesn't exist!"));
    GameObject* dialog = auth.m_Dialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ClassNames(*dialog), (std::vector<std::string>{"Transform"}));

    // Not made again on every pass.
    const int32_t dialogID = dialog->GetInstanceID();
    log.Clear();
    EXPECT_EQ(auth.GetAuthorizationDialogBehaviour(), nullptr);
    EXPECT_EQ(auth.m_Dialog.GetInstanceID(), dialogID);
    // An empty log shows that the second pass did not try to add the missing script again.
    EXPECT_EQ(log.Text(), "");
}

} // namespace
