// The ailment effect's height: from the capsules' tops (by height or by radius), from the table (the boss list
// last), scaled by the scale and hips nodes' growth, and left unscaled by a scale node that starts at 0.

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/effects/AilmentPlacement.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/game/effects/EffectTestSupport.h"

namespace ChaseStageTests {

using EffectTests::Child;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

// Builds a small enemy with a capsule, hips, a scale node and an ailment effect, and checks how
// high the effect's pos node ends up above the hips. Each check changes a node or the table, steps
// one frame so that the effect places pos again, and reads Height(). OffsetAboveHips() gives the
// offset before the nodes' scale, so the two values differ once a node has grown or shrunk.
class AilmentPlacementTest : public ChaseStageTest {
protected:
    // enemy / model (Hips, scale) / holder / effect (pos); a capsule of the given radius on enemy/body.
    Obj<Eff_Ailments_EnemyPos> Rig(float radius, const Obj<GameObject>& table = nullptr, float scaleStart = 1) {
        // The name matters: the table's rows are matched against it, "(Clone)" included.
        enemy = Child(nullptr, u"E0011(Clone)");
        const Obj<GameObject> body = Child(enemy, u"body");
        const Obj<TavroEngine::CapsuleCollider> capsule = body->AddComponent<TavroEngine::CapsuleCollider>();
        capsule->set_radius(radius);
        capsule->set_center(Vector3(0, 1, 0));
        const Obj<GameObject> model = Child(enemy, u"model");
        hips = Child(model, u"Hips");
        hips->transform()->set_position(Vector3(0, 1, 0));
        scale = Child(model, u"scale");
        scale->transform()->set_localScale(Vector3(1, scaleStart, 1));
        const Obj<GameObject> holder = Child(model, u"holder");
        const Obj<GameObject> effect = Child(holder, u"effect");
        pos = Child(effect, u"pos");
        // Kept inactive while the component is added, so that the table is in place before the
        // component first wakes.
        effect->SetActive(false);
        const Obj<Eff_Ailments_EnemyPos> a = effect->AddComponent<Eff_Ailments_EnemyPos>();
        a->AppointEnemyID = table;
        effect->SetActive(true);
        // The first frame runs with the scale node at scaleStart, and later growth is measured
        // against that value.
        Step(0.01);
        return a;
    }
    float Height() const { return pos->transform()->position().y - hips->transform()->position().y; }
    // Each Rig call overwrites these, so Height() speaks of the latest rig only.
    Obj<GameObject> enemy, hips, scale, pos;
};

TEST_F(AilmentPlacementTest, TheCapsulesTopByHeightOrRadiusSetsTheHeightAndTheNodesScaleIt) {
    const Obj<Eff_Ailments_EnemyPos> slim = Rig(0.5f);
    EXPECT_FLOAT_EQ(slim->OffsetAboveHips().y, 2.0f) << "height 2: h = 2, r = 2";
    EXPECT_NEAR(Height(), 2.0f, 1e-4f);
    scale->transform()->set_localScale(Vector3(1, 2, 1));
    Step(0.01);
    EXPECT_NEAR(Height(), 4.0f, 1e-4f) << "a scale node grown to 2 doubles it";
    // Both factors apply together: 2 x 2 x 0.5 = 2.
    hips->transform()->set_localScale(Vector3(1, 0.5f, 1));
    Step(0.01);
    EXPECT_NEAR(Height(), 2.0f, 1e-3f) << "hips shrunk to 0.5 halve it";

    // Only the radius differs from the slim rig. The expected values fit the centre plus twice the
    // radius: 1 + 1 = 2 before, 1 + 3 = 4 now.
    const Obj<Eff_Ailments_EnemyPos> wide = Rig(1.5f);
    EXPECT_FLOAT_EQ(wide->OffsetAboveHips().y, 4.0f) << "r = 4 wins over h = 2";
}

TEST_F(AilmentPlacementTest, TheTableWinsWithTheBossListLastAndAZeroStartScaleLeavesTheOffsetUnscaled) {
    const Obj<GameObject> tableObject = GameObject::Create(u"table");
    const Obj<Eff_Ailments_AppointEnemyPos_00> table = tableObject->AddComponent<Eff_Ailments_AppointEnemyPos_00>();
    // Both lists name the same enemy, with 5 in one and 7 in the other, while the capsule alone
    // would give 2. The 7 therefore shows that the boss list has the last word.
    Ref<sAppointEnemyID> e = MakeRef<sAppointEnemyID>();
    e->m_enemyMame = System::String(u"E0011(Clone)");
    e->m_pos = Vector3(0, 5, 0);
    Ref<sAppointBossEnemyID> b = MakeRef<sAppointBossEnemyID>();
    b->m_bossEnemyMame = System::String(u"E0011(Clone)");
    b->m_pos = Vector3(0, 7, 0);
    table->m_appointsEnemy =
        MakeRef<System::Array<Ref<sAppointEnemyID>>>(std::initializer_list<Ref<sAppointEnemyID>>{e});
    table->m_appointsBoss =
        MakeRef<System::Array<Ref<sAppointBossEnemyID>>>(std::initializer_list<Ref<sAppointBossEnemyID>>{b});
    const Obj<Eff_Ailments_EnemyPos> listed = Rig(0.5f, tableObject);
    EXPECT_FLOAT_EQ(listed->OffsetAboveHips().y, 7.0f);
    EXPECT_NEAR(Height(), 7.0f, 1e-4f);

    // Growth from 0 to 3 has no ratio, so the capsule's plain offset of 2 has to remain.
    Rig(0.5f, nullptr, 0.0f);
    scale->transform()->set_localScale(Vector3(1, 3, 1));
    Step(0.01);
    EXPECT_NEAR(Height(), 2.0f, 1e-4f) << "no division by the zero start";
}

} // namespace ChaseStageTests
