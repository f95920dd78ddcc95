// The roulettes' prefabs and sets as the content describes them (content/parts/roulette.json), built by the content
// builder and loaded from the built bundle. The menu ("Prefabs/UI/Menu_Roulette"): its fields hold the prefab's own
// objects (the start buttons and their labels, the banner strip's page dots), and the banner prefab carries its
// picture. The sets' neon and clouds with the part's animator controllers (their models and descriptions from
// content/roulette/neon): what the stage's `switchNeon` drives. Atlas, font, mesh and material references are left
// out: the test builds these objects, not the resources they draw with.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Transform.h"
#include "engine/text/TextModule.h"
#include "game/data/model/ReplyValue.h"
#include "game/menu/widgets/UI_ScrollBanner.h"
#include "game/roulette/mbRouletteStage.h"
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

// A copy of `v` without the atlas, font and click tone references (resources of other parts of the content).
ReplyValue Strip(const ReplyValue& v) {
    if (const ReplyMap* m = v.AsMap()) {
        ReplyMap out;
        for (const auto& [key, value] : m->Entries())
            if (key != "mAtlas" && key != "mTrueTypeFont" && key != "clip")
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

// A file of content/.
std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/content/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The menu resources of the roulettes' part, under bundle paths ("Assets/ABResources/Test/<name>.prefab").
std::string MenuDescription() {
    ReplyValue part;
    std::string error;
    if (!ParseReplyJson(ReadSource("parts/roulette.json"), part, error) || part.AsMap() == nullptr)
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

using TavroEngine::GameObject;

const std::string kTestPath = "Assets/ABResources/Test/";

const ReplyMap* MapAt(const ReplyValue* v, const char* key) {
    const ReplyValue* m = v != nullptr && v->AsMap() != nullptr ? v->AsMap()->Find(key) : nullptr;
    return m != nullptr ? m->AsMap() : nullptr;
}

std::string TextAt(const ReplyMap& m, const char* key) {
    const ReplyValue* v = m.Find(key);
    return v != nullptr && v->AsText() != nullptr ? *v->AsText() : std::string();
}

// An object description with its animators only: each controller named by its bundle path.
ReplyValue AnimatorsOnly(const ReplyValue& v) {
    const ReplyMap* m = v.AsMap();
    if (m == nullptr)
        return v;
    ReplyMap out;
    for (const auto& [key, value] : m->Entries()) {
        if (key == "children" && value.AsList() != nullptr) {
            ReplyList children;
            for (const ReplyValue& c : *value.AsList())
                children.push_back(AnimatorsOnly(c));
            out.Set(key, ReplyValue(children));
        } else if (key == "components" && value.AsList() != nullptr) {
            ReplyList kept;
            for (const ReplyValue& c : *value.AsList()) {
                const ReplyMap* fields = MapAt(&c, "fields");
                if (c.AsMap() == nullptr || TextAt(*c.AsMap(), "class") != "Animator" || fields == nullptr)
                    continue;
                const ReplyValue* ref = fields->Find("m_Controller");
                const std::string resource =
                    ref != nullptr && ref->AsMap() != nullptr ? TextAt(*ref->AsMap(), "resource") : std::string();
                ReplyMap asset;
                asset.Set("asset", kTestPath + resource.substr(resource.rfind('/') + 1) + ".controller");
                ReplyMap f;
                f.Set("m_Controller", ReplyValue(asset));
                ReplyMap component;
                component.Set("class", "Animator");
                component.Set("fields", ReplyValue(f));
                kept.push_back(ReplyValue(component));
            }
            out.Set(key, ReplyValue(kept));
        } else {
            out.Set(key, value);
        }
    }
    return ReplyValue(out);
}

// The bundle's assets: per scene a prefab of its set's root holding the set's "pos_neon_All", "cloud" and stop buttons,
// and the
// part's animator controllers. The sources the controllers name are listed in `sources`.
std::string SetDescription(std::vector<std::string>& sources) {
    ReplyValue part;
    std::string error;
    if (!ParseReplyJson(ReadSource("parts/roulette.json"), part, error))
        return {};
    const ReplyMap* player = MapAt(&part, "player");
    const ReplyValue* levels = player != nullptr ? player->Find("levels") : nullptr;
    const ReplyValue* resources = player != nullptr ? player->Find("resources") : nullptr;
    if (levels == nullptr || levels->AsMap() == nullptr || resources == nullptr || resources->AsList() == nullptr)
        return {};
    ReplyList assets;
    for (const char* scene : {"Roulette", "ChargeRoulette"}) {
        const ReplyValue* roots = levels->AsMap()->Find(scene);
        const std::string setName = std::string(scene) == "Roulette" ? "Eff_Roulette_ALL" : "Eff_Roulette_ALL_itudemo";
        for (const ReplyValue& root : roots != nullptr && roots->AsList() ? *roots->AsList() : ReplyList{}) {
            if (root.AsMap() == nullptr || TextAt(*root.AsMap(), "name") != setName)
                continue;
            ReplyList kept;
            if (const ReplyValue* children = root.AsMap()->Find("children"); children && children->AsList())
                for (const ReplyValue& c : *children->AsList())
                    if (c.AsMap() != nullptr &&
                        (TextAt(*c.AsMap(), "name") == "pos_neon_All" || TextAt(*c.AsMap(), "name") == "cloud" ||
                         TextAt(*c.AsMap(), "name") == "Eff_Roulette_buttonON" ||
                         TextAt(*c.AsMap(), "name") == "Eff_Roulette_buttonOFF"))
                        kept.push_back(AnimatorsOnly(c));
            ReplyMap set;
            set.Set("name", setName);
            set.Set("children", ReplyValue(kept));
            ReplyMap asset;
            asset.Set("path", kTestPath + setName + ".prefab");
            asset.Set("prefab", ReplyValue(set));
            assets.push_back(ReplyValue(asset));
        }
    }
    for (const ReplyValue& r : *resources->AsList()) {
        const ReplyMap* controller = MapAt(&r, "animatorController");
        if (controller == nullptr)
            continue;
        const std::string path = TextAt(*r.AsMap(), "path");
        ReplyMap asset = *r.AsMap();
        asset.Set("path", kTestPath + path.substr(path.rfind('/') + 1) + ".controller");
        assets.push_back(ReplyValue(asset));
        sources.push_back(TextAt(*controller, "file"));
        sources.push_back(TextAt(*controller, "model"));
    }
    return WriteReplyJson(ReplyValue(assets));
}

struct PrefabBuild : MediaBuildFixture {
    void TestBody() override {}
    void Open() { MediaBuildFixture::SetUp(); }
    void Close() { MediaBuildFixture::TearDown(); }
    using MediaBuildFixture::BuildMedia;
    using MediaBuildFixture::Load;
    using MediaBuildFixture::WriteSource;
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

// The player picks a roulette by the banners and spins it by the start button under them: the strip turns by its
// arrows only (a turn every five seconds took the picked roulette away under the tap), and the one start button shown
// stands in one place whichever roulette it spins (side by side, it moved with each page).
TEST_F(RouletteMenuPrefabTest, TheBannersTurnByTheArrowsOnlyAndTheStartButtonStaysPut) {
    std::string error;
    ASSERT_TRUE(build.BuildMedia(MenuDescription(), error)) << error;
    const Obj<TavroEngine::GameObject> menu = Instance("Menu_Roulette");
    ASSERT_NE(menu, nullptr);
    const Obj<UI_Roulette> s = menu->GetComponent<UI_Roulette>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->scrollBanner, nullptr);
    const Obj<UI_ScrollBanner> banner = s->scrollBanner;

    const auto keep = UI_ScrollBanner::Clock;
    System::DateTime now = System::DateTime::Now();
    UI_ScrollBanner::Clock = [&now] { return now; };
    banner->PageNum = 2;
    banner->setAutoNextPageTime();
    now = now.AddSeconds(60);
    banner->Update();
    EXPECT_EQ(banner->PageNow, 0) << "the banners turned by themselves";
    banner->onClick_BannerRight();
    EXPECT_EQ(banner->PageNow, 1);
    UI_ScrollBanner::Clock = keep;

    const auto place = [](const Obj<UIButton>& b) { return b->transform()->localPosition(); };
    EXPECT_EQ(place(s->normalButton), place(s->campaignButton));
    EXPECT_EQ(place(s->ticketButton), place(s->campaignButton));
}

::Animator* Native(const Obj<TavroEngine::Animator>& a) { return static_cast<::Animator*>(a->GetCachedPtr()); }

// Whether the animator shows its grey shapes ("Gray" at full size, "Lit" gone) or its lit ones.
bool ShowsGrey(const Obj<TavroEngine::Animator>& a) {
    const Obj<TavroEngine::Transform> t = a->transform();
    const Obj<TavroEngine::Transform> lit = t->Find(System::String(u"Lit")), grey = t->Find(System::String(u"Gray"));
    return lit != nullptr && grey != nullptr && lit->localScale().x < 0.01f && grey->localScale().x > 0.99f;
}
bool ShowsLit(const Obj<TavroEngine::Animator>& a) {
    const Obj<TavroEngine::Transform> t = a->transform();
    const Obj<TavroEngine::Transform> lit = t->Find(System::String(u"Lit")), grey = t->Find(System::String(u"Gray"));
    return lit != nullptr && grey != nullptr && lit->localScale().x > 0.9f && grey->localScale().x < 0.01f;
}

// Both scenes: every neon animator carries its scene's grey switch and every cloud animator "gray"; the lit state
// plays at first; switched off, the "pos" animators stop and every animator reaches its grey shapes within a few
// updates (the "pos" ones at speed 0); switched on, all are lit and running again.
TEST_F(RouletteMenuPrefabTest, TheBuiltNeonAndCloudsGoGreyAndComeBackLit) {
    std::vector<std::string> sources;
    const std::string description = SetDescription(sources);
    ASSERT_FALSE(description.empty()) << "the content describes the sets and their controllers";
    for (const std::string& s : sources) {
        const std::string text = ReadSource(s);
        ASSERT_FALSE(text.empty()) << s;
        build.WriteSource(s, std::vector<uint8_t>(text.begin(), text.end()));
    }
    std::string error;
    ASSERT_TRUE(build.BuildMedia(description, error)) << error;

    for (const bool charge : {false, true}) {
        SCOPED_TRACE(charge ? "ChargeRoulette" : "Roulette");
        const Obj<GameObject> set = Instance(charge ? "Eff_Roulette_ALL_itudemo" : "Eff_Roulette_ALL");
        ASSERT_NE(set, nullptr);
        const Obj<GameObject> neon = set->transform()->Find(System::String(u"pos_neon_All"))->gameObject();
        const Obj<GameObject> cloud = set->transform()->Find(System::String(u"cloud"))->gameObject();
        const auto neonAnimators = neon->GetComponentsInChildren<TavroEngine::Animator>();
        const auto cloudAnimators = cloud->GetComponentsInChildren<TavroEngine::Animator>();
        ASSERT_NE(neonAnimators, nullptr);
        ASSERT_NE(cloudAnimators, nullptr);
        std::vector<Obj<TavroEngine::Animator>> all, pos, clouds;
        const int32_t neonGray = AnimationNameHash(charge ? "charge_gray" : "gray"), gray = AnimationNameHash("gray");
        for (const auto& a : *neonAnimators) {
            bool value = true;
            EXPECT_EQ(Native(a)->GetBoolID(neonGray, value), ::Animator::kParameterDone) << a->gameObject()->name().ToUTF8();
            EXPECT_FALSE(value);
            all.push_back(a);
            if (a->gameObject()->name() == System::String(u"pos"))
                pos.push_back(a);
        }
        for (const auto& a : *cloudAnimators) {
            bool value = true;
            EXPECT_EQ(Native(a)->GetBoolID(gray, value), ::Animator::kParameterDone);
            all.push_back(a);
            clouds.push_back(a);
        }
        EXPECT_EQ(pos.size(), 2u) << "one \"pos\" animator per sign";
        EXPECT_GT(neonAnimators->Length(), int32_t(pos.size())) << "the signs' frames animate too";
        EXPECT_EQ(cloudAnimators->Length(), 2);
        const auto update = [&](int frames) {
            for (int i = 0; i < frames; ++i)
                for (const auto& a : all)
                    Native(a)->Update(1.0f / 30);
        };
        update(3);
        for (const auto& a : all)
            EXPECT_TRUE(ShowsLit(a)) << a->gameObject()->name().ToUTF8();

        const Obj<mbRouletteStage> stage = set->AddComponent<mbRouletteStage>();
        stage->m_ChargeMode = charge;
        stage->switchNeon(false);
        for (const auto& a : pos)
            EXPECT_EQ(a->speed(), 0.0f);
        update(3);
        for (const auto& a : all) {
            EXPECT_TRUE(ShowsGrey(a)) << a->gameObject()->name().ToUTF8();
            const bool isCloud = std::find(clouds.begin(), clouds.end(), a) != clouds.end();
            bool value = false;
            Native(a)->GetBoolID(isCloud ? gray : neonGray, value);
            EXPECT_TRUE(value);
        }
        stage->switchNeon(true);
        update(3);
        for (const auto& a : all) {
            EXPECT_EQ(a->speed(), 1.0f);
            EXPECT_TRUE(ShowsLit(a)) << a->gameObject()->name().ToUTF8();
        }
        TavroEngine::Object::DestroyImmediate(set);
    }
}

// Both scenes: the stop button carries the controller the spin drives, dark at first; "Start" lights it within a
// frame and it stays lit; "Stop" blinks it (dark and lit in turn) and it reaches its own stop ("End", where the ring
// stops by itself) about 1.5 s later, not before; "ForceEnd" darkens it, and the restart brings it back to light
// again. With no animator the ring stopped itself at exactly ten seconds and the button never lit.
TEST_F(RouletteMenuPrefabTest, TheBuiltStopButtonLightsBlinksAndReachesItsEnd) {
    std::vector<std::string> sources;
    const std::string description = SetDescription(sources);
    ASSERT_FALSE(description.empty()) << "the content describes the sets and their controllers";
    for (const std::string& s : sources) {
        const std::string text = ReadSource(s);
        ASSERT_FALSE(text.empty()) << s;
        build.WriteSource(s, std::vector<uint8_t>(text.begin(), text.end()));
    }
    std::string error;
    ASSERT_TRUE(build.BuildMedia(description, error)) << error;
    for (const bool charge : {false, true}) {
        SCOPED_TRACE(charge ? "ChargeRoulette" : "Roulette");
        const Obj<GameObject> set = Instance(charge ? "Eff_Roulette_ALL_itudemo" : "Eff_Roulette_ALL");
        ASSERT_NE(set, nullptr);
        const Obj<mbRouletteStage> stage = set->AddComponent<mbRouletteStage>();
        stage->m_ChargeMode = charge;
        stage->scan();
        ASSERT_NE(stage->m_StopButtonOn, nullptr);
        ASSERT_NE(stage->m_StopButtonOff, nullptr);
        const Obj<TavroEngine::Animator> button = stage->m_StopButtonOn->GetComponent<TavroEngine::Animator>();
        ASSERT_NE(button, nullptr) << "the stop button has its animator";
        const Obj<TavroEngine::Transform> cap = stage->m_StopButtonOn->transform()->Find(System::String(u"Lit"));
        ASSERT_NE(cap, nullptr);
        const auto lit = [&] { return cap->localScale().x > 0.9f; };
        const auto dark = [&] { return cap->localScale().x < 0.01f; };
        float clock = 0;
        const auto update = [&](float seconds) {
            for (const float end = clock + seconds; clock < end - 1e-4f; clock += 1.0f / 30)
                Native(button)->Update(1.0f / 30);
        };
        update(0.5f);
        EXPECT_TRUE(dark()) << "dark before the spin lets a tap stop it";
        EXPECT_FALSE(stage->isButtonStop());
        for (int spin = 0; spin < 2; ++spin) {
            SCOPED_TRACE(spin);
            stage->setStoptButtonActive(true);
            update(0.3f);
            EXPECT_TRUE(lit()) << "lit a moment after \"Start\"";
            update(9.7f);
            EXPECT_TRUE(lit()) << "stays lit through the steady spin";
            EXPECT_FALSE(stage->isButtonStop()) << "no stop of its own before the blink";
            stage->startStopButtonBlink();
            int darkFrames = 0, litFrames = 0, frames = 0;
            for (; frames < 120 && !stage->isButtonStop(); ++frames) {
                update(1.0f / 30);
                darkFrames += dark();
                litFrames += lit();
            }
            ASSERT_TRUE(stage->isButtonStop()) << "the blink ends in \"End\"";
            EXPECT_NEAR(frames / 30.0f, 1.5f, 0.1f) << "the blink's length";
            EXPECT_GE(darkFrames, 10) << "the blink shows the dark button";
            EXPECT_GE(litFrames, 10) << "and the lit one";
            stage->setStoptButtonActive(false);
            update(0.2f);
            EXPECT_TRUE(dark()) << "dark once the ring stops";
            EXPECT_FALSE(stage->isButtonStop());
            stage->setStopButtonReStart();
            update(0.2f);
            EXPECT_TRUE(dark());
        }
        // A tap stops the ring while the button is lit: dark at once, and no self-stop follows.
        stage->setStoptButtonActive(true);
        update(1.0f);
        ASSERT_TRUE(lit());
        stage->setStoptButtonActive(false);
        update(0.2f);
        EXPECT_TRUE(dark());
        update(3.0f);
        EXPECT_FALSE(stage->isButtonStop());
        TavroEngine::Object::DestroyImmediate(set);
    }
}

} // namespace
} // namespace Tovrin1::Duel
