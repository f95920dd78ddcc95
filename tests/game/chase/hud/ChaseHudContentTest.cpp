// The HUD as content: the chase/duel atlas holds every sprite the panels draw, content/parts/hud.json describes a
// prefab at every path the panels load, and the whole bundle builds and opens, the boss gauge with its parts (the
// views' wiring is read back where the script host runs: the HUD's picture and panel tests build the same shapes).

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/shaders/Material.h"
#include "game/chase/hud/cActionGuidePanel.h"
#include "game/chase/hud/cBossGaugePanel.h"
#include "game/chase/hud/cBuffIconPanel.h"
#include "game/chase/hud/cChainKillPanel.h"
#include "game/chase/hud/cDebuffIconPanel.h"
#include "game/chase/hud/cEnemyDamagePanel.h"
#include "game/chase/hud/cHpGaugePanel.h"
#include "game/chase/hud/cOrbiumMountPanel.h"
#include "game/chase/hud/cPausePanels.h"
#include "game/chase/hud/cPlayerHpPanel.h"
#include "game/chase/hud/cPlayerLimitPanel.h"
#include "game/chase/hud/cRareDropPanel.h"
#include "game/chase/hud/cSpeedProgressPanel.h"
#include "game/chase/hud/cSupportTreasurePanel.h"
#include "game/chase/hud/cTargetMarkPanel.h"
#include "game/chase/hud/mbActionPanel.h"
#include "game/chase/hud/mbChaseAnnounceMessage.h"
#include "game/chase/hud/mbHpGaugeParts.h"
#include "game/chase/hud/mbTutorialFinger.h"
#include "game/chase/hud/mbVolumeSlider.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cCommonStringGlyphs.h"
#include "platform/ios/JsonValue.h"
#include "platform/runtime/ScriptClass.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"

#include <filesystem>

