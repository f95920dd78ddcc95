/*
 * A light on a game object shows how a behaviour's own enabled flag combines with the active state
 * of its object and that object's parents. The tests switch these flags through the script API,
 * compare the combined answers, and then destroy the object to see that its old wrapper raises. A
 * last test checks what print writes to the log.
 */
#include "engine/script/api/Behaviour.h"

#include <gtest/gtest.h>

#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Transform.h"
#include "tests/engine/script/ScriptApiTestFixture.h"
#include "tests/support/LogCapture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace BehaviourTestCases {

namespace {

using TavroEngine::GameObject;
using TavroEngine::Light;

class BehaviourApiTest : public ScriptApiTest {};

TEST_F(BehaviourApiTest, ActiveAndEnabledNeedsBothFlags) {
    Obj<GameObject> lamp = GameObject::Create(u"Lamp");
    Obj<Light> light = lamp->AddComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->enabled());
    EXPECT_TRUE(light->isActiveAndEnabled());
    light->set_enabled(false);
    EXPECT_FALSE(light->isActiveAndEnabled());

    lamp->SetActive(false);
    // The flag can be set while the object is inactive, but the combined answer stays false until
    // the object is activated again.
    light->set_enabled(true);
    EXPECT_TRUE(light->enabled()) << "enabling on an inactive game object stores the flag";
    EXPECT_FALSE(light->isActiveAndEnabled());
    lamp->SetActive(true);
    EXPECT_TRUE(light->isActiveAndEnabled());

    // The raw pointer is taken while the light is alive, because the calls below go to a wrapper
    // whose native object has been destroyed.
    Light* wrapper = light.Get();
    TavroEngine::Object::DestroyImmediate(lamp);
    EXPECT_THROW(wrapper->isActiveAndEnabled(), System::NullReferenceException);
}

// The one-call form of enabled && gameObject.activeInHierarchy, over the flags and a parent switched off.
TEST_F(BehaviourApiTest, EnabledAndActiveInHierarchyIsBothAnswersTogether) {
    Obj<GameObject> parent = GameObject::Create(System::String(u"Parent"));
    Obj<GameObject> lamp = GameObject::Create(System::String(u"Lamp"));
    lamp->transform()->SetParent(parent->transform(), false);
    Obj<Light> light = lamp->AddComponent<Light>();
    ASSERT_NE(light, nullptr);
    // Runs through the eight combinations. With enabled on, the parent off and the lamp itself on,
    // the lamp is not active in the hierarchy, so the answer is false.
    for (const bool enabled : {true, false})
        for (const bool parentActive : {true, false})
            for (const bool selfActive : {true, false}) {
                light->set_enabled(enabled);
                parent->SetActive(parentActive);
                lamp->SetActive(selfActive);
                EXPECT_EQ(light->enabledAndActiveInHierarchy(), light->enabled() && lamp->activeInHierarchy())
                    << enabled << parentActive << selfActive;
                // Compared with the loop's own values as well, since the check above would pass if
                // both of its sides were wrong in the same way.
                EXPECT_EQ(light->enabledAndActiveInHierarchy(), enabled && parentActive && selfActive);
                // EnabledOf looks at the flag alone and stays true under an inactive parent.
                EXPECT_EQ(TavroEngine::EnabledOf(*light), enabled) << "the flag read in place";
            }
    Light* wrapper = light.Get();
    TavroEngine::Object::DestroyImmediate(lamp);
    EXPECT_THROW(wrapper->enabledAndActiveInHierarchy(), System::NullReferenceException);
    EXPECT_THROW(TavroEngine::EnabledOf(*wrapper), System::NullReferenceException);
}

TEST_F(BehaviourApiTest, PrintLogsTheMessageAndNullAsNull) {
    for (const auto& [message, text] : {std::pair<TavroEngine::DebugMessage, const char*>{u"ready", "ready"},
                                        {nullptr, "Null"},
                                        {7, "7"}}) {
        // A new capture for each message, so the single entry expected below belongs to that
        // message.
        LogCapture log;
        TavroEngine::ScriptBehaviour::print(message);
        const std::vector<LogCapture::Entry> entries = log.Entries();
        ASSERT_EQ(entries.size(), 1u) << text;
        EXPECT_EQ(entries[0].consoleType, kConsoleLog);
        // Searched for and not compared whole, so the entry may hold more than the message.
        EXPECT_NE(entries[0].text.find(text), std::string::npos) << entries[0].text;
    }
}

} // namespace

} // namespace BehaviourTestCases
