#include "engine/script/api/Behaviour.h"

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Light.h"
#include "tests/engine/script/ScriptApiTestFixture.h"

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
    light->set_enabled(true);
    EXPECT_TRUE(light->enabled()) << "enabling on an inactive game object stores the flag";
    EXPECT_FALSE(light->isActiveAndEnabled());
    lamp->SetActive(true);
    EXPECT_TRUE(light->isActiveAndEnabled());

    Light* wrapper = light.Get();
    TavroEngine::Object::DestroyImmediate(lamp);
    EXPECT_THROW(wrapper->isActiveAndEnabled(), System::NullReferenceException);
}

} // namespace