namespace ChaseHudTests {

using namespace Tovrin1::Chase;

namespace {

ios::JsonValue Parse(const std::string& relative) {
    ios::JsonValue v;
    std::string error;
    EXPECT_TRUE(ios::ParseJson(Gui3DTests::ContentText(relative), v, error)) << relative << ": " << error;
    return v;
}

// The sprite names of the atlas at `path` anywhere in the description.
void SpritesAt(const ios::JsonValue& node, const std::string& path, std::set<std::string>& names) {
    if (node.type == ios::JsonValue::Type::kObject) {
        const ios::JsonValue* p = node.Find("path");
        const ios::JsonValue* atlas = node.Find("atlas");
        if (p != nullptr && p->string == path && atlas != nullptr)
            for (const ios::JsonValue& s : atlas->Find("sprites")->array)
                names.insert(s.Find("name")->string);
        for (const auto& [key, value] : node.object)
            SpritesAt(value, path, names);
    } else if (node.type == ios::JsonValue::Type::kArray) {
        for (const ios::JsonValue& value : node.array)
            SpritesAt(value, path, names);
    }
}

const ios::JsonValue& HudAssets(const ios::JsonValue& parts) {
    return *parts.Find("bundles")->array.at(0).Find("assets");
}

} // namespace

TEST(ChaseHudContent, TheAtlasHoldsEverySpriteThePanelsDraw) {
    std::set<std::string> names;
    SpritesAt(Parse("content.json"), Tovrin1::Common::cChaseDuelAtlas::PREFAB_PATH, names);
    std::vector<std::string> wanted = {"dmgf_slash",
                                       "countf_left",
                                       "countf_sec",
                                       "countf_min",
                                       Hud::DEBUFF_GAUGE,
                                       cPlayerLimitPanel::LIMIT_GAUGE2,
                                       "enemyinfo_s00",
                                       "enemyinfo_s01",
                                       "enemyinfo_s02",
                                       "demo_skilln1",
                                       "demo_skilln2",
                                       "demo_skilln3",
                                       "demo_skill1",
                                       "demo_skill2",
                                       "demo_skill3",
                                       "progres_g",
                                       "back_arrow",
                                       "button_green_left",
                                       "button_green_center",
                                       "white",
                                       cPlayerHpPanel::WINC_STATUS1,
                                       cPlayerHpPanel::WINC_STATUS2,
                                       cPlayerHpPanel::WINC_STATUS3,
                                       "speed_gauge3"};
    for (const char* piece : {"win_gn01", "win_gn02", "win_gn03", "win_gn04", "win_gn05"})
        wanted.push_back(piece);
    for (int d = 0; d <= 9; ++d) {
        wanted.push_back(std::string(Tovrin1::Common::cEnemyDamagePanel::DIGIT_PREFIX) + char('0' + d));
        wanted.push_back("chain_" + std::to_string(d));
        wanted.push_back(std::string(mbHurryUp::NumberAtlasPrefix) + char('0' + d));
    }
    for (int d = 0; d <= 3; ++d)
        wanted.push_back("countf_" + std::to_string(d));
    for (const std::string& name : wanted)
        EXPECT_TRUE(names.contains(name)) << name;
}

TEST(ChaseHudContent, EveryPathThePanelsLoadHasItsPrefab) {
    const ios::JsonValue parts = Parse("parts/hud.json");
    std::set<std::string> paths;
    for (const ios::JsonValue& a : HudAssets(parts).array)
        paths.insert(a.Find("path")->string);
    std::vector<std::string> wanted = {cBossGaugePanel::PREFAB_PATH,
                                       cPlayerLimitPanel::PREFAB_PATH,
                                       Tovrin1::Common::cTargetMarkPanel::PREFAB_PATH,
                                       cGoalMarkPanel::PREFAB_PATH,
                                       cRarePopPanel::PREFAB_PATH,
                                       Tovrin1::Common::cEnemyDamagePanel::PREFAB_PATH,
                                       cPlayerHpPanel::PREFAB_PATH,
                                       cHpGaugePanel::PREFAB_PATH1,
                                       cHpGaugePanel::PREFAB_PATH2,
                                       cChainKillPanel::PREFAB_PATH,
                                       cAttackUpPanel::PREFAB_PATH,
                                       cActionGuidePanel::PREFAB_PATH,
                                       cSpeedProgressPanel::PREFAB_PATH,
                                       cSupportTreasurePanel::PREFAB_PATH,
                                       mbChaseAnnounceMessage::EFFECT_PATH,
                                       mbChaseAnnounceMessage::SE_LINE_EFFECT,
                                       mbChaseAnnounceMessage::SE_ENCOUNTER_LOOP,
                                       mbChaseAnnounceMessage::SE_REPORT_LOOP,
                                       mbTutorialFinger::PrefabPath,
                                       cPauseButtonPanel::PREFAB_PATH,
                                       cPauseMenuPanel::PREFAB_PATH,
                                       cPauseRetirePanel::PREFAB_PATH,
                                       mbPauseConfigPanel::PREFAB_PATH,
                                       cRareDropPanel::PrefabPath(20),
                                       cRareDropPanel::PrefabPath(21),
                                       cRareDropPanel::PrefabPath(10),
                                       cRareDropPanel::PrefabPath(11),
                                       std::string(cRareDropTopPanel::PREFAB_PATH) + "1.prefab",
                                       std::string(cRareDropTopPanel::PREFAB_PATH) + "2.prefab",
                                       std::string(cLimitLink::PREFAB_DIR) + "/" + cLimitLink::PREFAB1_NAME,
                                       std::string(cLimitLink::PREFAB_DIR) + "/" + cLimitLink::PREFAB2_NAME,
                                       cBuffIconPanel::PrefabPath(0),
                                       cBuffIconPanel::PrefabPath(1),
                                       cElementIconPanel::PrefabPath(1),
                                       cOrbiumMountPanel::L_PREFAB_PATH,
                                       cOrbiumMountPanel::R_PREFAB_PATH};
    for (int g = 1; g <= 6; ++g)
        wanted.push_back(Hud::NumberedPrefabPath(cChainKillPanel::PREFAB_DIR, "ChainKillPanel", g));
    for (int g = 1; g <= 2; ++g)
        wanted.push_back(Hud::NumberedPrefabPath(cCoolActionPanel::PREFAB_DIR, "CoolActionPanel", g));
    for (int i = 0; i < 16; ++i)
        wanted.push_back(cDebuffIconPanel::PrefabPath(i));
    for (const std::string& path : wanted)
        EXPECT_TRUE(paths.contains(path)) << path;
}

// The rare-drop counters' "x00" stands at its font's own size (the counter's ICON_SCALE is its only scale: at three
// quarters the digits stood 14 pixels tall in the window and read as blocks), right of its own item and ending
// before the next counter's item, SPACE_W / ICON_SCALE counter units on; the item's left edge stays at the pause
// button's width from the screen's edge.
// The announcement shows its effect's "wait" part only once the band has opened, and leaves it as the prefab has
// it until then: the prefab ships it hidden and "start" shown.
TEST(ChaseHudContent, TheAnnounceEffectShipsItsWaitPartHidden) {
    const ios::JsonValue parts = Parse("parts/hud.json");
    const ios::JsonValue* prefab = nullptr;
    for (const ios::JsonValue& asset : HudAssets(parts).array)
        if (asset.Find("path")->string == mbChaseAnnounceMessage::EFFECT_PATH)
            prefab = asset.Find("prefab");
    ASSERT_NE(prefab, nullptr);
    std::map<std::string, bool> active;
    for (const ios::JsonValue& child : prefab->Find("children")->array) {
        const ios::JsonValue* a = child.Find("active");
        active[child.Find("name")->string] = a == nullptr || a->boolean;
    }
    EXPECT_EQ(active, (std::map<std::string, bool>{{"start", true}, {"wait", false}}));
}

TEST(ChaseHudContent, TheRareDropCountersTextStandsAtItsFontsSizeBetweenTheItems) {
    const ios::JsonValue parts = Parse("parts/hud.json");
    float text = 0;
    for (const char c : std::string("x00"))
        text += Tovrin1::Common::kStringGlyphs0[c - 32].w;
    const float pitch = cRareDropTopPanel::SPACE_W / cRareDropTopPanel::ICON_SCALE;
    int seen = 0;
    for (const ios::JsonValue& asset : HudAssets(parts).array) {
        const std::string path = asset.Find("path")->string;
        if (path.find("RareDropTopPanel/RareDropTopPanel0") == std::string::npos)
            continue;
        SCOPED_TRACE(path);
        ++seen;
        const ios::JsonValue* item = nullptr;
        const ios::JsonValue* num = nullptr;
        for (const ios::JsonValue& child : asset.Find("prefab")->Find("children")->array) {
            if (child.Find("name")->string == "Item")
                item = &child;
            if (child.Find("name")->string == "Num")
                num = &child;
        }
        ASSERT_TRUE(item != nullptr && num != nullptr);
        if (const ios::JsonValue* scale = num->Find("scale")) {
            for (const ios::JsonValue& s : scale->array)
                EXPECT_EQ(s.number, 1.0) << "the count's own scale";
        }
        const std::string mesh = item->Find("components")->array.at(0).Find("fields")->Find("m_Mesh")->Find("asset")->string;
        const size_t at = mesh.find("quad_");
        ASSERT_NE(at, std::string::npos) << mesh;
        const float width = std::stof(mesh.substr(at + 5));
        const float itemX = float(item->Find("position")->array.at(0).number);
        const float numX = float(num->Find("position")->array.at(0).number);
        EXPECT_LE(itemX + width / 2, numX) << "the count starts right of its item";
        EXPECT_LE(numX + text, pitch + itemX - width / 2) << "\"x00\" ends before the next counter's item";
        // The counter's middle stands ICON_W / 2 right of the pause button.
        EXPECT_NEAR((itemX - width / 2) * cRareDropTopPanel::ICON_SCALE, -cRareDropTopPanel::ICON_W / 2, 0.5f)
            << "the item's left edge at the pause button's";
    }
    EXPECT_EQ(seen, 2);
}

// Every component class named anywhere under `node` (the prefab's root and its children).
void ClassesIn(const ios::JsonValue& node, std::set<std::string>& out) {
    if (node.type == ios::JsonValue::Type::kObject) {
        if (const ios::JsonValue* components = node.Find("components"))
            for (const ios::JsonValue& component : components->array)
                if (const ios::JsonValue* klass = component.Find("class"); klass != nullptr)
                    out.insert(klass->string);
        for (const auto& [key, value] : node.object)
            ClassesIn(value, out);
    } else if (node.type == ios::JsonValue::Type::kArray) {
        for (const ios::JsonValue& value : node.array)
            ClassesIn(value, out);
    }
}

// The voice slider's samples are an asset of their own: an asset file holds a cAudioClipObject, which a prefab
// names; as a component it could only be read from a game object.
TEST(ChaseHudContent, TheVoiceSamplesAreAnAssetObjectWithTheirClipsAlone) {
    const ScriptClass* c = GetScriptClassRegistry().Find("Tovrin1.dll", "", "cAudioClipObject");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, ScriptClassKind::ScriptableObject);
    ASSERT_EQ(c->fields.size(), 1u);
    EXPECT_EQ(c->fields[0].name, std::string("m_clip"));
}

