#include "tests/game/chase/hud/ChaseHudFixture.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cActionGuidePanel.h"
#include "game/chase/hud/cBossGaugePanel.h"
#include "game/chase/hud/cBuffIconPanel.h"
#include "game/chase/hud/cChainKillPanel.h"
#include "game/chase/hud/cDebuffIconPanel.h"
#include "game/chase/hud/cEnemyDamagePanel.h"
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
#include "game/chase/hud/mbSpeedMeter.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/sys/Layers.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"

#include <algorithm>
#include <cstring>

namespace ChaseHudTests {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Sys::cAtlasInfo;
using Tovrin1::Sys::eOriginIs;

namespace {
// Side of the square atlas page in pixels. The packing, the texture size given to mbAtlas and the
// 0 to 1 coordinates of each sprite use this one number, so they stay in step when it changes.
constexpr int kPage = 1024;

// Makes an empty named object on the GUI layer. A null parent is allowed and leaves the object at
// the top level, which is how prefab roots are made.
Obj<GameObject> Child(const Obj<GameObject>& parent, const char* name, Vector3 at = Vector3(0, 0, 0)) {
    const Obj<GameObject> c = GameObject::Create(System::String::FromUTF8(name));
    c->set_layer(Tovrin1::Sys::eLayer::GUI3D);
    if (parent != nullptr)
        c->transform()->set_parent(parent->transform());
    // Set after the parent, so that the position counts in the parent's space whatever set_parent
    // did with the old one.
    c->transform()->set_localPosition(at);
    return c;
}

// Makes a part that shows one atlas sprite. The parent must not be null once the atlas exists, as
// it is then used unchecked. The sprite names passed in this file are all ones that
// MakeTestChaseDuelAtlas adds; a new part with a new sprite needs an entry there too. In the plain
// case sprite, colour and origin are dropped, but name, parent and position stay, so the wiring of
// the views is the same either way.
Obj<GameObject> Sprite(const Obj<GameObject>& parent, const char* name, const char* sprite, const Color& c,
                       eOriginIs origin, Vector3 at) {
    // Without the atlas (tests of the stage alone) the part is a plain object.
    if (Tovrin1::Common::cChaseDuelAtlas::instance() == nullptr)
        return Child(parent, name, at);
    // The generated object comes with neither the part's name nor its parent, so name, layer,
    // parent and place are given here, the place last because it is local to the parent.
    const Obj<GameObject> obj =
        Tovrin1::Common::cChaseDuelAtlas::instance()->GenerateObj(sprite, c, origin, 0.0f, 0.0f, false);
    obj->set_name(System::String::FromUTF8(name));
    obj->set_layer(Tovrin1::Sys::eLayer::GUI3D);
    obj->transform()->set_parent(parent->transform());
    obj->transform()->set_localPosition(at);
    return obj;
}
} // namespace

// Paints the atlas page and lists its sprites. Each is one flat colour, so a test can tell by a
// pixel's colour which kind of part was drawn there, while the sizes give the panels something to
// lay out. Nothing here asks for cChaseDuelAtlas::instance(); the function only makes the prefab
// that can be loaded for it, and returns the atlas itself.
Obj<mbAtlas> MakeTestChaseDuelAtlas() {
    Obj<TavroEngine::Texture2D> page = TavroEngine::Texture2D::Create(kPage, kPage);
    // Point sampling keeps neighbouring texels from blending, so the edge of a sprite has the same
    // colour as its middle.
    page->set_filterMode(TavroEngine::FilterMode::Point);
    Obj<mbAtlas> atlas = GameObject::Create(System::String(u"ChaseDuel"))->AddComponent<mbAtlas>();
    atlas->m_texWid = atlas->m_texHei = kPage;
    atlas->m_material = TavroEngine::Material::Create(Tovrin1::Sys::cMisc::GetGUIShader());
    atlas->m_material->set_mainTexture(page);
    atlas->m_info = MakeRef<System::Collections::Generic::List<Ref<cAtlasInfo>>>();
    int x = 0, y = 0, shelf = 0;
    // Packs sprites in shelves from left to right. For example, a 640 wide sprite arriving at x =
    // 400 would end at 1040, past 1024, so it starts a new shelf at x = 0, above the tallest
    // sprite of the last one. Only the width is tested: the shelves together must fit into the
    // 1024 rows. Coordinates are stored as fractions of the page and the size also in pixels, so a
    // 100 x 40 button is about 0.098 x 0.039 of the page.
    const auto add = [&](const std::string& name, int w, int h, const Color& c) {
        if (x + w > kPage) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        for (int ty = y; ty < y + h; ++ty)
            for (int tx = x; tx < x + w; ++tx)
                page->SetPixel(tx, ty, c);
        atlas->m_info->Add(MakeRef<cAtlasInfo>(System::String::FromUTF8(name), float(x) / kPage, float(y) / kPage,
                                               float(w) / kPage, float(h) / kPage, w, h));
        // One spare pixel to the right and above keeps sprites from touching. The shelf remembers
        // its tallest sprite, so a low one added later does not let the next shelf cut into a high
        // one.
        x += w + 1;
        shelf = std::max(shelf, h + 1);
    };
    // The digits differ in width by DigitWidth, cut to whole pixels, and the 1 has a height of its
    // own, so a layout that took all digits as equal boxes would show.
    for (int d = 0; d <= 9; ++d)
        add("dmgf_" + std::to_string(d), int(DigitWidth(d)), d == 1 ? 28 : int(kDigitHeight), Color(1, 1, 1, 1));
    add("dmgf_slash", 12, 30, Color(1, 1, 1, 1));
    add("speed_gauge3", 100, 20, Color(1, 1, 1, 1));
    add("hud_bar", 22, 12, Color(1, 1, 1, 1));
    add("winc_status1", 16, 40, Color(0.3f, 0.3f, 0.3f, 1));
    add("winc_status2", 200, 40, Color(0, 0, 0.4f, 1));
    add("winc_status3", 16, 40, Color(0.3f, 0.3f, 0.3f, 1));
    add("ic_play", 60, 60, Color(1, 1, 1, 1));
    add("button", 100, 40, Color(1, 1, 1, 1));
    for (int d = 0; d <= 9; ++d) {
        add("chain_" + std::to_string(d), 24, 32, kChainColor);
        add("countf_glay_" + std::to_string(d), 20, 40, Color(1, 1, 1, 1));
    }
    for (int d = 0; d <= 3; ++d)
        add("countf_" + std::to_string(d), 60, 80, Color(1, 1, 1, 1));
    add("countf_left", 60, 40, Color(1, 1, 1, 1));
    add("countf_sec", 30, 40, Color(1, 1, 1, 1));
    add("countf_min", 30, 40, Color(1, 1, 1, 1));
    add("debuff_gauge", 40, 40, kPieColor);
    add("limit_gauge2", 120, 120, kLimitColor);
    add("enemyinfo_s00", 16, 64, kPlateColor);
    add("enemyinfo_s01", 32, 64, kPlateColor);
    add("enemyinfo_s02", 16, 64, kPlateColor);
    // The last character of the name picks the width: the pieces ending in 2 are the 32 wide
    // middles, those ending in 1 and 3 the 16 wide ends.
    for (const char* name :
         {"demo_skilln1", "demo_skilln2", "demo_skilln3", "demo_skill1", "demo_skill2", "demo_skill3"})
        add(name, name[std::strlen(name) - 1] == '2' ? 32 : 16, 40, kCaptionColor);
    add("button_green_left", 16, 48, Color(0, 0.6f, 0, 1));
    add("button_green_center", 32, 48, Color(0, 0.6f, 0, 1));
    add("progres_g", 20, 20, Color(0, 1, 0, 1));
    add("back_arrow", 30, 30, Color(1, 1, 1, 1));
    add("win_gn01", 40, 30, kPlateColor);
    add("win_gn02", 640, 30, kPlateColor);
    add("win_gn03", 40, 30, kPlateColor);
    add("win_gn04", 40, 20, kPlateColor);
    add("win_gn05", 40, 20, kPlateColor);
    add("target_cursor", 48, 48, kCursorColor);
    add("goal_mark", 32, 32, kGoalColor);
    add("rare_pop", 24, 24, kGoalColor);
    add("buff_icon", 40, 40, kBuffColor);
    add("bt_at2A", 96, 48, kAutoOnColor);
    add("bt_at1", 96, 48, kAutoOffColor);
    add("debuff_icon", 40, 40, kDebuffColor);
    add("element_1", 84, 84, Color(1, 0.5f, 0, 1));
    add("element_2", 84, 84, Color(0, 0.5f, 1, 1));
    add("progres_p", 20, 20, Color(1, 1, 1, 1));
    add("white", 16, 16, Color(1, 1, 1, 1));
    add("progres_b", 20, 20, Color(1, 0, 0, 1));
    // Applied once after the last sprite, since the pixels set above reach the drawn texture only
    // with this call. An add placed below it would be listed in the atlas but not painted.
    page->Apply();
    // Set up only when absent, so resources a test has already made, with what is registered in
    // them, are kept. The other functions here do not set them up.
    if (Tovrin1::Sys::cResources::instance() == nullptr)
        Tovrin1::Sys::cResources::Setup();
    RegisterPrefab(Tovrin1::Common::cChaseDuelAtlas::PREFAB_PATH, atlas->gameObject());
    return atlas;
}

// The atlas goes first, while the resources its prefab was registered with still stand. Remove is
// called only when there is an instance, so a test that never made the resources can call this
// too.
void DropHud() {
    Tovrin1::Common::cChaseDuelAtlas::Destroy();
    if (Tovrin1::Sys::cResources::instance() != nullptr)
        Tovrin1::Sys::cResources::Remove();
}

// Registers a root under the key for its path. A path starting with "Assets/" is the key as it
// stands, extension included; any other loses everything from its last dot, so "UI/Panel.prefab"
// becomes "UI/Panel", and a path without a dot stays whole. The same string is both the key of the
// set and the name of the one asset in it.
void RegisterPrefab(const std::string& path, const Obj<GameObject>& root) {
    const std::string key = path.starts_with("Assets/") ? path : path.substr(0, path.rfind('.'));
    // The template is a live object in the scene, so it is moved far from the origin, and its
    // children go with it. A position given to the root before this call is lost; offsets belong
    // on the children.
    root->transform()->set_position(Vector3(5000, 5000, 0));
    Tovrin1::Sys::cResources::RegistLoadedAssets(key, {{key, root}});
}

// Builds an HP gauge under the parent and returns its parts component; callers whose view wants
// the object take gameObject() from it. m_back is left unset here, and only the boss gauge adds
// one. The caller may move the gauge afterwards, as it is made at the parent's origin.
Obj<Tovrin1::Chase::mbHpGaugeParts> MakeGaugeParts(const Obj<GameObject>& parent, float wid) {
    using Tovrin1::Chase::mbHpGaugeParts;
    const Obj<GameObject> gauge = Child(parent, "HpGauge");
    const Obj<mbHpGaugeParts> parts = gauge->AddComponent<mbHpGaugeParts>();
    // The bars have their origin at the left middle, so scaling them in x moves only their right
    // end.
    parts->m_barB = Sprite(gauge, "barB", "hud_bar", kMainBar, eOriginIs::LEFT_MIDDLE, Vector3(0, 0, -1));
    parts->m_barR = Sprite(gauge, "barR", "hud_bar", kDamageBar, eOriginIs::LEFT_MIDDLE, Vector3(0, 0, -1));
    parts->m_barC = Sprite(gauge, "barC", "hud_bar", kHealBar, eOriginIs::LEFT_MIDDLE, Vector3(0, 0, -2));
    // The damage and heal bars start with no width, so a fresh gauge shows the main bar alone.
    parts->m_barR->transform()->set_localScale(Vector3(0, 1, 1));
    parts->m_barC->transform()->set_localScale(Vector3(0, 1, 1));
    parts->m_wid = wid;
    parts->setWidth(wid);
    return parts;
}

// The view gets the left and right backs and the gauge, while the middle back is just a child. In
// these prefabs backs have a larger z than what lies over them: here 2 against -1 and -2 for the
// bars.
void RegisterPlayerHpPanelPrefab() {
    using namespace Tovrin1::Chase;
    const Obj<GameObject> root = Child(nullptr, "PlayerHpPanel");
    const Obj<mbPlayerHpPanel> view = root->AddComponent<mbPlayerHpPanel>();
    view->m_backL = Sprite(root, "backL", "winc_status1", Color(1, 1, 1, 1), eOriginIs::CENTER, Vector3(0, 0, 2));
    view->m_backR = Sprite(root, "backR", "winc_status3", Color(1, 1, 1, 1), eOriginIs::CENTER, Vector3(0, 0, 2));
    Sprite(root, "backC", "winc_status2", Color(1, 1, 1, 1), eOriginIs::CENTER, Vector3(0, 0, 2));
    view->m_hpGauge = MakeGaugeParts(root, 176);
    view->m_hpGauge->transform()->set_localPosition(Vector3(0, 8, 0));
    RegisterPrefab(cPlayerHpPanel::PREFAB_PATH, root);
}

// The three pause prefabs. The button panel has no view component, only its icon. Buttons are 100
// x 40 and are spaced so that a touch meets just one: in the menu, retire covers y -20 to 20 and
// config -120 to -80; in the retire panel, cancel covers x -170 to -70 and decide 70 to 170.
void RegisterPausePrefabs() {
    using namespace Tovrin1::Chase;
    const Obj<GameObject> icon = Child(nullptr, "PauseButtonPanel");
    Sprite(icon, "icon", "button", Color(1, 1, 1, 1), eOriginIs::CENTER, Vector3());
    RegisterPrefab(cPauseButtonPanel::PREFAB_PATH, icon);
    const Obj<GameObject> menu = Child(nullptr, "PauseMenuPanel");
    const Obj<mbPauseMenuPanel> menuView = menu->AddComponent<mbPauseMenuPanel>();
    menuView->m_retireButton = Sprite(menu, "retire", "button", Color(1, 1, 1, 1), eOriginIs::CENTER, Vector3());
    menuView->m_configButton =
        Sprite(menu, "config", "button", Color(1, 1, 1, 1), eOriginIs::CENTER, Vector3(0, -100, 0));
    RegisterPrefab(cPauseMenuPanel::PREFAB_PATH, menu);
    const Obj<GameObject> retire = Child(nullptr, "PauseRetirePanel");
    const Obj<mbPauseRetirePanel> retireView = retire->AddComponent<mbPauseRetirePanel>();
    retireView->m_cancelButton =
        Sprite(retire, "cancel", "button", Color(1, 1, 1, 1), eOriginIs::CENTER, Vector3(-120, 0, 0));
    retireView->m_decideButton =
        Sprite(retire, "decide", "button", Color(1, 1, 1, 1), eOriginIs::CENTER, Vector3(120, 0, 0));
    RegisterPrefab(cPauseRetirePanel::PREFAB_PATH, retire);
}

// The two number places are empty holders, so this prefab needs no atlas to be built. The second
// is shifted by 3 right and down and put one step deeper, as a shadow of the first would be.
void RegisterEnemyDamagePanelPrefab() {
    using Tovrin1::Common::mbEnemyDamagePanel;
    const Obj<GameObject> root = Child(nullptr, "EnemyDamagePanel");
    const Obj<mbEnemyDamagePanel> view = root->AddComponent<mbEnemyDamagePanel>();
    view->m_numA = Child(root, "numA");
    view->m_numB = Child(root, "numB", Vector3(3, -3, 1));
    RegisterPrefab(Tovrin1::Common::cEnemyDamagePanel::PREFAB_PATH, root);
}

namespace {
Obj<GameObject> Root(const char* name) {
    return Child(nullptr, name);
}
// A bitmap-string object when the strings are set up (its mesh is rewritten in place), else a plain object.
Obj<GameObject> Text(const Obj<GameObject>& parent, const char* name, Vector3 at) {
    using Tovrin1::Common::cCommonString;
    // A plain object comes out both when the font has no instance and when GenerateObj gives
    // nothing, so callers always get a part to wire. Strings that are to be drawn must therefore
    // be set up before the prefabs are registered.
    const Obj<GameObject> obj =
        cCommonString::Instance(Tovrin1::Common::eFont::NRODIN1) != nullptr
            ? cCommonString::GenerateObj(Tovrin1::Common::eFont::NRODIN1, System::String(u" "), eOriginIs::CENTER)
            : nullptr;
    if (obj == nullptr)
        return Child(parent, name, at);
    obj->set_name(System::String::FromUTF8(name));
    obj->transform()->set_parent(parent->transform());
    obj->transform()->set_localPosition(at);
    return obj;
}
} // namespace

// Registers the remaining HUD prefabs, one block for each panel or family. The player HP, pause
// and enemy damage prefabs are not among them and have functions of their own. The atlas and the
// strings are looked up while the parts are made, so setting them up afterwards does not change
// prefabs already registered.
void RegisterHudPrefabs() {
    using namespace Tovrin1::Chase;
    const Color white(1, 1, 1, 1);
    {
        // The effect has no view to hold references, so its parts can be told apart only by the
        // names "start" and "wait". Both are left active here.
        const Obj<GameObject> effect = Root("Eff_AnnounceMessage");
        for (const char* name : {"start", "wait"}) {
            const Obj<GameObject> part = Child(effect, name);
            part->AddComponent<TavroEngine::Animation>();
            Sprite(part, "light", "hud_bar", kLineColor, eOriginIs::CENTER, Vector3(0, 0, 0));
        }
        RegisterPrefab(mbChaseAnnounceMessage::EFFECT_PATH, effect);
    }
    {
        const Obj<GameObject> root = Root("SupportTreasurePanel");
        const Obj<mbSupportTreasurePanel> view = root->AddComponent<mbSupportTreasurePanel>();
        // The white sprite is 16 x 16, so this scale makes a plate of 128 x 120, wide enough for
        // three 40 wide icons.
        Sprite(root, "back", "white", kPanelColor, eOriginIs::CENTER, Vector3(0, 0, 2))
            ->transform()
            ->set_localScale(Vector3(8, 7.5f, 1));
        const Obj<GameObject> support = Child(root, "Support", Vector3(0, 15, 0));
        const Obj<GameObject> special = Child(root, "Special", Vector3(0, 15, 0));
        // The support icons stand at -42, 0 and 42 and the special ones at -21 and 21, which
        // leaves 2 between neighbours. Both groups sit at the same height, so they cover each
        // other while both are active.
        view->m_SupportIcons = MakeRef<System::Array<Obj<GameObject>>>(3);
        for (int i = 0; i < 3; ++i)
            (*view->m_SupportIcons)[i] = Sprite(support, "support", "buff_icon", white, eOriginIs::CENTER,
                                                Vector3(-42.0f + 42.0f * float(i), 0, 0));
        view->m_SpecialIcons = MakeRef<System::Array<Obj<GameObject>>>(2);
        for (int i = 0; i < 2; ++i)
            (*view->m_SpecialIcons)[i] = Sprite(special, "special", "debuff_icon", white, eOriginIs::CENTER,
                                                Vector3(-21.0f + 42.0f * float(i), 0, 0));
        const Obj<GameObject> treasure = Child(root, "Treasure", Vector3(0, -42, 0));
        Sprite(treasure, "box1", "hud_bar", kAttackBar, eOriginIs::CENTER, Vector3(-48, 0, 0));
        Sprite(treasure, "box2", "hud_bar", kCursorColor, eOriginIs::CENTER, Vector3(20, 0, 0));
        view->m_boxNum1 = Child(treasure, "num1", Vector3(-12, 0, -1));
        view->m_boxNum2 = Child(treasure, "num2", Vector3(56, 0, -1));
        RegisterPrefab(cSupportTreasurePanel::PREFAB_PATH, root);
    }
    {
        const Obj<GameObject> root = Root("BossGaugePanel");
        const Obj<mbBossGaugePanel> view = root->AddComponent<mbBossGaugePanel>();
        // This view keeps the gauge's object, not its parts component. The extra back starts
        // hidden.
        const Obj<mbHpGaugeParts> hp = MakeGaugeParts(root, 120);
        hp->m_back = Sprite(hp->gameObject(), "back", "hud_bar", kDamageBar, eOriginIs::CENTER, Vector3(0, 0, 1));
        hp->m_back->SetActive(false);
        view->m_hpGauge = hp->gameObject();
        view->m_atkGauge = Child(root, "AtkGauge", Vector3(0, -12, 0));
        const Obj<mbAtkGaugeParts> atk = view->m_atkGauge->AddComponent<mbAtkGaugeParts>();
        atk->m_barY = Sprite(view->m_atkGauge, "barY", "hud_bar", kAttackBar, eOriginIs::LEFT_MIDDLE, Vector3());
        atk->m_wid = 120;
        atk->setWidth(120);
        // The gauge is 120 wide and centred, so its left end is at -60 and the guard mark sits
        // over that end. The two touch parts share one place and differ only in depth.
        view->m_guard = Sprite(root, "guard", "goal_mark", white, eOriginIs::CENTER, Vector3(-70, 0, -1));
        view->m_touch = Child(root, "Touch", Vector3(0, 30, -1));
        view->m_touch1 = Sprite(view->m_touch, "touch1", "button", white, eOriginIs::CENTER, Vector3());
        view->m_touch2 = Sprite(view->m_touch, "touch2", "button", white, eOriginIs::CENTER, Vector3(0, 0, -1));
        RegisterPrefab(cBossGaugePanel::PREFAB_PATH, root);
    }
    {
        // As the content has them: the marks a 40 x 40 plate on their point, the beam a 12 x 320 plate that starts
        // at its point and runs up (its length is its local y scale).
        const Obj<GameObject> marks = Root("LimitLinkMark");
        Sprite(marks, "Mark", "white", kLinkMarkColor, eOriginIs::CENTER, Vector3())
            ->transform()
            ->set_localScale(Vector3(40.0f / 16, 40.0f / 16, 1));
        RegisterPrefab(std::string(cLimitLink::PREFAB_DIR) + "/" + cLimitLink::PREFAB1_NAME, marks);
        const Obj<GameObject> beam = Root("LimitLinkBeam");
        // The centre lies at half of the 320 length, so the beam covers y 0 to 320 and its foot
        // stays on the root's point at any scale of the root: at a y scale of 0.5 it runs from 0
        // to 160.
        Sprite(beam, "Beam", "white", kLimitColor, eOriginIs::CENTER, Vector3(0, 160, 0))
            ->transform()
            ->set_localScale(Vector3(12.0f / 16, 320.0f / 16, 1));
        RegisterPrefab(std::string(cLimitLink::PREFAB_DIR) + "/" + cLimitLink::PREFAB2_NAME, beam);
    }
    {
        const Obj<GameObject> root = Root("PlayerLimitPanel");
        const Obj<mbPlayerLimitPanel> view = root->AddComponent<mbPlayerLimitPanel>();
        view->m_gauge = Sprite(root, "gauge", "limit_gauge2", white, eOriginIs::CENTER, Vector3());
        view->m_button = Sprite(root, "button", "button", white, eOriginIs::CENTER, Vector3(0, 0, 1));
        // The burst, light and back effects are empty objects: a test can see whether they are
        // active, but they draw nothing.
        view->m_burst = Child(root, "burst");
        view->m_light = Child(root, "light");
        view->m_light2 = Child(root, "light2");
        view->m_backEff = Child(root, "backEff");
        RegisterPrefab(cPlayerLimitPanel::PREFAB_PATH, root);
    }
    {
        const Obj<GameObject> root = Root("TargetMarkPanel");
        root->AddComponent<TavroEngine::Animation>();
        const Obj<mbTargetMarkPanel> view = root->AddComponent<mbTargetMarkPanel>();
        view->m_cursor = Sprite(root, "cursor", "target_cursor", white, eOriginIs::CENTER, Vector3(0, 0, 1));
        view->m_cursor->AddComponent<mbTargetMarkCursor>();
        view->m_gauge = MakeGaugeParts(root, 60)->gameObject();
        // The cursor is 48 high and reaches down to -24; the 12 high bars centred on -34 start at
        // -28, so the gauge hangs clear below it.
        view->m_gauge->transform()->set_localPosition(Vector3(0, -34, 0));
        RegisterPrefab(Tovrin1::Common::cTargetMarkPanel::PREFAB_PATH, root);
    }
    {
        const Obj<GameObject> root = Root("GoalMarkPanel");
        Sprite(root, "mark", "goal_mark", white, eOriginIs::CENTER, Vector3());
        root->AddComponent<mbGoalMarkPanel>();
        RegisterPrefab(cGoalMarkPanel::PREFAB_PATH, root);
        const Obj<GameObject> pop = Root("RarePopPanel01");
        Sprite(pop, "mark", "rare_pop", white, eOriginIs::CENTER, Vector3());
        pop->AddComponent<mbRarePopPanel>();
        RegisterPrefab(cRarePopPanel::PREFAB_PATH, pop);
    }
    // The roots in each of these loops share one name and, for buffs and debuffs, one picture, so
    // the id lives only in the path they are registered under.
    for (int id = 0; id < 2; ++id) {
        const Obj<GameObject> root = Root("BuffIconPanel");
        const Obj<mbBuffIconPanel> view = root->AddComponent<mbBuffIconPanel>();
        view->m_icon = Sprite(root, "icon", "buff_icon", white, eOriginIs::CENTER, Vector3(0, 0, 1));
        view->m_gauge = Sprite(root, "gauge", "debuff_gauge", white, eOriginIs::CENTER, Vector3(0, 0, -1));
        RegisterPrefab(cBuffIconPanel::PrefabPath(id), root);
    }
    for (int id = 0; id < 16; ++id) {
        const Obj<GameObject> root = Root("DebuffIconPanel");
        const Obj<mbDebuffIconPanel> view = root->AddComponent<mbDebuffIconPanel>();
        view->m_icon = Sprite(root, "icon", "debuff_icon", white, eOriginIs::CENTER, Vector3(0, 0, 1));
        view->m_gauge = Sprite(root, "gauge", "debuff_gauge", white, eOriginIs::CENTER, Vector3(0, 0, -1));
        RegisterPrefab(cDebuffIconPanel::PrefabPath(id), root);
    }
    // Element ids start at 1. Each has its own sprite in its own colour, so a test can tell which
    // one was shown.
    for (int id = 1; id <= 2; ++id) {
        const Obj<GameObject> root = Root("ElementIconPanel");
        Sprite(root, "icon", id == 1 ? "element_1" : "element_2", white, eOriginIs::CENTER, Vector3());
        RegisterPrefab(cElementIconPanel::PrefabPath(id), root);
    }
    {
        const Obj<GameObject> root = Root("ChainNumsPanel");
        const Obj<mbChainNumsPanel> view = root->AddComponent<mbChainNumsPanel>();
        view->m_nums = MakeRef<System::Array<Obj<GameObject>>>(3);
        // As the bundle's prefab has them: digit parts drawn with a flat material of their own until a count
        // rebuilds them from the atlas (without the atlas they are plain objects).
        Obj<TavroEngine::Material> plate;
        // One flat material shared by the three digits, in a colour other than the atlas digits
        // are given, so a digit that still has it has not been rebuilt. Without the atlas there is
        // nothing to draw it on, and it stays null.
        if (Tovrin1::Common::cChaseDuelAtlas::instance() != nullptr) {
            Obj<TavroEngine::Texture2D> flat = TavroEngine::Texture2D::Create(4, 4);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    flat->SetPixel(x, y, kFlatDigitColor);
            flat->Apply();
            plate = TavroEngine::Material::Create(Tovrin1::Sys::cMisc::GetGUIShader());
            plate->set_mainTexture(flat);
        }
        // The digits run from right to left: index 0 is at x = 0, 1 at -26 and 2 at -52. At 24
        // wide they leave 2 between them.
        for (int i = 0; i < 3; ++i) {
            (*view->m_nums)[i] = Sprite(root, "num", "chain_0", white, eOriginIs::CENTER, Vector3(-26.0f * i, 0, 0));
            // A plain part may have no renderer, so both it and the material are checked before
            // the swap.
            if (const Obj<TavroEngine::Renderer> r = Tovrin1::Sys::cMisc::GetRenderer((*view->m_nums)[i]);
                r != nullptr && plate != nullptr)
                r->set_sharedMaterial(plate);
        }
        view->m_chain = Sprite(root, "chain", "button", white, eOriginIs::CENTER, Vector3(60, 0, 0));
        RegisterPrefab(cChainKillPanel::PREFAB_PATH, root);
    }
    {
        const Obj<GameObject> root = Root("ActionGuidePanel");
        const Obj<mbActionGuidePanel> view = root->AddComponent<mbActionGuidePanel>();
        view->m_anim = root->AddComponent<TavroEngine::Animation>();
        // A single empty part and an animation component given no clip here: enough for the view's
        // references to be non-null.
        view->m_objs = MakeRef<System::Array<Obj<GameObject>>>(1);
        (*view->m_objs)[0] = Child(root, "part");
        RegisterPrefab(cActionGuidePanel::PREFAB_PATH, root);
    }
    // Left and right get the same layout but separate roots, as each registration needs an object
    // of its own.
    for (const char* path : {cOrbiumMountPanel::L_PREFAB_PATH, cOrbiumMountPanel::R_PREFAB_PATH}) {
        const Obj<GameObject> root = Root("OrbiumMountPanel");
        const Obj<mbOrbiumMountPanel> view = root->AddComponent<mbOrbiumMountPanel>();
        // Makes a new array at each call. One array shared by the five fields would have each part
        // written over the one before it.
        const auto list = [] { return MakeRef<System::Array<Obj<GameObject>>>(2); };
        view->m_item = list();
        view->m_hole = list();
        view->m_charge = list();
        view->m_pushEff = list();
        view->m_disableMark = list();
        for (int i = 0; i < 2; ++i) {
            // The two slots stand at x = -70 and 70. Within a slot the depths run from the hole at
            // 1 through the item at 0 and the charge at -3 to the disable mark at -4; the joint at
            // 0.5 lies between hole and item.
            const Vector3 at(-70.0f + 140 * i, 0, 0);
            (*view->m_hole)[i] = Sprite(root, "hole", "button", white, eOriginIs::CENTER, at + Vector3(0, 0, 1));
            (*view->m_item)[i] = Child(root, "item", at);
            (*view->m_charge)[i] = Sprite(root, "charge", "white", white, eOriginIs::CENTER, at + Vector3(0, 0, -3));
            (*view->m_pushEff)[i] = Child(root, "push", at);
            (*view->m_disableMark)[i] =
                Sprite(root, "mark", "goal_mark", white, eOriginIs::CENTER, at + Vector3(0, 0, -4));
        }
        view->m_joint = Sprite(root, "joint", "hud_bar", white, eOriginIs::CENTER, Vector3(0, 0, 0.5f));
        RegisterPrefab(path, root);
    }
    {
        const Obj<GameObject> root = Root("SpeedProgressPanel");
        const Obj<mbSpeedProgressPanel> view = root->AddComponent<mbSpeedProgressPanel>();
        const Obj<GameObject> parts = Child(root, "Progress");
        // m_progress has to be set before the lines below, which fill its fields through the view.
        // In the same way m_remain comes before m_remainText, whose parent it is.
        view->m_progress = parts->AddComponent<mbProgressParts>();
        const Obj<GameObject> timeGroup = Child(parts, "TimeGroup", Vector3(0, -34, 0));
        view->m_progress->m_time = Text(timeGroup, "time", Vector3(0, 0, -1));
        view->m_progress->m_timeFrame = Child(timeGroup, "frame");
        // The 22 x 12 bar becomes 189 x 6. With its origin at the left it runs from x = -81 to
        // 108, and the player and boss marks start on its left end, the boss one step nearer.
        Sprite(parts, "line", "hud_bar", kLineColor, eOriginIs::LEFT_MIDDLE, Vector3(-81, -8, 1))
            ->transform()
            ->set_localScale(Vector3(189.0f / 22, 0.5f, 1));
        view->m_progress->m_player =
            Sprite(parts, "player", "progres_p", white, eOriginIs::CENTER, Vector3(-81, -8, -1));
        view->m_progress->m_boss = Sprite(parts, "boss", "progres_b", white, eOriginIs::CENTER, Vector3(-81, -8, -2));
        view->m_progress->m_remain = Child(parts, "Remain", Vector3(0, -64, 0));
        view->m_progress->m_remainText = Text(view->m_progress->m_remain, "remainText", Vector3(0, 0, -1));
        RegisterPrefab(cSpeedProgressPanel::PREFAB_PATH, root);
    }
}

} // namespace ChaseHudTests
