// The particle scale seekers: the factor from the source's scale (largest, or smallest on request), continuous and
// start-time writing, the off flags, a destroyed entry and a control of 0.

#include <gtest/gtest.h>

#include "engine/script/api/Transform.h"
#include "game/effects/ParticleScaleSeek.h"
#include "tests/game/effects/ParticleEffectsFixture.h"

namespace ChaseStageTests {

using TavroEngine::GameObject;
using TavroEngine::ParticleSystem;
using TavroEngine::Vector3;

// Scales particle systems by the size of a named node and checks the start size and speed that
// result. Rig builds the shared scene and leaves the effect object inactive; each test using a
// seeker then adds and fills it, and activates the object before stepping. Factors apply to the
// values the systems had at the start, so successive frames do not compound. The copy test never
// steps: it only inspects the cloned list.
class ParticleScaleSeekTest : public ParticleEffectsTest {
protected:
    // model (scaled 1, 2, 0.5) / "scale node" and the effect under model, seeking "scale node".
    void Rig() {
        // The model keeps its default scale of 1, so the node's local and world scales agree and
        // the expected factors can be read straight from set_localScale.
        model = GameObject::Create(u"model");
        node = GameObject::Create(u"scale node");
        node->transform()->set_parent(model->transform());
        node->transform()->set_localScale(Vector3(1, 2, 0.5f));
        effect = GameObject::Create(u"effect");
        effect->transform()->set_parent(model->transform());
        // Inactive until the test has filled the seeker's fields, so that it does not start on an
        // empty list or name.
        effect->SetActive(false);
        // The four start values all differ (sizes 1 and 2, speeds 3 and 4), so a mix-up of systems
        // or of size and speed shows in the results.
        a = System(u"a", 1, 3);
        b = System(u"b", 2, 4);
    }
    Obj<GameObject> model, node, effect;
    Obj<ParticleSystem> a, b;
};

TEST_F(ParticleScaleSeekTest, TheFirstClassTakesTheLargestComponentEveryFrame) {
    Rig();
    const Obj<Eff_SeekParticleScale> seek = effect->AddComponent<Eff_SeekParticleScale>();
    seek->m_ParticleSystem = MakeRef<System::Array<Obj<GameObject>>>(
        std::initializer_list<Obj<GameObject>>{a->gameObject(), b->gameObject()});
    seek->m_ScaleSeekName = System::String(u"scale node");
    effect->SetActive(true);
    Step(0.01);
    // The largest of (1, 2, 0.5) is 2, giving a the size 1 * 2 = 2 and b the speed 4 * 2 = 8.
    EXPECT_FLOAT_EQ(seek->Factor(), 2.0f);
    EXPECT_FLOAT_EQ(a->startSize(), 2.0f);
    EXPECT_FLOAT_EQ(b->startSpeed(), 8.0f);
    node->transform()->set_localScale(Vector3(3, 1, 1));
    seek->m_ScaleControl = 0.5f;
    Step(0.01);
    // Largest component 3 times control 0.5 is 1.5, applied to the original size of 1. Applied to
    // the size of 2 left by the frame before, it would give 3.
    EXPECT_FLOAT_EQ(a->startSize(), 1.5f) << "later changes count in the next frame";
    // The list still holds the entry, but its object is gone and it compares equal to null. The
    // first class passes over such an entry and goes on.
    TavroEngine::Object::DestroyImmediate(b->gameObject());
    seek->m_ScaleControl = 0;
    Step(0.01);
    EXPECT_FLOAT_EQ(a->startSize(), 0.0f) << "a destroyed entry is skipped; a control of 0 zeroes the rest";
}

TEST_F(ParticleScaleSeekTest, TheSecondClassHonoursItsFlagsTheSmallestComponentAndStopsAtAMissingEntry) {
    Rig();
    const Obj<Eff_SeekParticleScale2> seek = effect->AddComponent<Eff_SeekParticleScale2>();
    const auto entry = [](const Obj<ParticleSystem>& ps, bool sizeOff) {
        sSeekParticleScaleProperty p;
        p.m_ParticleSystem = ps->gameObject();
        p.m_ParticleSizeOff = sizeOff;
        return p;
    };
    // a has only its size switched off, so its speed must still scale; b has both on as the
    // contrast.
    seek->Property = MakeRef<System::Array<sSeekParticleScaleProperty>>(
        std::initializer_list<sSeekParticleScaleProperty>{entry(a, true), entry(b, false)});
    seek->m_ScaleSeekName = System::String(u"scale node");
    seek->m_XYZminScale = true;
    seek->m_ChaseObj_PosOn = true;
    effect->SetActive(true);
    node->transform()->set_position(Vector3(4, 0, 0));
    Step(0.01);
    EXPECT_FLOAT_EQ(seek->Factor(), 0.5f);
    EXPECT_FLOAT_EQ(a->startSize(), 1.0f) << "size off";
    // The smallest component is 0.5: a's speed is 3 * 0.5 = 1.5 and b's size is 2 * 0.5 = 1, while
    // a's size keeps its 1.
    EXPECT_FLOAT_EQ(a->startSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(b->startSize(), 1.0f);
    EXPECT_FLOAT_EQ(effect->transform()->position().x, 4.0f) << "follows the source";
    // Unlike in the first class, a destroyed entry halts the scaling of the others too. With the
    // factor now 4, b would reach size 2 * 4 = 8 if it were still written.
    TavroEngine::Object::DestroyImmediate(a->gameObject());
    node->transform()->set_localScale(Vector3(4, 4, 4));
    Step(0.01);
    EXPECT_FLOAT_EQ(b->startSize(), 1.0f) << "a missing entry stops all scaling";
    // With false as the second argument the static helper takes the largest component instead.
    EXPECT_FLOAT_EQ(Eff_SeekParticleScale2::ParticleScale(Vector3(1, 2, 0.5f), false), 2.0f);
}

// Scripts see both seekers as script behaviours directly and the second one's list entries as value records.
TEST(ParticleScaleSeekClasses, BothAreScriptBehavioursAndTheEntryIsAValueRecord) {
    // Comparing the direct parent, not just an ancestor, shows that the second class does not
    // derive from the first.
    for (const ScriptClass* klass : {&Eff_SeekParticleScale::StaticClass(), &Eff_SeekParticleScale2::StaticClass()})
        EXPECT_EQ(klass->parent, &TavroEngine::ScriptBehaviour::StaticClass()) << klass->name;
    EXPECT_TRUE(sSeekParticleScaleProperty::StaticClass().IsValueType());
}

// A copy of the effect carries the list by value, each entry pointing at the copy's own system.
TEST_F(ParticleScaleSeekTest, ACopiedEffectKeepsItsEntriesAndPointsThemAtItsOwnSystems) {
    Rig();
    // The system has to sit below the effect to be cloned with it; only then is there a
    // counterpart inside the copy for the entry to point at.
    a->transform()->set_parent(effect->transform());
    const Obj<Eff_SeekParticleScale2> seek = effect->AddComponent<Eff_SeekParticleScale2>();
    sSeekParticleScaleProperty entry;
    entry.m_ParticleSystem = a->gameObject();
    entry.m_ParticleSpeedOff = true;
    // The second entry is default-built, to show that a null reference stays null through the copy
    // and that the list keeps its length.
    seek->Property = MakeRef<System::Array<sSeekParticleScaleProperty>>(
        std::initializer_list<sSeekParticleScaleProperty>{entry, sSeekParticleScaleProperty{}});
    const Obj<GameObject> copy = TavroEngine::Object::Instantiate(effect);
    const Obj<Eff_SeekParticleScale2> copied = copy->GetComponent<Eff_SeekParticleScale2>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->Property, nullptr);
    ASSERT_EQ(copied->Property->Length(), 2);
    const sSeekParticleScaleProperty& first = (*copied->Property)[0];
    ASSERT_NE(first.m_ParticleSystem, nullptr);
    EXPECT_NE(first.m_ParticleSystem, a->gameObject());
    EXPECT_EQ(first.m_ParticleSystem->transform()->parent(), copy->transform());
    // The two flags were given different values, so a copy that dropped or swapped them would fail
    // here.
    EXPECT_TRUE(first.m_ParticleSpeedOff);
    EXPECT_FALSE(first.m_ParticleSizeOff);
    EXPECT_EQ((*copied->Property)[1].m_ParticleSystem, nullptr);
}

TEST_F(ParticleScaleSeekTest, StartTypeWritesOnceAndBothSwitchesOffKeepThePrefabValues) {
    Rig();
    const Obj<Eff_SeekParticleScale> once = effect->AddComponent<Eff_SeekParticleScale>();
    once->m_ParticleSystem =
        MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{a->gameObject()});
    once->m_ScaleSeekName = System::String(u"scale node");
    once->m_StartType = true;
    effect->SetActive(true);
    Step(0.01);
    EXPECT_FLOAT_EQ(a->startSize(), 2.0f);
    // A seeker still writing would now give a the size 1 * 5 = 5.
    node->transform()->set_localScale(Vector3(5, 5, 5));
    Step(0.01);
    EXPECT_FLOAT_EQ(a->startSize(), 2.0f) << "written once";

    const Obj<GameObject> other = GameObject::Create(u"other");
    other->SetActive(false);
    other->transform()->set_parent(model->transform());
    const Obj<Eff_SeekParticleScale> off = other->AddComponent<Eff_SeekParticleScale>();
    // This seeker gets b because the first one, still active, drives only a; b's size can then
    // change through this seeker alone.
    off->m_ParticleSystem =
        MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{b->gameObject()});
    off->m_ScaleSeekName = System::String(u"scale node");
    off->m_ChaseObj_WorldScaleOn = false;
    off->m_ChaseObj_PosOn = true;
    other->SetActive(true);
    node->transform()->set_position(Vector3(0, 7, 0));
    Step(0.01);
    // The node's scale is 5 by now, so an applied factor would show as 2 * 5 = 10.
    EXPECT_FLOAT_EQ(b->startSize(), 2.0f) << "no factor applied";
    EXPECT_FLOAT_EQ(other->transform()->position().y, 7.0f) << "the position step still runs";
}

} // namespace ChaseStageTests
