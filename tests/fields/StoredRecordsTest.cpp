// Record lists a prefab sets on a behaviour reach its copies: a copy is made through the stored form, so a record
// class that is not serializable would come out of Instantiate as an empty list. References inside the records are
// remapped to the copy's own objects.
#include <gtest/gtest.h>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/ScriptableObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossSettings.h"
#include "game/boss/types/cBoss003Behaviour.h"
#include "game/boss/types/cBoss085Behaviour.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/enemy/types/cChaseEnemy024.h"
#include "game/chase/enemybehaviours/mbChaseEnemyRiders.h"
#include "game/chase/runtime/mbChaseAnim.h"
#include "game/effects/Barriers.h"
#include "game/effects/cDemoAnimNotClone.h"
#include "game/sys/cIconManager.h"
#include "tests/support/LogCapture.h"

namespace {

using TavroEngine::GameObject;

// The script manager of the game's assemblies, as a loaded player has it, for the time of a test.
class StoredRecords : public ::testing::Test {
protected:
    // Builds the manager by hand in three steps: produce the object, name its assemblies and
    // awaken it, then publish it in the context slot. The tests add script behaviours and
    // instantiate them only after this has run.
    void SetUp() override {
        // Produce returns the general object type, so the cast relies on the class ID passed here
        // naming the same class.
        m_Scripts = static_cast<ScriptRuntimeManager*>(
            Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        // The names are set before AwakeFromLoad runs, so the awakening already has the assembly
        // list to work from.
        m_Scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
        {
            // The inner braces end this capture as soon as the awakening is over, so messages
            // logged later in the test are not held by it.
            LogCapture quiet; // script API classes the game does not use are reported
            m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
        }
        SetManagerPtrInContext(kScriptRuntimeManagerSlot, m_Scripts);
    }
    void TearDown() override {
        // The slot is cleared before the object is destroyed, so the context never holds a pointer
        // to a dead manager.
        SetManagerPtrInContext(kScriptRuntimeManagerSlot, nullptr);
        DestroySingleObject(m_Scripts);
    }
    // Owned by the fixture: made in SetUp and destroyed in TearDown. The context slot only borrows
    // the pointer in between.
    ScriptRuntimeManager* m_Scripts = nullptr;
};

// A root (kept inactive, so no behaviour wakes) with one child the records point at.
struct Holder {
    Obj<GameObject> root = GameObject::Create(u"holder");
    Obj<GameObject> child = GameObject::Create(u"part");
    // Both objects already exist when this body runs, because members are initialised first. Each
    // test adds its behaviours afterwards, when the root is already inactive.
    Holder() {
        root->SetActive(false);
        // The part becomes child 0 of the root, which is the place ChildOf reads. It also lies
        // inside the hierarchy being instantiated, so a record's reference to it has a counterpart
        // in the copy.
        child->transform()->set_parent(root->transform());
    }
    // Runs when the test body is left, also after a failed ASSERT, and before TearDown, so the
    // script manager is still in its slot. The child needs no call of its own because it hangs
    // below the root.
    ~Holder() {
        for (const Obj<GameObject>& o : made)
            TavroEngine::Object::DestroyImmediate(o);
        TavroEngine::Object::DestroyImmediate(root);
    }
    // Each call makes one more copy of the root as it stands at that moment, so fields must be set
    // before the call. The handle is returned by value and stays usable when the vector grows.
    Obj<GameObject> Copy() {
        made.push_back(TavroEngine::Object::Instantiate(root));
        return made.back();
    }
    // Needs an object with at least one child. Given a copy, it yields the copy's part and not the
    // one in h.child.
    static Obj<GameObject> ChildOf(const Obj<GameObject>& o) { return o->transform()->GetChild(0)->gameObject(); }
    // The copies still to be destroyed; the destructor walks this list before it destroys the
    // root.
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
    // The checks go from the outside in, list, length, then record. They are ASSERTs because the
    // later lines dereference what they have established.
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->Length(), 1);
    ASSERT_NE((*copied)[0], nullptr);
    EXPECT_TRUE((*copied)[0]->m_collorNotApply);
    // A reference carried over unchanged would still name h.child, the original's part, and would
    // fail here.
    EXPECT_EQ((*copied)[0]->m_particleObj, Holder::ChildOf(copy)) << "the copy's record names the copy's own child";
}

TEST_F(StoredRecords, ACopyKeepsTheAnimatorKeysAndTheDemoEffectEntries) {
    Holder h;
    const Obj<mbChaseAnimKey> keys = h.root->AddComponent<mbChaseAnimKey>();
    const Ref<cChaseAnimKey> key = MakeRef<cChaseAnimKey>();
    key->m_Key = TavroEngine::KeyCode(97);
    key->m_Name = u"Attack";
    keys->m_Bool = MakeRef<System::Array<Ref<cChaseAnimKey>>>(std::initializer_list<Ref<cChaseAnimKey>>{key});
    // A second behaviour on the same root, so one copy has to carry the record lists of two
    // different classes.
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
    // Exact comparison is fine, since 1.5 has an exact binary form and is only carried over, not
    // computed.
    EXPECT_EQ(e->EndTime, 1.5f);
}

// A boss prefab's settings reach the copy, the easing and guide enumerations and the bomb heights included, and so
// does the dodge distance that lives in the projectile link; the run-time state registered private does not.
TEST_F(StoredRecords, ACopyKeepsABossesSettingsButNotItsRunTimeState) {
    Holder h;
    const Obj<cBoss003Behaviour> boss = h.root->AddComponent<cBoss003Behaviour>();
    // The starting values are pinned first, then replaced by others. A setting lost on the way
    // would show up in the copy as EaseInOutQuad where EaseInQuad is expected.
    EXPECT_EQ(boss->ATK_A_EASE, cChaseInterpolate::EaseType::EaseInOutQuad);
    EXPECT_EQ(boss->ATK_NB_TUTORIAL_MARK, Tovrin1::Chase::eActionGuide::JUMP);
    boss->ATK_A_EASE = cChaseInterpolate::EaseType::EaseInQuad;
    boss->ATK_NB_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::SLIDE;
    boss->ATK_B_EF_TOP = MakeRef<System::Array<float>>(std::initializer_list<float>{2.5f, 4.0f, 6.0f});
    boss->SE_NAME = u"bo_test";
    boss->m_DistanceMin = 12.0f;
    boss->m_BodyX = -2;
    // Deliberately not zero: the copy's 0 then shows that the 7 was left behind.
    boss->m_LastZ = 7.0f;
    // Points at the same part that stored references use. Were this field stored, the copy would
    // name its own child here, so a null shows that it was dropped.
    boss->m_ControlObject = h.child;
    const Obj<cBoss085Behaviour> ice = h.root->AddComponent<cBoss085Behaviour>();
    // This value is left alone, while boss 003 on the same root gets 12. The copy must show 12 on
    // one behaviour and 10000 on the other.
    EXPECT_EQ(ice->m_DistanceMin, 10000.0f) << "boss 085 starts its dodge distance at its own LARGE_NUM";
    ice->ATK_E_SWORD_ROT = TavroEngine::Vector3(0, 45, 0);
    ice->m_RightHandObj = h.child;

    const Obj<GameObject> copy = h.Copy();
    const Obj<cBoss003Behaviour> b = copy->GetComponent<cBoss003Behaviour>();
    EXPECT_EQ(b->ATK_A_EASE, cChaseInterpolate::EaseType::EaseInQuad);
    EXPECT_EQ(b->ATK_NB_TUTORIAL_MARK, Tovrin1::Chase::eActionGuide::SLIDE);
    ASSERT_NE(b->ATK_B_EF_TOP, nullptr);
    // The length is settled before index 2, the last of the three heights, is read.
    ASSERT_EQ(b->ATK_B_EF_TOP->Length(), 3);
    EXPECT_EQ((*b->ATK_B_EF_TOP)[2], 6.0f);
    EXPECT_EQ(b->SE_NAME, System::String(u"bo_test"));
    EXPECT_EQ(b->m_DistanceMin, 12.0f);
    EXPECT_EQ(b->m_BodyX, -2);
    EXPECT_EQ(b->m_LastZ, 0.0f) << "private: not stored";
    EXPECT_EQ(b->m_ControlObject, nullptr) << "private: not stored";
    const Obj<cBoss085Behaviour> i = copy->GetComponent<cBoss085Behaviour>();
    EXPECT_EQ(i->ATK_E_SWORD_ROT, TavroEngine::Vector3(0, 45, 0));
    EXPECT_EQ(i->m_RightHandObj, Holder::ChildOf(copy));
    EXPECT_EQ(i->m_DistanceMin, 10000.0f);
}

// The riders store their tunings and prefab parts; the logic object is a run-time script object and stays behind.
TEST_F(StoredRecords, ACopyKeepsARidersTuningsAndPartsButNotItsLogicObject) {
    Holder h;
    const Obj<mbChaseEnemy024> rider = h.root->AddComponent<mbChaseEnemy024>();
    const Obj<mbChaseEnemy025> twin = h.root->AddComponent<mbChaseEnemy025>();
    // The two riders have separate starting IDs, 2403 and 2504, read here before any tuning is
    // changed.
    EXPECT_EQ(rider->ATK3_FLOCK_ID, 2403);
    EXPECT_EQ(twin->ATK4_FLOCK_ID, 2504);
    rider->ATK2_JUMP = true;
    rider->ATK2_FIRE_NUM = 3;
    // Set to 9 so that it differs from the 0.5 expected in the copy; an equal value could not tell
    // a stored field from a fresh one.
    rider->ATK2_ACT_TIME = 9.0f;
    rider->m_BikeObject = h.child;
    // The null is the constructor's argument, not the reference. The rider really holds a logic
    // object, so the null found in the copy means something.
    rider->m_Enemy = MakeRef<Tovrin1::Chase::cChaseEnemy024>(nullptr);
    twin->ATK1_BLOW_WAIT = 2.0f;
    twin->SE_SHIELD_LOOP = u"shield";

    const Obj<GameObject> copy = h.Copy();
    const Obj<mbChaseEnemy024> r = copy->GetComponent<mbChaseEnemy024>();
    EXPECT_TRUE(r->ATK2_JUMP);
    EXPECT_EQ(r->ATK2_FIRE_NUM, 3);
    EXPECT_EQ(r->ATK2_ACT_TIME, 0.5f) << "set by the attack itself: not stored";
    EXPECT_EQ(r->m_BikeObject, Holder::ChildOf(copy));
    EXPECT_EQ(r->m_Enemy, nullptr);
    const Obj<mbChaseEnemy025> t = copy->GetComponent<mbChaseEnemy025>();
    EXPECT_EQ(t->ATK1_BLOW_WAIT, 2.0f);
    EXPECT_EQ(t->SE_SHIELD_LOOP, System::String(u"shield"));
}

// The icon table asset keeps its records: kind, folder and prefab names.
TEST_F(StoredRecords, ACopyOfTheIconTableKeepsItsRecords) {
    using namespace Tovrin1::Sys;
    // An asset hangs on no game object, so Holder is not used and the test destroys both the asset
    // and its copy itself.
    const Obj<cIconAssetBundleObject> asset = TavroEngine::ScriptableObject::CreateInstance<cIconAssetBundleObject>();
    ASSERT_NE(asset, nullptr);
    // Two slots, of which only index 1 is given a record. The copy must keep the length of 2 and
    // the record's position, not just its contents.
    asset->m_table = MakeRef<System::Array<Ref<cIconSpec>>>(2);
    (*asset->m_table)[1] = MakeRef<cIconSpec>(
        eIcon::ORBIUM, u"Assets/Icon/Orbium/",
        MakeRef<System::Array<System::String>>(std::initializer_list<System::String>{u"first", u"second"}));
    const Obj<cIconAssetBundleObject> copy = TavroEngine::Object::Instantiate(asset);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->m_table, nullptr);
    ASSERT_EQ(copy->m_table->Length(), 2);
    // A reference into the copy's table, so everything read through it comes before the copy is
    // destroyed below.
    const Ref<cIconSpec>& spec = (*copy->m_table)[1];
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->icon, eIcon::ORBIUM);
    EXPECT_EQ(spec->assetDir, System::String(u"Assets/Icon/Orbium/"));
    ASSERT_NE(spec->prefab, nullptr);
    ASSERT_EQ(spec->prefab->Length(), 2);
    EXPECT_EQ((*spec->prefab)[1], System::String(u"second"));
    TavroEngine::Object::DestroyImmediate(copy);
    TavroEngine::Object::DestroyImmediate(asset);
}

} // namespace