TEST(ChaseHudContent, ThePanelsCarryTheBehavioursTheirControllersTakeUnderTheirScriptNames) {
    // A prefab names its scripts by namespace and name; one the game registers under another name loads without
    // its behaviour, and the panel is then left out (the pause) or shows nothing (the race views).
    struct Row {
        std::string path, ns, name;
    };
    const std::string dir = "Assets/ABResources/ChaseUI4c/";
    const std::vector<Row> rows = {
        {cPauseMenuPanel::PREFAB_PATH, "", "mbPauseMenuPanel"},
        {cPauseRetirePanel::PREFAB_PATH, "", "mbPauseRetirePanel"},
        {mbPauseConfigPanel::PREFAB_PATH, "Tovrin1.Chase", "mbPauseConfigPanel"},
        {cPlayerHpPanel::PREFAB_PATH, "", "mbPlayerHpPanel"},
        {cPlayerLimitPanel::PREFAB_PATH, "", "mbPlayerLimitPanel"},
        {dir + "RareDropPanel/RareDropPanel10.prefab", "", "mbRareDropPanel"},
        {dir + "RareDropTopPanel/RareDropTopPanel01.prefab", "", "mbRareDropTopPanel"},
        {cRarePopPanel::PREFAB_PATH, "", "mbRarePopPanel"},
        {cSpeedProgressPanel::PREFAB_PATH, "", "mbSpeedProgressPanel"},
        {cSpeedProgressPanel::PREFAB_PATH, "", "mbProgressParts"},
        {cSupportTreasurePanel::PREFAB_PATH, "", "mbSupportTreasurePanel"},
        {"", "", "mbSpeedMeterParts"}};
    const ios::JsonValue parts = Parse("parts/hud.json");
    std::map<std::string, std::set<std::string>> classes;
    for (const ios::JsonValue& asset : HudAssets(parts).array)
        if (const ios::JsonValue* path = asset.Find("path"); path != nullptr && asset.Find("prefab") != nullptr)
            ClassesIn(*asset.Find("prefab"), classes[path->string]);
    for (const Row& row : rows) {
        const std::string full = row.ns.empty() ? row.name : row.ns + "." + row.name;
        EXPECT_NE(GetScriptClassRegistry().Find("Tovrin1.dll", row.ns, row.name), nullptr) << full;
        if (!row.path.empty()) {
            EXPECT_TRUE(classes[row.path].contains(full)) << row.path << " carries " << full;
        }
    }
}

