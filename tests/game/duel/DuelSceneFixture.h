#pragma once

// The duel's scene tests on the chase stage's script loop (time manager on a fake clock: Step(seconds) is one
// frame, scaled by the time scale): the 2D layout is set up, the prompt coefficients are 1.5, 1.2 and 0.7, and the
// duel's statics (tap latch, time scale, shields, the mission's support skills) start clean and are put back after
// each test.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cRareDropPanel.h"
#include "game/duel/Common.h"
#include "game/model/cBattleDuelParam.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Tovrin1::Duel {

class DuelSceneTest : public ChaseStageTests::ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        Tovrin1::Sys::cLayout::Setup();
        Tovrin1::GM::cBattleDuelParam::Reset();
        Tovrin1::GM::cBattleDuelParam::dmgCoefficientQtePerfect = 1.5f;
        Tovrin1::GM::cBattleDuelParam::dmgCoefficientQteGood = 1.2f;
        Tovrin1::GM::cBattleDuelParam::dmgCoefficientQteGuard = 0.7f;
        Common::clearClickDown();
        TavroEngine::Time::set_timeScale(1.0f);
    }
    void TearDown() override {
        TavroEngine::Time::set_timeScale(1.0f);
        Common::clearClickDown();
        Tovrin1::GM::cBattleDuelParam::Reset();
        if (Tovrin1::GM::cBattleParam::instance() != nullptr)
            Tovrin1::GM::cBattleParam::instance()->supportSkill.clear();
        Tovrin1::Sys::cLayout::Remove();
        ChaseStageTest::TearDown();
    }
    // A tap latched for the next frame's consumers, as Common::Update latches one.
    static void Tap() { Common::s_clickDown = true; }

    // The chase HUD's four rare-drop panel prefabs the finishing blow launches (definite 21 and 20, roulette 11
    // and 10), each an empty panel kept under an inactive holder, so that the prefabs themselves never run (a panel
    // removes itself once it has opened, at once without an animation) and copies of them come out active.
    void RegisterRareDropPanels() {
        const Obj<TavroEngine::GameObject> holder = TavroEngine::GameObject::Create(System::String(u"DropPrefabs"));
        holder->SetActive(false);
        for (int32_t id : {10, 11, 20, 21}) {
            const Obj<TavroEngine::GameObject> prefab =
                TavroEngine::GameObject::Create(System::String::FromUTF8("RareDropPanel" + std::to_string(id)));
            prefab->transform()->set_parent(holder->transform());
            prefab->AddComponent<Tovrin1::Chase::mbRareDropPanel>();
            const std::string path = Tovrin1::Chase::cRareDropPanel::PrefabPath(id);
            Tovrin1::Sys::cResources::RegistLoadedAssets(path, {{path, prefab}});
            m_DropPrefabs.push_back(prefab);
        }
    }
    // The rare-drop panels launched so far, by name from 21 down to 10.
    std::vector<Obj<Tovrin1::Chase::mbRareDropPanel>> LaunchedRareDropPanels() const {
        std::vector<Obj<Tovrin1::Chase::mbRareDropPanel>> out;
        const auto all = TavroEngine::Object::FindObjectsOfType<Tovrin1::Chase::mbRareDropPanel>();
        for (int32_t i = 0; all != nullptr && i < all->Length(); ++i)
            if (std::find(m_DropPrefabs.begin(), m_DropPrefabs.end(), (*all)[i]->gameObject()) == m_DropPrefabs.end())
                out.push_back((*all)[i]);
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            return a->gameObject()->name().ToUTF8() > b->gameObject()->name().ToUTF8();
        });
        return out;
    }
    void DestroyLaunchedRareDropPanels() const {
        for (const auto& view : LaunchedRareDropPanels())
            TavroEngine::Object::DestroyImmediate(view->gameObject());
    }

private:
    std::vector<Obj<TavroEngine::GameObject>> m_DropPrefabs;
};

} // namespace Tovrin1::Duel
