// Record lists a prefab sets on a behaviour reach its copies: a copy is made through the stored form, so a record
// class that is not serializable would come out of Instantiate as an empty list. References inside the records are
// remapped to the copy's own objects.
#include <gtest/gtest.h>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/mbChaseAnim.h"
#include "game/effects/Barriers.h"
#include "game/effects/cDemoAnimNotClone.h"
#include "tests/support/LogCapture.h"

namespace {

using TavroEngine::GameObject;

// The script manager of the game's assemblies, as a loaded player has it, for the time of a test.
class StoredRecords : public ::testing::Test {
protected:
    void SetUp() override {
        m_Scripts = static_cast<ScriptRuntimeManager*>(
            Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
        {
            LogCapture quiet; // script API classes the game does not use are reported
            m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
        }
        SetManagerPtrInContext(kScriptRuntimeManagerSlot, m_Scripts);
    }
    void TearDown() override {
        SetManagerPtrInContext(kScriptRuntimeManagerSlot, nullptr);
        DestroySingleObject(m_Scripts);
    }
    ScriptRuntimeManager* m_Scripts = nullptr;
};

// A root (kept inactive, so no behaviour wakes) with one child the records point at.
struct Holder {
    Obj<GameObject> root = GameObject::Create(u"holder");
    Obj<GameObject> child = GameObject::Create(u"part");
    Holder() {
        root->SetActive(false);
        child->transform()->set_parent(root->transform());
    }
    ~Holder() {
        for (const Obj<GameObject>& o : made)
            TavroEngine::Object::DestroyImmediate(o);
        TavroEngine::Object::DestroyImmediate(root);
    }
    Obj<GameObject> Copy() {
        made.push_back(TavroEngine::Object::Instantiate(root));
        return made.back();
    }
    static Obj<GameObject> ChildOf(const Obj<GameObject>& o) { return o->transform()->GetChild(0)->gameObject(); }
    std::vector<Obj<GameObject>> made;
};

TEST_F(StoredRecords, ACopyKeepsABarriersParticleRecords) {
    Holder h;
    const Obj<Eff_MagicBarrierPara2> barrier = h.root->AddComponent<Eff_MagicBarrierPara2>();
    const Ref<sBarrierPara2Obj> shell = MakeRef<sBarrierPara2Obj>();
    shell->m_particleObj = h.child;
    shell->m_collorNotApply = true;
    barrier->m_barrierParticleObjs =
        MakeRef<System::Array<Ref<sBarrierPara2Obj>>>(std::initializer_list<Ref<sBarrierPara2Obj>>{shell});
    const Obj<GameObject> copy = h.Copy();
    const Ref<System::Array<Ref<sBarrierPara2Obj>>> copied = copy->GetComponent<Eff_MagicBarrierPara2>()->m_barrierParticleObjs;
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->Length(), 1);
    ASSERT_NE((*copied)[0], nullptr);
    EXPECT_TRUE((*copied)[0]->m_collorNotApply);
    EXPECT_EQ((*copied)[0]->m_particleObj, Holder::ChildOf(copy)) << "the copy's record names the copy's own child";
}

TEST_F(StoredRecords, ACopyKeepsTheAnimatorKeysAndTheDemoEffectEntries) {
    Holder h;
    const Obj<mbChaseAnimKey> keys = h.root->AddComponent<mbChaseAnimKey>();
    const Ref<cChaseAnimKey> key = MakeRef<cChaseAnimKey>();
    key->m_Key = TavroEngine::KeyCode(97);
    key->m_Name = u"Attack";
    keys->m_Bool = MakeRef<System::Array<Ref<cChaseAnimKey>>>(std::initializer_list<Ref<cChaseAnimKey>>{key});
    const Obj<Tovrin1::Effect::cDemoAnimNotClone> demo = h.root->AddComponent<Tovrin1::Effect::cDemoAnimNotClone>();
    const Ref<Tovrin1::Effect::cEffect> entry = MakeRef<Tovrin1::Effect::cEffect>();
    entry->EffectObject = h.child;
    entry->Position = TavroEngine::Vector3(1, 2, 3);
    entry->NodeAttachName = u"hand";
    entry->EndTime = 1.5f;
    demo->m_Particle =
        MakeRef<System::Array<Ref<Tovrin1::Effect::cEffect>>>(std::initializer_list<Ref<Tovrin1::Effect::cEffect>>{entry});

    const Obj<GameObject> copy = h.Copy();
    const auto copiedKeys = copy->GetComponent<mbChaseAnimKey>()->m_Bool;
    ASSERT_NE(copiedKeys, nullptr);
    ASSERT_EQ(copiedKeys->Length(), 1);
    EXPECT_EQ(int((*copiedKeys)[0]->m_Key), 97);
    EXPECT_EQ((*copiedKeys)[0]->m_Name, System::String(u"Attack"));
    const auto copiedEntries = copy->GetComponent<Tovrin1::Effect::cDemoAnimNotClone>()->m_Particle;
    ASSERT_NE(copiedEntries, nullptr);
    ASSERT_EQ(copiedEntries->Length(), 1);
    const Ref<Tovrin1::Effect::cEffect>& e = (*copiedEntries)[0];
    EXPECT_EQ(e->EffectObject, Holder::ChildOf(copy));
    EXPECT_EQ(e->Position, TavroEngine::Vector3(1, 2, 3));
    EXPECT_EQ(e->NodeAttachName, System::String(u"hand"));
    EXPECT_EQ(e->EndTime, 1.5f);
}

} // namespace
