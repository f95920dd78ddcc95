// The tap prompts on a virtual clock: grading by the ring's progress (strict Perfect edges, attack and guard), the
// latched tap taken by the first open prompt only, touches before a window discarded, the Miss of an untapped
// window, the ratio the panel shows, and a grade word taken away when the next window opens.

#include <gtest/gtest.h>

#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/duel/Common.h"
#include "game/duel/cQteInfomation.h"
#include "game/duel/cQuickTimeAction.h"
#include "game/model/cBattleDuelParam.h"
#include "game/sys/cResources.h"
#include "tests/game/duel/DuelSceneFixture.h"

#include <vector>

namespace Tovrin1::Duel {
namespace {

class cQuickTimeActionTest : public DuelSceneTest {
protected:
    static Ref<cQuickTimeActionTap> Prompt(eQteType type, float endTime, const Ref<cQteInfomation>& info) {
        auto action = MakeRef<cQuickTimeActionTap>(type);
        action->setEndTime(endTime);
        action->linkInfomation(info);
        return action;
    }
    // Frames of 25 ms on the row clock; `tapAt` (seconds on that clock) latches one tap before that frame's
    // updates, as the duel mode's Common::Update does before the controller runs.
    void Run(const std::vector<Ref<cQuickTimeActionTap>>& row, float seconds, std::vector<float> tapAt = {}) {
        float clock = 0;
        while (clock < seconds - 1e-4f) {
            Step(0.025);
            clock += 0.025f;
            for (auto it = tapAt.begin(); it != tapAt.end(); ++it) {
                if (clock >= *it - 1e-4f) {
                    Common::s_clickDown = true;
                    tapAt.erase(it);
                    break;
                }
            }
            for (const auto& action : row)
                action->update();
        }
    }
};

TEST_F(cQuickTimeActionTest, GradesFollowTheRingsWithStrictEdges) {
    const struct {
        eQteType type;
        float time; // since the window opened
        eResult expected;
    } cases[] = {
        // An attack ring meets its target (0.35) at 0.975 s; the Perfect span is 0.86475 to 1.08525 s.
        {eQteType::PlayerAttack_EasyTap, 0.975f, eResult::Perfect},
        {eQteType::PlayerAttack_EasyTap, 0.87f, eResult::Perfect},
        {eQteType::PlayerAttack_EasyTap, 0.86f, eResult::Good},
        {eQteType::PlayerAttack_EasyTap, 1.08f, eResult::Perfect},
        {eQteType::PlayerAttack_EasyTap, 1.09f, eResult::Good},
        {eQteType::PlayerAttack_EasyTap, 0.2f, eResult::Good},
        // A guard ring grows through its target (0.55) at 0.825 s: 0.71475 to 0.93525 s.
        {eQteType::PlayerGuard_EasyTap, 0.825f, eResult::Perfect},
        {eQteType::PlayerGuard_EasyTap, 0.72f, eResult::Perfect},
        {eQteType::PlayerGuard_EasyTap, 0.71f, eResult::Good},
        {eQteType::PlayerGuard_EasyTap, 0.93f, eResult::Perfect},
        {eQteType::PlayerGuard_EasyTap, 0.94f, eResult::Good},
    };
    for (const auto& c : cases) {
        cQuickTimeActionTap action(c.type);
        action.setEndTime(1.5f);
        action.m_Time = c.time;
        EXPECT_EQ(action.calcResult(), c.expected) << int(c.type) << " at " << c.time;
    }
    // Exactly on an edge the comparison is strict: pin the progress to the float edge itself.
    cQuickTimeActionTap edge(eQteType::PlayerAttack_EasyTap);
    edge.setEndTime(1.5f);
    edge.m_ActionTime = 1.0f;
    edge.m_StartTime = 0;
    edge.m_Time = (1 - edge.JUST_SCALE) - 0.0735f;
    EXPECT_EQ(edge.calcResult(), eResult::Good);
}

TEST_F(cQuickTimeActionTest, PerfectGoodAndMissLeaveThePanelAtOnePointSeventy) {
    const auto info = MakeRef<cQteInfomation>();
    info->reset();
    info->enter();
    // Windows open at 0, 2 and 4 s of the row clock.
    const std::vector<Ref<cQuickTimeActionTap>> row = {Prompt(eQteType::PlayerAttack_EasyTap, 1.5f, info),
                                                       Prompt(eQteType::PlayerAttack_EasyTap, 3.5f, info),
                                                       Prompt(eQteType::PlayerAttack_EasyTap, 5.5f, info)};
    Run(row, 6.0f, {0.975f, 2.2f});
    EXPECT_EQ(row[0]->getResult(), eResult::Perfect);
    EXPECT_EQ(row[1]->getResult(), eResult::Good);
    EXPECT_EQ(row[2]->getResult(), eResult::Miss) << "closed untapped";
    for (const auto& action : row)
        EXPECT_EQ(action->getPhase(), cQuickTimeAction::ePhase::End);
    EXPECT_NEAR(info->getDamageRatio(), 1.7f, 1e-5f);
    EXPECT_EQ(info->figureText(), "\u00d71.70");
}

TEST_F(cQuickTimeActionTest, OneTouchGradesOnlyTheFirstOpenPromptAndEarlyTouchesAreDropped) {
    const auto info = MakeRef<cQteInfomation>();
    // Both windows are open from 0.5 to 2.0 s; a touch before they open is forgotten when they do.
    const std::vector<Ref<cQuickTimeActionTap>> row = {Prompt(eQteType::PlayerAttack_EasyTap, 2.0f, info),
                                                       Prompt(eQteType::PlayerAttack_EasyTap, 2.0f, info)};
    Common::s_clickDown = true;
    Run(row, 0.6f);
    EXPECT_EQ(row[0]->getResult(), eResult::None);
    Run(row, 0.2f, {0.025f});
    EXPECT_EQ(row[0]->getResult(), eResult::Good);
    EXPECT_EQ(row[1]->getResult(), eResult::None) << "the touch was taken by the first prompt";
    Run(row, 0.2f, {0.025f, 0.1f});
    EXPECT_EQ(row[0]->getResult(), eResult::Good) << "a graded prompt ignores further touches";
    EXPECT_EQ(row[1]->getResult(), eResult::Good);
    EXPECT_NEAR(info->getDamageRatio(), 1.4f, 1e-5f);
}

TEST_F(cQuickTimeActionTest, GuardPromptsSubtractAndMissesChangeNothing) {
    const auto info = MakeRef<cQteInfomation>();
    // EndTime below the window length: the window opens in the first frame with progress above 0.
    const auto guard = Prompt(eQteType::PlayerGuard_EasyTap, 1.2f, info);
    EXPECT_LT(guard->m_StartTime, 0.0f);
    Run({guard}, 0.025f);
    EXPECT_EQ(guard->getPhase(), cQuickTimeAction::ePhase::Action);
    Run({guard}, 0.5f, {0.5f}); // 0.825 s after the window's start: Perfect
    EXPECT_EQ(guard->getResult(), eResult::Perfect);
    EXPECT_NEAR(info->getDamageRatio(), 0.5f, 1e-5f);

    const auto missed = Prompt(eQteType::PlayerAttack_EasyTap, 1.5f, info);
    Run({missed}, 1.6f);
    EXPECT_EQ(missed->getResult(), eResult::Miss);
    EXPECT_NEAR(info->getDamageRatio(), 0.5f, 1e-5f);
    EXPECT_EQ(cQuickTimeAction::popupCompliment(eResult::None, Tovrin1::Sys::eLayout::CENTER, {}), nullptr);
}

TEST_F(cQuickTimeActionTest, AGradeWordGoesWhenTheNextPromptOpens) {
    // The grade words as bare prefabs kept under an inactive holder (copies come out active and live until taken).
    const Obj<TavroEngine::GameObject> holder = TavroEngine::GameObject::Create(System::String(u"Words"));
    holder->SetActive(false);
    for (const char* grade : {"Miss", "Good", "Perfect"}) {
        const std::string path = std::string("Assets/ABResources/Duel/qte/qte2d") + grade + ".prefab";
        const Obj<TavroEngine::GameObject> prefab = TavroEngine::GameObject::Create(System::String::FromUTF8(grade));
        prefab->transform()->set_parent(holder->transform());
        Tovrin1::Sys::cResources::RegistLoadedAssets(path, {{path, prefab}});
    }
    const auto word = [](const char16_t* name) { return TavroEngine::GameObject::Find(System::String(name)); };
    const auto info = MakeRef<cQteInfomation>();
    // Windows open at 0, 2 and 4 s; the first closes untapped, the second is tapped as its rings meet.
    const std::vector<Ref<cQuickTimeActionTap>> row = {Prompt(eQteType::PlayerAttack_EasyTap, 1.5f, info),
                                                       Prompt(eQteType::PlayerAttack_EasyTap, 3.5f, info),
                                                       Prompt(eQteType::PlayerAttack_EasyTap, 5.5f, info)};
    Run(row, 1.95f);
    ASSERT_NE(word(u"Miss(Clone)"), nullptr) << "the untapped window's Miss";
    Run(row, 0.1f);
    EXPECT_EQ(word(u"Miss(Clone)"), nullptr) << "the Miss stood over the second prompt's TAP";
    Run(row, 0.9f, {0.85f});
    ASSERT_EQ(row[1]->getResult(), eResult::Perfect);
    EXPECT_NE(word(u"Perfect(Clone)"), nullptr) << "a word stays while no other prompt opens";
    Run(row, 0.95f);
    EXPECT_NE(word(u"Perfect(Clone)"), nullptr);
    Run(row, 0.15f);
    EXPECT_EQ(word(u"Perfect(Clone)"), nullptr) << "taken as the third window opens";
    TavroEngine::Object::DestroyImmediate(holder);
}

// The rings are tinted through their renderers' own material, as the duel's assist helper tints: a ring whose
// renderer carries a second material (its glow) keeps that one's colour.
TEST_F(cQuickTimeActionTest, TheRingsAreTintedThroughTheirRenderersOwnMaterial) {
    const Obj<TavroEngine::GameObject> holder = TavroEngine::GameObject::Create(System::String(u"Rings"));
    holder->SetActive(false);
    const TavroEngine::Color glow(0.2f, 0.4f, 0.6f, 0.8f);
    for (const char* path : {cQuickTimeActionTap::RING_ACTIVE, cQuickTimeActionTap::RING_FIXED}) {
        const Obj<TavroEngine::GameObject> ring = TavroEngine::GameObject::Create(System::String(u"ring"));
        ring->transform()->set_parent(holder->transform());
        auto materials = MakeRef<System::Array<Obj<TavroEngine::Material>>>(2);
        for (int32_t i = 0; i < 2; ++i) {
            (*materials)[i] =
                TavroEngine::Material::Create(System::String(u"Shader \"Test/Ring\" { SubShader { Pass { } } }"));
            (*materials)[i]->set_color(glow);
        }
        ring->AddComponent<TavroEngine::MeshRenderer>()->set_sharedMaterials(materials);
        Tovrin1::Sys::cResources::RegistLoadedAssets(path, {{path, ring}});
    }
    const auto action = MakeRef<cQuickTimeActionTap>(eQteType::PlayerAttack_EasyTap);
    const auto colours = [](const Obj<TavroEngine::GameObject>& ring) {
        const auto materials = ring->GetComponent<TavroEngine::Renderer>()->sharedMaterials();
        return std::pair{(*materials)[0]->color(), (*materials)[1]->color()};
    };
    ASSERT_NE(action->m_ActiveCircle, nullptr);
    ASSERT_NE(action->m_FixedCircle, nullptr);
    const auto [active, activeGlow] = colours(action->m_ActiveCircle);
    const auto [fixed, fixedGlow] = colours(action->m_FixedCircle);
    EXPECT_EQ(active, TavroEngine::Color(0, 1, 1, 1));
    EXPECT_EQ(fixed, TavroEngine::Color(0.3f, 0.3f, 1.0f, 1.0f));
    EXPECT_EQ(activeGlow, glow);
    EXPECT_EQ(fixedGlow, glow);
    TavroEngine::Object::DestroyImmediate(holder);
}

// The running time shows only inside the editor, and only while the prompt has not ended.
TEST_F(cQuickTimeActionTest, TheRunningTimeShowsInTheEditorAlone) {
    const auto action = MakeRef<cQuickTimeActionTap>(eQteType::PlayerAttack_EasyTap);
    const ApplicationPlatformHooks saved = GetApplicationPlatformHooks();
    EXPECT_FALSE(action->showsEditorTime()) << "the player";
    ApplicationPlatformHooks hooks = saved;
    hooks.isEditorHost = [] { return true; };
    SetApplicationPlatformHooks(hooks);
    EXPECT_TRUE(action->showsEditorTime());
    action->m_ActionEnd = true;
    EXPECT_FALSE(action->showsEditorTime()) << "an ended prompt";
    SetApplicationPlatformHooks(saved);
}

TEST_F(cQuickTimeActionTest, PanelSlidesInAndOutAndHidesWhenEjected) {
    const auto info = MakeRef<cQteInfomation>();
    // Without the 2D layer's bitmap font the label is a bare object (the panel moves only with all its parts).
    if (info->m_TextObj == nullptr) {
        info->m_TextObj = TavroEngine::GameObject::Create(System::String(u"Damage"));
        info->m_TextObj->transform()->SetParent(info->m_2dObj->transform(), false);
    }
    info->reset();
    EXPECT_FALSE(info->m_2dObj->activeSelf());
    info->enter();
    EXPECT_TRUE(info->m_2dObj->activeSelf());
    info->enter(); // a second enter changes nothing
    for (int i = 0; i < 20; ++i) {
        Step(0.025);
        info->update();
    }
    EXPECT_EQ(info->m_EnteringTime, 0.0f);
    info->eject();
    for (int i = 0; i < 20; ++i) {
        Step(0.025);
        info->update();
    }
    EXPECT_FALSE(info->m_2dObj->activeSelf()) << "hidden once it has slid out";
    info->clean();
    EXPECT_EQ(info->m_2dObj, nullptr);
    EXPECT_EQ(info->getDamageRatio(), 1.0f);
}

} // namespace
} // namespace Tovrin1::Duel
