// The demo animation player: instances made hidden at wake-up and attached by index, name or node; entries shown by
// ParticlePlay and hidden at their end time; the random sound range.

#include <gtest/gtest.h>

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/duel/mbDuelEffectManager.h"
#include "game/effects/cDemoAnimNotClone.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "game/data/util/Logger.h"
#include "game/sys/cSeTables.h"

namespace ChaseStageTests {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Effect::cDemoAnimNotClone;
using Tovrin1::Effect::cEffect;

// Builds players and the entries they hold. A test fills entries with Entry, gives them a Prefab
// to show, and gets from Player a component that has already woken with them.
class DemoAnimTest : public ChaseStageTest {
protected:
    // The root is either an entry index written as text ("0") or the name of a scene object, and
    // the node is a name looked up below that root. An end of 0 means no end time: in the end-time
    // test the entry made with 0 is still shown after more than 1.5 s.
    static Ref<cEffect> Entry(const Obj<GameObject>& prefab, const char* root = "", const char* node = "",
                              float end = 0, bool just = false) {
        Ref<cEffect> e = MakeRef<cEffect>();
        e->EffectObject = prefab;
        e->RootAttachName = System::String::FromUTF8(root);
        e->NodeAttachName = System::String::FromUTF8(node);
        e->EndTime = end;
        e->JustStart = just;
        return e;
    }
    // The player is added to an inactive object so that its entries are set before it wakes.
    Obj<cDemoAnimNotClone> Player(std::initializer_list<Ref<cEffect>> entries) {
        const Obj<GameObject> o = GameObject::Create(u"demo");
        o->SetActive(false);
        o->AddComponent<TavroEngine::Animation>();
        const Obj<cDemoAnimNotClone> p = o->AddComponent<cDemoAnimNotClone>();
        p->m_Particle = MakeRef<System::Array<Ref<cEffect>>>(entries);
        // The component wakes inside this call, so the instances can be read as soon as Player
        // returns, with no frame stepped in between.
        o->SetActive(true);
        return p;
    }
    Obj<GameObject> Prefab(const char* name, Vector3 scale = Vector3::one()) {
        const Obj<GameObject> o = GameObject::Create(System::String::FromUTF8(name));
        o->transform()->set_localScale(scale);
        return o;
    }
};

TEST_F(DemoAnimTest, InstancesAttachByIndexNameAndNodeAndKeepThePrefabsScale) {
    const Obj<GameObject> scene = GameObject::Create(u"stage_root");
    // The scale of 3 tells two ways of attaching apart. Keeping the world size would give the
    // instance a local scale of 0.5 / 3, about 0.167; keeping the prefab's local scale gives 0.5,
    // which is what the test expects.
    scene->transform()->set_localScale(Vector3(3, 3, 3));
    const Obj<GameObject> node = GameObject::Create(u"hand");
    node->transform()->set_parent(scene->transform());
    // The position is set after the parent, so it is the node's world position whatever the root's
    // scale. An instance that kept its own world position on attaching would read y = 0 instead of
    // 2.
    node->transform()->set_position(Vector3(1, 2, 3));
    const Obj<GameObject> fx = Prefab("fx", Vector3(0.5f, 0.5f, 0.5f));
    // There are seven entries, so indices 0 to 6 are valid and "7" is the first one past them.
    // Entry 1 names entry 0, whose instance has to exist by the time they are attached.
    const Obj<cDemoAnimNotClone> p =
        Player({Entry(fx), Entry(fx, "0"), Entry(fx, "-1"), Entry(fx, "7"), Entry(fx, "stage_root", "hand"),
                Entry(fx, "stage_root", "foot"), Entry(nullptr)});
    // Asserted, not just expected, because the lines below dereference these five instances.
    for (int i : {0, 1, 2, 3, 4})
        ASSERT_NE(p->Instance(i), nullptr) << i;
    EXPECT_FALSE(p->Instance(0)->activeSelf()) << "instances wait hidden";
    EXPECT_EQ(p->Instance(1)->transform()->parent(), p->Instance(0)->transform());
    EXPECT_EQ(p->Instance(2)->transform()->parent(), nullptr) << "a negative index gives no root";
    EXPECT_EQ(p->Instance(3)->transform()->parent(), nullptr) << "an index at the entry count gives no root";
    EXPECT_EQ(p->Instance(4)->transform()->parent(), node->transform());
    EXPECT_NEAR(p->Instance(4)->transform()->position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(p->Instance(4)->transform()->localScale().x, 0.5f, 1e-5f) << "the prefab's own scale, not the parent's";
    EXPECT_EQ(p->Instance(5), nullptr) << "a missing node drops the entry";
    EXPECT_EQ(p->Instance(6), nullptr) << "an entry without an effect keeps an empty slot";
    // Slot 6 has no effect, slot 5 was dropped, and 99 and -1 lie outside the array. Each call has
    // to return without touching an instance, and the dropped entry has to stay inactive.
    p->ParticlePlay(6);
    p->ParticlePlay(5);
    p->ParticlePlay(99);
    p->ParticlePlay(-1);
    EXPECT_FALSE(p->Status(5)->isActive());
}

// The duel's effect manager reaches the players among its direct children by label: play starts those of the label,
// stop stops them (all for an empty label), reload resets every one unless skipped once; its additions are
// instantiated under it at wake-up.
TEST_F(DemoAnimTest, TheDuelsEffectManagerDrivesItsChildrensPlayersByLabel) {
    using Tovrin1::Duel::eDemoLabel;
    using Tovrin1::Duel::mbDuelEffectManager;
    const Obj<GameObject> owner = GameObject::Create(u"effect_manager");
    owner->SetActive(false);
    const Obj<mbDuelEffectManager> manager = owner->AddComponent<mbDuelEffectManager>();
    // Set while the owner is inactive, because the additions are instantiated when it wakes.
    manager->additions = MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{Prefab("spark")});
    owner->SetActive(true);
    ASSERT_EQ(owner->transform()->childCount(), 1);
    EXPECT_EQ(owner->transform()->GetChild(0)->gameObject()->name().ToUTF8(), "spark(Clone)");

    // The players join after the manager has woken, so it cannot rely on a list of children taken
    // at wake-up. The spark child has no player, so the manager also has to pass over a child
    // without one. Both entries are marked to start at once, so playing a label shows them without
    // a call to ParticlePlay.
    const Obj<cDemoAnimNotClone> start = Player({Entry(Prefab("s"), "", "", 0, true)});
    const Obj<cDemoAnimNotClone> clear = Player({Entry(Prefab("c"), "", "", 0, true)});
    start->m_Label = System::String(u"mission_start_player");
    clear->m_Label = System::String(u"mission_clear");
    start->transform()->set_parent(owner->transform());
    clear->transform()->set_parent(owner->transform());
    Step(0.01);
    manager->playEffectAnimation(eDemoLabel::mission_escort_clear);
    EXPECT_TRUE(clear->Instance(0)->activeSelf()) << "the escort clear plays the clear's effects";
    EXPECT_FALSE(start->Instance(0)->activeSelf());
    manager->playEffectAnimation(eDemoLabel::mission_start_player);
    EXPECT_TRUE(start->Instance(0)->activeSelf());

    // The instance is kept to compare identities: the same object after a reload means it was
    // skipped, a different one means the player was reset.
    const Obj<GameObject> shown = clear->Instance(0);
    manager->SkipReload = true;
    manager->reload();
    EXPECT_FALSE(manager->SkipReload) << "a one-shot";
    EXPECT_EQ(clear->Instance(0), shown) << "the skipped reload keeps the effects playing";
    manager->reload();
    EXPECT_NE(clear->Instance(0), shown) << "a reload resets every player (fresh instances)";
    // Clip events reach the label operations by name, with the label as their argument.
    EXPECT_FALSE(clear->Instance(0)->activeSelf());
    owner->SendMessage(System::String(u"playEffectAnimationExtension"),
                       MakeRef<System::Boxed<System::String>>(System::String(u"mission_clear")));
    EXPECT_TRUE(clear->Instance(0)->activeSelf());
    // This entry was shown before the reload, so finding it hidden shows that the reload reached
    // its player too, and that the message played only the label it carried.
    EXPECT_FALSE(start->Instance(0)->activeSelf());
    manager->stopEffectAnimation("");
}

TEST_F(DemoAnimTest, EntriesHideAtTheirEndTimeAndARestartedEntryHidesOneFrameLater) {
    // Entry 0 has an end time but is not marked to start, so playAnimation leaves it hidden until
    // ParticlePlay(0). Entry 1 is the opposite case.
    const Obj<cDemoAnimNotClone> p = Player({Entry(Prefab("a"), "", "", 1.5f), Entry(Prefab("b"), "", "", 0, true)});
    Step(0.01);
    p->playAnimation();
    EXPECT_TRUE(p->Instance(1)->activeSelf()) << "the entry marked to start at once";
    EXPECT_FALSE(p->Instance(0)->activeSelf());
    p->ParticlePlay(0);
    EXPECT_TRUE(p->Instance(0)->activeSelf());
    // Five steps of 0.25 s make 1.25 s, short of the end at 1.5 s; the sixth step reaches it. A
    // quarter second is exact in binary, so the steps add no rounding of their own.
    for (int i = 0; i < 5; ++i)
        Step(0.25);
    EXPECT_TRUE(p->Instance(0)->activeSelf()) << "1.25 s";
    Step(0.25);
    EXPECT_FALSE(p->Instance(0)->activeSelf()) << "hidden in the frame that reaches 1.5 s";
    p->stopAnimation();
    EXPECT_TRUE(p->Instance(1)->activeSelf()) << "stopping leaves shown entries shown";
    // Playing the entry again shows it but does not rewind its time, so the next update finds the
    // end already passed and hides it. Only the reset below brings the time back to 0.
    p->ParticlePlay(0);
    EXPECT_TRUE(p->Instance(0)->activeSelf());
    Step(0.01);
    EXPECT_FALSE(p->Instance(0)->activeSelf()) << "the time was kept, so it ends at once";
    p->reset();
    EXPECT_FLOAT_EQ(p->Status(0)->Time(), 0.0f);
    EXPECT_NE(p->Instance(0), nullptr) << "fresh instances";
}

// The arguments are the first id, the number of ids and a random value from 0 to 1 with both ends
// included. Simply scaling by the count would turn 1.0 into 100 + 3 = 103, one past the last id,
// so the top end has to give 102.
TEST_F(DemoAnimTest, TheRandomSoundCoversTheCountedIds) {
    EXPECT_EQ(cDemoAnimNotClone::RandomSeId(100, 3, 0.0f), 100);
    EXPECT_EQ(cDemoAnimNotClone::RandomSeId(100, 3, 0.5f), 101);
    EXPECT_EQ(cDemoAnimNotClone::RandomSeId(100, 3, 1.0f), 102);
    EXPECT_EQ(cDemoAnimNotClone::RandomSeId(7, 1, 1.0f), 7);
}

// The diagnostics speak the player's own forms: an id past the counted ones by its enumeration name, a speed as the
// shortest decimal that reads back to it (info lines, which only a watcher sees).
std::string g_InfoLines;
// The newline closes each recorded line, so a search for "demo 1.5\n" also fails if the speed is
// written with more digits, such as 1.500000.
void RecordInfo(Logger::Level, std::string_view line) {
    g_InfoLines.append(line).push_back('\n');
}

TEST_F(DemoAnimTest, DiagnosticsNameTheSoundAndTheSpeedInTheirPlainForms) {
    const Obj<cDemoAnimNotClone> p = Player({});
    // Cleared after the player is made, so nothing logged while it wakes is searched.
    g_InfoLines.clear();
    Logger::setQuietWatcher(&RecordInfo);
    p->SePlay(Tovrin1::Sys::eSeId::MAX);
    p->SePlay(Tovrin1::Sys::eSeId::COUNT_DOWN);
    p->SetAnimationSpeed(p->gameObject(), 1.5f);
    // Taken off before the checks, so lines logged later do not reach the string.
    Logger::setQuietWatcher(nullptr);
    EXPECT_NE(g_InfoLines.find("SePlay out of range MAX\n"), std::string::npos) << g_InfoLines;
    EXPECT_EQ(g_InfoLines.find("out of range COUNT_DOWN"), std::string::npos) << "the last counted id is in range";
    EXPECT_NE(g_InfoLines.find("SET ANIMATION SPEED: demo 1.5\n"), std::string::npos) << g_InfoLines;
}

} // namespace ChaseStageTests
