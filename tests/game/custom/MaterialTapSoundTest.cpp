// A tap on a tile of the material list sounds its tap clip before it opens the material's detail.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/custom/UI_SelectMaterialItem.h"
#include "game/data/session/GameSetting.h"
#include "game/sys/cSe.h"
#include "tests/game/sys/SoundServicesFixture.h"

namespace {

class MaterialTapSoundTest : public SoundServicesTest {};

TEST_F(MaterialTapSoundTest, ATapOnAMaterialTileSoundsItsTapClip) {
    GameSetting::set_SeVolume(100);
    Tovrin1::Sys::cSe::Init(NewObject("SePlayer"));
    Obj<UI_SelectMaterialItem> tile = NewObject("UI_SelectMaterialItem")->AddComponent<UI_SelectMaterialItem>();
    tile->audioClipTapGeneral = NewClip("tap", 0.25f);
    tile->m_Item = std::make_shared<Tovrin1::Model::Item>();
    tile->onClick_SelectMaterialItem();
    EXPECT_FLOAT_EQ(MixLevel(), 0.25f);
}

} // namespace
