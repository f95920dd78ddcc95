// The boss effects' fade-out trigger reads its end time from the boss behaviour on the boss object at its path, by
// the behaviour's class and field names: the scorpions' near attack A, and the prefab's time where the class has no
// such field (near attack B) or the object no such behaviour.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss009Behaviour.h"
#include "game/boss/types/cBoss020Behaviour.h"
#include "game/effects/ChaseEffects.h"
#include "tests/game/boss/BossTestFixture.h"

namespace BossTests {

using TavroEngine::GameObject;
using Id = Eff_FadeOut_Trigger::eEnemy_ID;

class BossEffectEndTimeTest : public BossTest {
protected:
    float EndTimeFor(Id id) {
        const Obj<GameObject> o = GameObject::Create(u"effect");
        o->SetActive(false);
        const Obj<Eff_FadeOut_Trigger> trigger = o->AddComponent<Eff_FadeOut_Trigger>();
        trigger->m_Enemy_ID = id;
        o->SetActive(true);
        Step();
        return trigger->t_fadeout;
    }
};

TEST_F(BossEffectEndTimeTest, TheTriggerTakesTheScorpionsEndTimeOfItsAttack) {
    const Obj<GameObject> boss009 = GameObject::Create(u"boss009(Clone)");
    const Obj<GameObject> control009 = GameObject::Create(u"control");
    control009->transform()->set_parent(boss009->transform());
    control009->AddComponent<cBoss009Behaviour>()->ATK_NA_EF_END = 2.0f;
    const Obj<GameObject> boss020 = GameObject::Create(u"boss020(Clone)");
    const Obj<GameObject> control020 = GameObject::Create(u"control");
    control020->transform()->set_parent(boss020->transform());
    control020->AddComponent<cBoss020Behaviour>()->ATK_NA_EF_END = 3.5f;

    const struct {
        Id id;
        float end;
    } cases[] = {
        {Id::boss009_ATK_NA_EF_END, 2.0f},
        {Id::boss020_ATK_NA_EF_END, 3.5f},
        {Id::boss009_ATK_NB_EF_END, 5.0f}, // the scorpions declare no near-attack-B end time
        {Id::boss020_ATK_NB_EF_END, 5.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(EndTimeFor(c.id), c.end) << int(c.id);

    // A boss object at the path whose control carries another behaviour keeps the prefab's time.
    GameObject::Destroy(boss020);
    Step();
    const Obj<GameObject> other = GameObject::Create(u"boss020(Clone)");
    const Obj<GameObject> otherControl = GameObject::Create(u"control");
    otherControl->transform()->set_parent(other->transform());
    otherControl->AddComponent<cBoss009Behaviour>()->ATK_NA_EF_END = 1.5f;
    EXPECT_FLOAT_EQ(EndTimeFor(Id::boss020_ATK_NA_EF_END), 5.0f);
}

} // namespace BossTests
