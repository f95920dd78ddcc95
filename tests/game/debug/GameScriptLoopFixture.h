#pragma once

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/GameObject.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/support/LogCapture.h"

// A script player loop whose runtime holds the engine's and the game's script classes, as a player's does, so game
// objects made from code have their transforms. `m_Root` (the test's object tree) goes before the loop ends.
class GameScriptLoopTest : public ScriptLoopTest {
protected:
    void SetUp() override {
        ScriptLoopTest::SetUp();
        m_Scripts = static_cast<ScriptRuntimeManager*>(
            Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
        {
            LogCapture quiet;
            m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
        }
        SetManagerPtrInContext(kScriptRuntimeManagerSlot, m_Scripts);
    }
    void TearDown() override {
        if (m_Root != nullptr)
            TavroEngine::Object::DestroyImmediate(m_Root);
        ScriptLoopTest::TearDown();
        SetManagerPtrInContext(kScriptRuntimeManagerSlot, nullptr);
        DestroySingleObject(m_Scripts);
        FillCommonScriptingClasses(false);
    }
    ScriptRuntimeManager* m_Scripts = nullptr;
    Obj<TavroEngine::GameObject> m_Root;
};