class ChaseHudContentBuildTest : public MediaBuildFixture {
protected:
    // Builds the whole HUD bundle as written, with the colour sources its materials name.
    void BuildHud() {
        const std::filesystem::path colours = std::filesystem::path(TAVRO_SOURCE_DIR) / "content" / "hud" / "colours";
        for (const auto& entry : std::filesystem::directory_iterator(colours))
            WriteSource("hud/colours/" + entry.path().filename().string(), ReadFileBytes(entry.path()));
        const std::string text = Gui3DTests::ContentText("parts/hud.json");
        const size_t from = text.find('[', text.find("\"assets\""));
        const size_t to = text.rfind(']', text.rfind(']') - 1);
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos && to > from);
        std::string error;
        ASSERT_TRUE(BuildMedia(text.substr(from, to - from + 1), error)) << error;
    }
    ::GameObject* Root(const std::string& path, const char* name) {
        for (::Object* o : Load(path))
            if (auto* go = dynamic_object_cast<::GameObject>(o); go != nullptr && go->GetName() == std::string(name))
                return go;
        return nullptr;
    }
    static ::Transform* Child(::Transform& parent, const char* name) {
        for (int i = 0; i < parent.GetChildrenCount(); ++i)
            if (parent.GetChild(i)->GetGameObject()->GetName() == std::string(name))
                return parent.GetChild(i);
        return nullptr;
    }
};

