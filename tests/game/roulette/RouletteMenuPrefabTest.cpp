// The roulette menu as the content describes it ("Prefabs/UI/Menu_Roulette" of content/parts/roulette.json), built
// by the content builder and loaded from the built bundle: its fields hold the prefab's own objects (the start
// buttons and their labels, the banner strip's page dots), and the banner prefab carries its picture. The atlas and
// font references are left out: the test builds these prefabs, not the resources they draw with.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/audio/AudioModule.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Transform.h"
#include "engine/text/TextModule.h"
#include "game/data/model/ReplyValue.h"
#include "game/menu/widgets/UI_ScrollBanner.h"
#include "game/screens/UI_Roulette.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "tests/game/roulette/RouletteSceneFixture.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"

namespace Tovrin1::Duel {
namespace {

IAudio* const g_MenuPrefabAudio = InitializeAudioModule();
const bool g_MenuPrefabText = (InitializeTextModule(), true);

// A copy of `v` without the atlas and font references.
ReplyValue Strip(const ReplyValue& v) {
    if (const ReplyMap* m = v.AsMap()) {
        ReplyMap out;
        for (const auto& [key, value] : m->Entries())
            if (key != "mAtlas" && key != "mTrueTypeFont")
                out.Set(key, Strip(value));
        return ReplyValue(out);
    }
    if (const ReplyList* l = v.AsList()) {
        ReplyList out;
        for (const ReplyValue& e : *l)
            out.push_back(Strip(e));
        return ReplyValue(out);
    }
    return v;
}

// The menu resources of the roulettes' part, under bundle paths ("Assets/ABResources/Test/<name>.prefab").
std::string MenuDescription() {
    std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/content/parts/roulette.json");
    std::stringstream text;
    text << in.rdbuf();
    ReplyValue part;
    std::string error;
    if (!ParseReplyJson(text.str(), part, error) || part.AsMap() == nullptr)
        return {};
    const ReplyValue* player = part.AsMap()->Find("player");
    const ReplyValue* resources = player != nullptr && player->AsMap() ? player->AsMap()->Find("resources") : nullptr;
    if (resources == nullptr || resources->AsList() == nullptr)
        return {};
    ReplyList assets;
    for (const ReplyValue& r : *resources->AsList()) {
        const ReplyMap* m = r.AsMap();
        const ReplyValue* path = m != nullptr ? m->Find("path") : nullptr;
        if (path == nullptr || path->AsText() == nullptr || m->Find("prefab") == nullptr)
            continue; // the set's animator controllers are resources of the part too
        ReplyMap asset = *Strip(r).AsMap();
        asset.Set("path", "Assets/ABResources/Test/" + path->AsText()->substr(path->AsText()->rfind('/') + 1) +
                              ".prefab");
        assets.push_back(ReplyValue(asset));
    }
    return WriteReplyJson(ReplyValue(assets));
}

struct PrefabBuild : MediaBuildFixture {
    void TestBody() override {}
    void Open() { MediaBuildFixture::SetUp(); }
    void Close() { MediaBuildFixture::TearDown(); }
    using MediaBuildFixture::BuildMedia;
    using MediaBuildFixture::Load;
};

class RouletteMenuPrefabTest : public RouletteSceneTest {
protected:
    void SetUp() override {
        RouletteSceneTest::SetUp();
        build.Open();
    }
    void TearDown() override {
        build.Close();
        RouletteSceneTest::TearDown();
    }
    Obj<TavroEngine::GameObject> Instance(const char* name) {
        for (::Object* o : build.Load(std::string("Assets/ABResources/Test/") + name + ".prefab"))
            if (auto* go = dynamic_object_cast<::GameObject>(o); go != nullptr && go->GetName() == std::string(name))
                return TavroEngine::Object::Instantiate(Obj<TavroEngine::GameObject>::FromInstanceID(go->GetInstanceID()))
                    .As<TavroEngine::GameObject>();
        return nullptr;
    }
    PrefabBuild build;
};

TEST_F(RouletteMenuPrefabTest, TheBuiltMenuIsWiredToItsOwnObjects) {
    const std::string description = MenuDescription();
    ASSERT_FALSE(description.empty()) << "the content describes the menu";
    std::string error;
    ASSERT_TRUE(build.BuildMedia(description, error)) << error;
    const Obj<TavroEngine::GameObject> menu = Instance("Menu_Roulette");
    ASSERT_NE(menu, nullptr);
    const Obj<UI_Roulette> s = menu->GetComponent<UI_Roulette>();
    ASSERT_NE(s, nullptr);
    const auto at = [&](const char* path) { return menu->transform()->Find(System::String(path)); };
    EXPECT_EQ(s->rouletteInfoListParent->transform(), at("RouletteInfo/Grid"));
    ASSERT_NE(s->scrollBanner, nullptr);
    ASSERT_NE(s->scrollBanner->bannerPages, nullptr);
    EXPECT_EQ(s->scrollBanner->bannerPages->Length(), 3);
    EXPECT_EQ(s->ticketButton->transform(), at("Ticket"));
    ASSERT_NE(s->buttonLabel, nullptr);
    ASSERT_EQ(s->buttonLabel->Length(), 2);
    EXPECT_EQ((*s->buttonLabel)[1]->transform(), at("Campaign/CampaignLabel"));
    EXPECT_EQ(s->ticketButtonLabel->transform(), at("Ticket/TicketLabel"));
    EXPECT_EQ(s->leftButton->transform(), at("RouletteInfo/Left"));

    const Obj<TavroEngine::GameObject> banner = Instance("UI_RouletteBannerItem");
    ASSERT_NE(banner, nullptr);
    const Obj<UI_RouletteBannerItem> item = banner->GetComponent<UI_RouletteBannerItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->bannerSprite->transform(), banner->transform()->Find(System::String(u"Banner")));
}

} // namespace
} // namespace Tovrin1::Duel
