#pragma once

#include <string>
#include <vector>

#include "engine/script/Obj.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/IEnumerator.h"
#include "tests/engine/script/DetachedWrapper.h"

// Script classes of the script host tests. The wrapper of the test engine class TestThing lives in the
// engine's script assembly under the engine class's name, as the script API's wrappers do; the behaviour base
// stands in for the script API's component base only in these tests (the cache tests point the common class at it).
namespace TavroEngine {
class TestThing : public Object {
    TAVRO_SCRIPT_CLASS(TestThing, Object)
    int32_t Poke() { return 7; }
};
} // namespace TavroEngine

namespace ScriptHostTest {

class BehaviourBase : public TavroEngine::Object {
    TAVRO_SCRIPT_CLASS(BehaviourBase, TavroEngine::Object)
    virtual void Update() {}
};

class Player : public BehaviourBase {
    TAVRO_SCRIPT_CLASS(Player, BehaviourBase)

    void Update() override { ++updates; }
    IEnumerator Start() { co_return; }
    void Awake(int32_t) {}
    IEnumerator LateUpdate() { co_return; }
    void OnJointBreak(float force) { lastForce = force; }
    void OnTransformParentChanged(int32_t) {}
    void Hit(int32_t damage, float scale) { lastHit = float(damage) * scale; }
    void Boom() { throw System::NullReferenceException(System::String(u"boom")); }
    bool IsReady() { return ready; }
    int32_t Sum3(int32_t a, int32_t b, int32_t c) { return a + b + c; }

    int32_t updates = 0;
    float lastForce = 0;
    float lastHit = 0;
    bool ready = true;
    Obj<TavroEngine::TestThing> target;
    Ref<System::Object> payload;
};

class PlainHolder : public System::Object {
    TAVRO_SCRIPT_CLASS(PlainHolder, System::Object)
    Obj<TavroEngine::Object> thing;
    Ref<PlainHolder> next;
    static Obj<TavroEngine::Object> s_Global;
};

class Collide51929 : public System::Object {
    TAVRO_SCRIPT_CLASS(Collide51929, System::Object)
};
class Collide108077 : public System::Object {
    TAVRO_SCRIPT_CLASS(Collide108077, System::Object)
};

} // namespace ScriptHostTest

// A script manager for one test: assemblies in the given order, its class table over the test engine classes.
class ScriptManagerScope {
public:
    explicit ScriptManagerScope(std::vector<std::string> assemblies = {"TavroEngine.dll", "Tovrin1.dll"});
    ~ScriptManagerScope();
    ScriptRuntimeManager* operator->() const { return m_Manager; }
    ScriptRuntimeManager* Get() const { return m_Manager; }

private:
    ScriptRuntimeManager* m_Manager;
};
