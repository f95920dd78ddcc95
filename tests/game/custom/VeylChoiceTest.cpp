// The support-item choice of a veyl composition: the compose button and its help line follow the cost against the
// player's Kor (an equal cost is allowed; a shortfall blocks and its help wins over the booster's) and the chosen
// booster's count (none held turns compose off); each rank's chance is marked against the first effect of that rank
// in the preview without a booster.

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "game/custom/VeylComposeShared.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using TavroEngine::GameObject;
using Param = Tovrin1::Network::PreCompositionResponse::VeylCompositionParam;
using Effect = Tovrin1::Network::PreCompositionResponse::VeylCompositionEffect;

class VeylChoiceTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        const Obj<GameObject> root = MakeGroup("Choice", Obj<GameObject>());
        w.veylRate = Labels(root, "Rate");
        w.veylRateUpDown = Labels(root, "Mark");
        w.veylElementAddValue = Labels(root, "Add");
        w.cost = MakeGroup("Cost", root)->AddComponent<UILabel>();
        w.composeLabel = MakeGroup("Compose", root)->AddComponent<UILabel>();
        w.composeHelpLabel = MakeGroup("HelpLabel", root)->AddComponent<UILabel>();
        w.composeHelpObject = MakeGroup("Help", root);
        const Obj<GameObject> button = MakeGroup("Button", root);
        button->AddComponent<TavroEngine::BoxCollider>(); // a kit button is live while its collider is
        w.composeButton = button->AddComponent<UIButton>();
        gv::Instance()->My = std::make_shared<User>();
        gv::Instance()->My->Kor = 1000;
    }
    Tovrin1::Custom::VeylWidgets<UILabel> Labels(const Obj<GameObject>& root, const std::string& name) {
        auto labels = MakeRef<System::Array<Obj<UILabel>>>(3);
        for (int32_t i = 0; i < 3; ++i)
            (*labels)[i] = MakeGroup((name + std::to_string(i)).c_str(), root)->AddComponent<UILabel>();
        return labels;
    }
    static Param Preview(const char* supportItem, int64_t cost, std::vector<Effect> effects) {
        Param p;
        p.SupportItemId = std::string(supportItem);
        p.Cost = cost;
        p.Effects = std::move(effects);
        return p;
    }
    static Effect Rank(int32_t rank, int64_t rate) {
        Effect e;
        e.Rank = GameEnum::VeylCompositionRank(rank);
        e.Rate = rate;
        return e;
    }
    // The help line shown ("" when hidden) and whether compose is on.
    std::pair<std::string, bool> Gate() {
        return {w.composeHelpObject->activeSelf() ? w.composeHelpLabel->text().ToUTF8() : std::string(),
                w.composeButton->isEnabled()};
    }
    static std::string Text(const char16_t* key) { return Localization::Get(key).ToUTF8(); }
    Tovrin1::Custom::VeylChoiceWidgets w;
};

TEST_F(VeylChoiceTest, TheCostAndTheBoostersCountGateCompose) {
    const std::string costOver = Text(u"Label_Menu_Custom_Weapon_VeylComposeSupportItem_CostOver");
    const std::string notHeld = Text(u"Label_Menu_Custom_Weapon_VeylComposeSupportItem_SuppoprtItemNotExist");
    const struct {
        const char* what;
        int64_t cost;
        std::optional<int64_t> booster; // the chosen booster's count; none chosen when unset
        std::string help;
        bool enabled;
    } rows[] = {
        {"cost equal to the Kor", 1000, std::nullopt, "", true},
        {"one Kor short", 1001, std::nullopt, costOver, false},
        {"short, and the booster not held", 1001, int64_t(0), costOver, false},
        {"the booster not held", 1000, int64_t(0), notHeld, false},
        {"the booster held", 1000, int64_t(2), "", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        std::shared_ptr<Tovrin1::Model::Item> chosen;
        if (r.booster) {
            chosen = std::make_shared<Tovrin1::Model::Item>();
            chosen->ItemId = std::string("77");
            chosen->Count = *r.booster;
        }
        gv::Instance()->VeylComposeSelectedSupportItem = chosen;
        Tovrin1::Custom::ShowVeylChoice(w, {Preview("0", r.cost, {Rank(1, 1000)}), Preview("77", r.cost, {Rank(1, 1000)})},
                                        {});
        EXPECT_EQ(Gate(), (std::pair<std::string, bool>{r.help, r.enabled}));
    }
}

TEST_F(VeylChoiceTest, AChanceIsMarkedAgainstTheFirstOfItsRankWithoutABooster) {
    auto chosen = std::make_shared<Tovrin1::Model::Item>();
    chosen->ItemId = std::string("77");
    chosen->Count = 1;
    gv::Instance()->VeylComposeSelectedSupportItem = chosen;
    // Rank 1 appears twice without the booster: 1000 first, 3000 after; with it 2000, a rise on the first.
    Tovrin1::Custom::ShowVeylChoice(
        w, {Preview("0", 10, {Rank(1, 1000), Rank(1, 3000)}), Preview("77", 10, {Rank(1, 2000)})}, {});
    const std::string mark = (*w.veylRateUpDown)[0]->text().ToUTF8();
    EXPECT_NE(mark.find(Text(u"Label_Menu_Custom_Weapon_VeylComposeSupportItem_RateUp")), std::string::npos) << mark;
}

} // namespace
} // namespace TitleTests
