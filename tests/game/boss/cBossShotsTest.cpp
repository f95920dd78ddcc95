// The projectile seam: a class with a registered maker is made by it; a chase-object class without one is found by
// its name in the script registry, given the settings its fields of those names take and entered by its registered
// entry of the form's parameter count; a class found neither way fires nothing.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossShots.h"
#include "game/chase/bullet/cChaseBulletBoss001.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/boss/BossTestFixture.h"
#include "tests/support/LogCapture.h"

namespace Tovrin1::Chase {
// A thrown projectile of the tests' own number: the settings before its entry, the target entry, the hold.
class cChaseBullet9901 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseBullet9901, cChaseEnemy)
public:
    static inline int preloads = 0;
    static void preload() { ++preloads; }
    cChaseBullet9901() = default;
    explicit cChaseBullet9901(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemy(obj) {}
    float TOP_Y = 0;
    float LIFE_SPAN1 = 0;
    bool m_Wait = false;
    float targetX = 0, targetZ = 0;
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float tx, float tz) {
        m_Object = TavroEngine::GameObject::Create(u"shot9901");
        m_Object->transform()->set_parent(parent);
        m_X = x;
        m_Y = y;
        m_Z = z;
        targetX = tx;
        targetZ = tz;
        return m_Object;
    }
};
TAVRO_REGISTER_SCRIPT_CLASS(cChaseBullet9901, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Fields<&cChaseBullet9901::TOP_Y, &cChaseBullet9901::LIFE_SPAN1, &cChaseBullet9901::m_Wait>();
    klass.Method<&cChaseBullet9901::preload>();
    klass.Method<&cChaseBullet9901::EntryDirect>();
}
} // namespace Tovrin1::Chase

void RegisterBoss002Shots(); // boss 002's own makers (cBossShotsRiders.cpp)

namespace BossTests {

using Tovrin1::Chase::cChaseBullet9901;

class cBossShotsTest : public BossTest {};

TEST_F(cBossShotsTest, AClassIsReachedByItsMakerOrByItsNameOrNotAtAll) {
    StartBossStage();
    cBossShotArgs args;
    args.form = cBossShotArgs::Form::Target;
    args.x = 1.5f;
    args.y = 1.2f;
    args.z = 130;
    args.tx = -2.25f;
    args.tz = 40;
    args.TOP_Y = 3.0f;
    args.LIFE_SPAN1 = 1.4f;
    Obj<TavroEngine::GameObject> object;

    const char* name = "Tovrin1.Chase.cChaseBullet9901";
    cBossShots::Preload(name);
    EXPECT_EQ(cChaseBullet9901::preloads, 1);
    const Ref<cChaseBullet9901> shot =
        RefAs<cChaseBullet9901>(cBossShots::Enter(name, mm->gameObject(), mm->transform(), args, object));
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->transform()->parent().Get(), mm->transform().Get());
    EXPECT_EQ(shot->TOP_Y, 3.0f) << "settings are set before the entry";
    EXPECT_EQ(shot->LIFE_SPAN1, 1.4f);
    EXPECT_EQ(shot->m_X, 1.5f);
    EXPECT_EQ(shot->m_Z, 130.0f);
    EXPECT_EQ(shot->targetX, -2.25f);
    EXPECT_EQ(shot->targetZ, 40.0f);
    cBossShots::SetWait(name, shot, true);
    EXPECT_TRUE(shot->m_Wait);

