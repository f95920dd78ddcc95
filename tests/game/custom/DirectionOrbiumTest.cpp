// The orbium strengthening's presentation: position 0 shows the server's strengthened orbium, the next positions the
// spent ones in order, and only the spent-orbium holders in use are shown.

#include "game/custom/DirectionOrbium.h"

#include "game/data/session/gv.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/uikit/UISprite.h"
#include "tests/game/gui3d/model/ModelDisplayFixture.h"

#include <gtest/gtest.h>

namespace {

using TavroEngine::GameObject;

class DirectionOrbiumTest : public ModelDisplayTests::ModelDisplayTest {};

TEST_F(DirectionOrbiumTest, TheServersRowComesFirstAndOnlyTheUsedSpentHoldersShow) {
    gv::Create();
    const Obj<DirectionStrengthenOrbium> d =
        GameObject::Create(System::String(u"DirectionStrengthenOrbium"))->AddComponent<DirectionStrengthenOrbium>();
    d->addOrbiumIcons = MakeRef<System::Array<Obj<GameObject>>>(4);
    for (int32_t i = 0; i < 4; ++i)
        (*d->addOrbiumIcons)[i] = GameObject::Create(System::String(u"Fed"));
    // Frames for three positions: the strengthened orbium and two spent ones.
    d->rarities = MakeRef<System::Array<Obj<UISprite>>>(3);
    for (int32_t i = 0; i < 3; ++i)
        (*d->rarities)[i] = GameObject::Create(System::String(u"Rarity"))->AddComponent<UISprite>();
    auto orbium = [](GameEnum::Rarity rarity) {
        Tovrin1::Model::Orbium o;
        o.Rarity = rarity;
        return o;
    };
    const Tovrin1::Model::Orbium strengthened = orbium(GameEnum::Rarity::Ssr);
    const std::vector<Tovrin1::Model::Orbium> fed{orbium(GameEnum::Rarity::R), orbium(GameEnum::Rarity::Sr)};
    d->setData(fed, &strengthened);
    std::vector<bool> holders;
    for (int32_t i = 0; i < 4; ++i)
        holders.push_back((*d->addOrbiumIcons)[i]->activeSelf());
    EXPECT_EQ(holders, (std::vector<bool>{true, true, false, false}));
    const GameEnum::Rarity shown[] = {strengthened.Rarity, fed[0].Rarity, fed[1].Rarity};
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ((*d->rarities)[i]->spriteName(), MenuHelper::getRaritySpriteName(shown[i])) << "position " << i;
    gv::Destroy();
}

} // namespace