TEST_F(ChaseHudContentBuildTest, TheHudBundleBuildsAndTheBossGaugeComesBackWithItsParts) {
    ASSERT_NO_FATAL_FAILURE(BuildHud());
    ::GameObject* root = Root(cBossGaugePanel::PREFAB_PATH, "BossGaugePanel");
    ASSERT_NE(root, nullptr);
    std::set<std::string> children;
    ::Transform& t = *root->QueryComponent<::Transform>();
    for (int i = 0; i < t.GetChildrenCount(); ++i)
        children.insert(t.GetChild(i)->GetGameObject()->GetName());
    for (const char* name : {"HpGauge", "AtkGauge", "Guard", "Touch"})
        EXPECT_TRUE(children.contains(name)) << name;
}

// The places the panels write their bitmap strings into (the time, the remaining distance, the box and rare-drop
// counts) carry a mesh of their own, empty until written, drawn with the string font's material (its name is what
// the game swaps for the player's "Font/font_nrodin1"): a place without a mesh would show no text at all.
TEST_F(ChaseHudContentBuildTest, EveryTextPlaceHasAMeshOfItsOwnAndTheStringFontsMaterial) {
    ASSERT_NO_FATAL_FAILURE(BuildHud());
    const std::string rareDrop = cRareDropTopPanel::PREFAB_PATH;
    const struct {
        std::string path;
        const char* root;
        std::vector<std::vector<const char*>> places;
    } panels[] = {
        {cSpeedProgressPanel::PREFAB_PATH,
         "SpeedProgressPanel",
         {{"Progress", "TimeGroup", "Time"}, {"Progress", "Remain", "Text"}}},
        {cSupportTreasurePanel::PREFAB_PATH, "SupportTreasurePanel", {{"Treasure", "Num1"}, {"Treasure", "Num2"}}},
        {rareDrop + "1.prefab", "RareDropTopPanel01", {{"Num"}}},
        {rareDrop + "2.prefab", "RareDropTopPanel02", {{"Num"}}}};
    std::set<::Mesh*> meshes;
    for (const auto& panel : panels) {
        SCOPED_TRACE(panel.root);
        ::GameObject* root = Root(panel.path, panel.root);
        ASSERT_NE(root, nullptr);
        for (const auto& place : panel.places) {
            ::Transform* t = root->QueryComponent<::Transform>();
            for (const char* name : place)
                t = t != nullptr ? Child(*t, name) : nullptr;
            ASSERT_NE(t, nullptr) << place.back();
            ::MeshFilter* filter = t->GetGameObject()->QueryComponent<::MeshFilter>();
            ASSERT_NE(filter, nullptr) << place.back();
            ::Mesh* mesh = filter->GetSharedMesh();
            ASSERT_NE(mesh, nullptr) << place.back();
            EXPECT_EQ(mesh->GetVertexCount(), 0u) << "nothing shows before the text is written";
            EXPECT_TRUE(meshes.insert(mesh).second) << place.back() << ": a mesh another place writes too";
            ::Renderer* renderer = t->GetGameObject()->QueryComponent<::Renderer>();
            ASSERT_TRUE(renderer != nullptr && renderer->GetMaterialCount() == 1) << place.back();
            ::Material* material = renderer->GetMaterial(0);
            ASSERT_NE(material, nullptr);
            EXPECT_EQ(material->GetName(), std::string("font_nrodin1"));
        }
    }
}