    // A registered maker comes first.
    int made = 0;
    cBossShots::Maker maker;
    maker.enter = [&](const Obj<TavroEngine::GameObject>&, const Obj<TavroEngine::Transform>&, const cBossShotArgs&,
                      Obj<TavroEngine::GameObject>&) {
        ++made;
        return Ref<Tovrin1::Chase::cChaseEnemy>();
    };
    cBossShots::Register(name, maker);
    EXPECT_EQ(cBossShots::Enter(name, mm->gameObject(), mm->transform(), args, object), nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(object, nullptr);

    LogCapture log;
    EXPECT_EQ(cBossShots::Enter("Tovrin1.Chase.cChaseBullet9902", mm->gameObject(), mm->transform(), args, object),
              nullptr);
    EXPECT_EQ(cBossShots::Enter("Tovrin1.Chase.cChaseBullet9902", mm->gameObject(), mm->transform(), args, object),
              nullptr);
    EXPECT_TRUE(log.Contains("no projectile class Tovrin1.Chase.cChaseBullet9902"));
    EXPECT_EQ(log.Text().find("cChaseBullet9902"), log.Text().rfind("cChaseBullet9902")) << "logged once";
}

// Boss 002's mine names its speed BOMB_SPEED: a boss's setting of that name reaches it, by name and through the
// boss's own maker, and the mine hands it to the shock wave it leaves at the road's centre.
TEST_F(cBossShotsTest, TheMineTakesItsBombSpeedAndHandsItToItsShockWave) {
    using namespace Tovrin1::Chase;
    RegisterEffects({TAVRO_BOSS_PATH("Boss001_Type002") "Eff_Boss001_Type002_Mine_00.prefab",
                     TAVRO_BOSS_PATH("Boss001_Type002") "Eff_Boss001_Type002_ShockWave_00.prefab"});
    StartBossStage();
    cChaseBullet0021::unload();
    cChaseBullet0023::unload();
    EXPECT_FLOAT_EQ(MakeRef<cChaseBullet0021>(mm->gameObject())->BOMB_SPEED, 30.0f);
    EXPECT_FLOAT_EQ(MakeRef<cChaseBullet0023>(mm->gameObject())->BOMB_SPEED, 30.0f);
    for (const bool byName : {true, false}) {
        cBossShots::Clear();
        if (!byName)
            RegisterBoss002Shots();
        cBossShotArgs args;
        args.form = cBossShotArgs::Form::Target;
        args.y = 1.0f;
        args.z = 60.0f;
        args.tz = 30.0f;
        args.TOP_Y = 3.0f;
        args.LIFE_SPAN1 = 0.5f;
        args.LIFE_SPAN2 = 0.6f;
        args.BOMB_SPEED = 12.0f;
        Obj<TavroEngine::GameObject> object;
        LogCapture log;
        const Ref<cChaseBullet0021> mine = RefAs<cChaseBullet0021>(
            cBossShots::Enter("Tovrin1.Chase.cChaseBullet0021", mm->gameObject(), mm->transform(), args, object));
        ASSERT_NE(mine, nullptr) << byName;
        EXPECT_FLOAT_EQ(mine->BOMB_SPEED, 12.0f) << byName;
        EXPECT_FALSE(log.Contains("registers no field")) << log.Text();
        if (byName)
            continue; // the aimed form is entered through the class's maker only
        ASSERT_NE(object, nullptr);
        mm->AddBullets(mine);
        Ref<cChaseBullet0023> wave;
        for (int f = 0; f < 30 && wave == nullptr; ++f) {
            Step(1.0 / 30.0);
            for (const Ref<cChaseEnemy>& b : mm->GetBullets())
                if (const auto w = RefAs<cChaseBullet0023>(b); w != nullptr)
                    wave = w;
        }
        ASSERT_NE(wave, nullptr) << byName;
        EXPECT_FLOAT_EQ(wave->BOMB_SPEED, 12.0f) << byName;
        EXPECT_FLOAT_EQ(wave->m_AddZ, 12.0f) << byName;
        EXPECT_EQ(wave->m_X, 0.0f) << byName;
        mm->GetBullets().clear();
    }
}

// A projectile class of the game reached by its name: the settings it registers take the boss's values, and a
// setting it does not have is refused loudly (once), not dropped in silence.
TEST_F(cBossShotsTest, AGameProjectileByNameTakesItsSettingsAndRefusesOthersLoudly) {
    StartBossStage();
    cBossShots::Clear();
    cBossShotArgs args;
    args.form = cBossShotArgs::Form::Plain;
    args.z = 40;
    args.TOP_Y = 5.0f;
    args.LIFE_SPAN3 = 1.6f;
    args.BULLET_SPEED = 2.5f;
    args.LAST_Y = 2.0f;
    Obj<TavroEngine::GameObject> object;
    LogCapture log;
    const char* name = "Tovrin1.Chase.cChaseBullet0015";
    for (int i = 0; i < 2; ++i) {
        const Ref<Tovrin1::Chase::cChaseBullet0015> shot = RefAs<Tovrin1::Chase::cChaseBullet0015>(
            cBossShots::Enter(name, mm->gameObject(), mm->transform(), args, object));
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->TOP_Y, 5.0f);
        EXPECT_EQ(shot->LIFE_SPAN3, 1.6f);
        EXPECT_EQ(shot->BULLET_SPEED, 2.5f);
        cBossShots::SetWait(name, shot, true);
        EXPECT_TRUE(shot->m_Wait);
    }
    // The shot of boss 001's first attack has no arc: its TOP_Y is refused.
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(cBossShots::Enter("Tovrin1.Chase.cChaseBullet0011", mm->gameObject(), mm->transform(), args, object),
                  nullptr);
    const std::string text = log.Text();
    const std::string refused = "cBossShots: cChaseBullet0011 registers no field TOP_Y";
    EXPECT_NE(text.find(refused), std::string::npos) << text.substr(0, 400);
    EXPECT_EQ(text.find(refused), text.rfind(refused)) << "once";
    EXPECT_EQ(text.find("cChaseBullet0015 registers"), std::string::npos) << "it has every setting it was given";
    EXPECT_EQ(text.find("no field LIFE_SPAN1"), std::string::npos) << "a setting left at zero is not given";
}

} // namespace BossTests
