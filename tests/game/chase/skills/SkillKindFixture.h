#pragma once

// The chase stage in its race for the skill kinds' in-process tests: an action of a kind, the live objects of a
// class in the bullet list, frames for a span of game time, and targets - plain chase objects standing where the
// test puts them (an object with hit points, a hit node on the enemy hit layer, its world position the course
// position, which the stage leaves alone), listed as the stage's enemies.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/skills/cChaseOrbiumMisc.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/skills/SkillTemplates.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

#include <memory>
#include <vector>

namespace ChaseStageTests {

inline std::shared_ptr<Tovrin1::GM::cOrbiumAction> SkillAction(Tovrin1::GM::eOrbiumAction a1, int32_t id,
                                                               Tovrin1::GM::eOrbiumAction a2, int64_t attack = 100) {
    auto ma = std::make_shared<Tovrin1::GM::cOrbiumAction>(nullptr, nullptr, 1.0f, 1.0f, 0);
    ma->action1 = a1;
    ma->action2 = a2;
    ma->action1ID = id;
    ma->attack = attack;
    ma->element = 1;
    return ma;
}

class SkillKindTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        Tovrin1::GM::cBattleParam::Reset();
        // A rider and a boss with hit points: a stage whose player has none is lost at once.
        const auto& battle = Tovrin1::GM::cBattleParam::instance();
        battle->player.hp = battle->player.hpMax = 1000;
        battle->enemy.hp = battle->enemy.hpMax = 1000;
        m_SavedGoal = cMakeMap::m_MissionGoal;
        cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::ENEMY;
        BuildStage(true);
        // A stage with its parameter table keeps racing (without one its goal line is where it starts).
        if (cMakeMap::m_StageParam == nullptr)
            cMakeMap::m_StageParam = mm->gameObject()->AddComponent<cChaseStageParams>();
        Step();
        mm->m_raceStat = eRaceStat::RACE;
    }
    void TearDown() override {
        mm->m_ChaseEnemies.clear();
        Tovrin1::Chase::cChaseEnemy::unloadAll();
        ChaseStageTest::TearDown();
        // The goal is a program-wide static other suites read as they found it.
        cMakeMap::m_MissionGoal = m_SavedGoal;
    }
    Tovrin1::GM::eMissionGoal m_SavedGoal = Tovrin1::GM::eMissionGoal::BOSS;
    void StepFor(double seconds) {
        for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i)
            Step();
    }
    // Frames until `obj` has no object; the game time they took.
    template <class T> double LifeOf(const Ref<T>& obj, int limit = 1200) {
        double t = 0;
        for (int i = 0; i < limit && obj->GetObject() != nullptr; ++i) {
            Step();
            t += TavroEngine::Time::deltaTime();
        }
        return t;
    }
    template <class T> std::vector<Ref<T>> Live() const {
        std::vector<Ref<T>> found;
        for (const Ref<Tovrin1::Chase::cChaseEnemy>& b : mm->GetBullets())
            if (b != nullptr && b->GetObject() != nullptr)
                if (T* t = dynamic_cast<T*>(b.Get()))
                    found.push_back(Ref<T>(t));
        return found;
    }
    template <class Beh> bool Firing() const { return mm->gameObject()->GetComponent<Beh>() != nullptr; }
    void Fire(const std::shared_ptr<Tovrin1::GM::cOrbiumAction>& ma) {
        cChaseOrbiumMisc::FireOrbium(ma, mm->gameObject());
        Step();
    }
    // A stage parameter (the record is added when the table has none of the kind).
    static void SetParam(eStageParamKind kind, float value) {
        const Obj<cChaseStageParams>& params = cMakeMap::m_StageParam;
        if (params->m_Data == nullptr)
            params->m_Data = MakeRef<System::Array<Ref<cChaseStageParam>>>(0);
        auto& data = params->m_Data;
        for (int32_t i = 0; i < std::min(params->m_Size, data->Length()); ++i)
            if ((*data)[i] != nullptr && (*data)[i]->m_Kind == kind) {
                (*data)[i]->m_Value = value;
                return;
            }
        const auto grown = MakeRef<System::Array<Ref<cChaseStageParam>>>(params->m_Size + 1);
        for (int32_t i = 0; i < params->m_Size && i < data->Length(); ++i)
            (*grown)[i] = (*data)[i];
        (*grown)[params->m_Size] = MakeRef<cChaseStageParam>();
        (*grown)[params->m_Size]->m_Kind = kind;
        (*grown)[params->m_Size]->m_Value = value;
        data = grown;
        params->m_Size += 1;
    }
    // A target at course (x, z) with `hp` hit points; its object stands at world (x, 0, z) and is not moved by the
    // stage.
    Ref<Tovrin1::Chase::cChaseEnemy> Target(float x, float z, int64_t hp = 1000) {
        const Ref<Tovrin1::Chase::cChaseEnemy> e = MakeRef<Tovrin1::Chase::cChaseEnemy>(mm->gameObject());
        e->m_Object = TavroEngine::GameObject::Create("target");
        e->m_Object->transform()->set_position(TavroEngine::Vector3(x, 0, z));
        e->m_Object->AddComponent<cChaseHP>();
        const Obj<TavroEngine::GameObject> hit = TavroEngine::GameObject::Create("hit");
        hit->set_layer(cMakeMap::LAYER_HIT_ENEMY);
        hit->AddComponent<cChaseCollision>();
        hit->transform()->set_parent(e->m_Object->transform());
        e->m_HP = e->m_MaxHP = hp;
        e->m_EnemyId = 1;
        // The stage does not place an object a fence has thrown: the target stays where the test put it.
        e->m_CauseOfDeath = Tovrin1::GM::eCauseOfDeath::HIT_TO_FENCE;
        e->m_X = x;
        e->m_Z = z;
        mm->m_ChaseEnemies.push_back(e);
        return e;
    }
};

} // namespace ChaseStageTests