TEST_F(ChaseHudContentBuildTest, AGaugeAtFullFillsItsFrameFromItsLeftEnd) {
    // The gauge scales its bars from where it places them (the main bar at the gauge's left end, r * width / BAR_WID
    // wide): each bar's mesh must start at its origin and be BAR_WID long, or a full bar (a rider at 900/900) reaches
    // past the frame's left end and shows only part of its length inside it.
    ASSERT_NO_FATAL_FAILURE(BuildHud());
    const struct {
        const char* path;
        const char* root;
        const char* gauge;
        float wid;
    } gauges[] = {{cPlayerHpPanel::PREFAB_PATH, "PlayerHpPanel", "HpGauge", 176},
                  {cBossGaugePanel::PREFAB_PATH, "BossGaugePanel", "HpGauge", 120},
                  {Tovrin1::Common::cTargetMarkPanel::PREFAB_PATH, "TargetMarkPanel", "Gauge", 60}};
    for (const auto& g : gauges) {
        SCOPED_TRACE(g.root);
        ::GameObject* root = Root(g.path, g.root);
        ASSERT_NE(root, nullptr);
        ::Transform* gauge = Child(*root->QueryComponent<::Transform>(), g.gauge);
        ASSERT_NE(gauge, nullptr);
        ::Transform* frame = Child(*gauge, "frame");
        ASSERT_NE(frame, nullptr);
        for (const char* name : {"barB", "barR", "barC"}) {
            SCOPED_TRACE(name);
            ::Transform* bar = Child(*gauge, name);
            ASSERT_NE(bar, nullptr);
            ::MeshFilter* filter = bar->GetGameObject()->QueryComponent<::MeshFilter>();
            ASSERT_NE(filter, nullptr);
            ::Mesh* mesh = filter->GetSharedMesh();
            ASSERT_NE(mesh, nullptr);
            ASSERT_EQ(mesh->GetVertexCount(), 4u);
            Vector3f v[4];
            mesh->ExtractVertexArray(v);
            float lo = v[0].x, hi = v[0].x;
            for (const Vector3f& p : v)
                lo = std::min(lo, p.x), hi = std::max(hi, p.x);
            EXPECT_EQ(lo, 0.0f);
            EXPECT_EQ(hi, mbHpGaugeParts::BAR_WID);
        }
        // At full, the main bar runs from the gauge's left end across its whole width, inside the frame.
        const float left = Child(*gauge, "barB")->GetLocalPosition().x;
        EXPECT_FLOAT_EQ(left, -g.wid / 2);
        const float frameLeft = frame->GetLocalPosition().x - (g.wid + 4) / 2;
        EXPECT_LE(frameLeft, left);
        EXPECT_GE(frameLeft + g.wid + 4, left + g.wid);
    }
}

TEST_F(ChaseHudContentBuildTest, ThePauseSettingsBarsAreCutFromTheirLeftEdgeUnderTheKnobsRange) {
    // The slider cuts its bar by moving vertices 1 and 2 to the level: they must be the bar's right edge, with the
    // left edge at the mesh's origin (a centred quad turned into a wedge reaching past its frame).
    ASSERT_NO_FATAL_FAILURE(BuildHud());
    ::GameObject* root = Root(mbPauseConfigPanel::PREFAB_PATH, "PauseConfigPanel");
    ASSERT_NE(root, nullptr);
    for (const char* name : {"Bgm", "Se", "Voice"}) {
        SCOPED_TRACE(name);
        ::Transform* slider = Child(*root->QueryComponent<::Transform>(), name);
        ASSERT_NE(slider, nullptr);
        ::Transform* bar = Child(*slider, "Bar");
        ::Transform* frame = Child(*slider, "Frame");
        ASSERT_TRUE(bar != nullptr && frame != nullptr);
        ::MeshFilter* filter = bar->GetGameObject()->QueryComponent<::MeshFilter>();
        ASSERT_NE(filter, nullptr);
        ::Mesh* mesh = filter->GetSharedMesh();
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->GetVertexCount(), 4u);
        Vector3f v[4];
        mesh->ExtractVertexArray(v);
        EXPECT_EQ(v[0].x, 0.0f);
        EXPECT_EQ(v[3].x, 0.0f);
        EXPECT_EQ(v[1].x, mbVolumeSlider::BAR_LENGTH);
        EXPECT_EQ(v[2].x, mbVolumeSlider::BAR_LENGTH);
        EXPECT_GT(v[1].y, v[2].y);
        // The knob's travel (-134 to 228) lies over the bar and inside the frame.
        const float barLeft = bar->GetLocalPosition().x;
        EXPECT_LE(barLeft, -134.0f);
        EXPECT_GE(barLeft + mbVolumeSlider::BAR_LENGTH, 228.0f - 12.0f);
        const float frameLeft = frame->GetLocalPosition().x - 205.0f, frameRight = frame->GetLocalPosition().x + 205.0f;
        EXPECT_LE(frameLeft, barLeft);
        EXPECT_GE(frameRight, 228.0f + 12.0f);
    }
}

} // namespace ChaseHudTests
