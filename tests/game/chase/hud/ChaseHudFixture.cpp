#include "tests/game/chase/hud/ChaseHudFixture.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cEnemyDamagePanel.h"
#include "game/chase/hud/cPausePanels.h"
#include "game/chase/hud/cPlayerHpPanel.h"
#include "game/chase/hud/mbHpGaugeParts.h"
#include "game/chase/hud/mbSpeedMeter.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/sys/Layers.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"

#include <algorithm>

namespace ChaseHudTests {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Sys::cAtlasInfo;
using Tovrin1::Sys::eOriginIs;

namespace {
constexpr int kPage = 512;

Obj<GameObject> Child(const Obj<GameObject>& parent, const char* name, Vector3 at = Vector3(0, 0, 0)) {
    const Obj<GameObject> c = GameObject::Create(System::String::FromUTF8(name));
    c->set_layer(Tovrin1::Sys::eLayer::GUI3D);
    if (parent != nullptr)
        c->transform()->set_parent(parent->transform());
    c->transform()->set_localPosition(at);
    return c;
}

Obj<GameObject> Sprite(const Obj<GameObject>& parent, const char* name, const char* sprite, const Color& c,
                       eOriginIs origin, Vector3 at) {
    const Obj<GameObject> obj =
        Tovrin1::Common::cChaseDuelAtlas::instance()->GenerateObj(sprite, c, origin, 0.0f, 0.0f, false);
    obj->set_name(System::String::FromUTF8(name));
    obj->set_layer(Tovrin1::Sys::eLayer::GUI3D);
    obj->transform()->set_parent(parent->transform());
    obj->transform()->set_localPosition(at);
    return obj;
}
} // namespace

Obj<mbAtlas> MakeTestChaseDuelAtlas() {
    Obj<TavroEngine::Texture2D> page = TavroEngine::Texture2D::Create(kPage, kPage);
    page->set_filterMode(TavroEngine::FilterMode::Point);
    Obj<mbAtlas> atlas = GameObject::Create(System::String(u"ChaseDuel"))->AddComponent<mbAtlas>();
    atlas->m_texWid = atlas->m_texHei = kPage;
    atlas->m_material = TavroEngine::Material::Create(Tovrin1::Sys::cMisc::GetGUIShader());
    atlas->m_material->set_mainTexture(page);
    atlas->m_info = MakeRef<System::Collections::Generic::List<Ref<cAtlasInfo>>>();
    int x = 0, y = 0, shelf = 0;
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
        x += w + 1;
        shelf = std::max(shelf, h + 1);
    };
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
    page->Apply();
    Tovrin1::Sys::cResources::Setup();
    RegisterPrefab(Tovrin1::Common::cChaseDuelAtlas::PREFAB_PATH, atlas->gameObject());
    return atlas;
}

void DropHud() {
    Tovrin1::Common::cChaseDuelAtlas::Destroy();
    if (Tovrin1::Sys::cResources::instance() != nullptr)
        Tovrin1::Sys::cResources::Remove();
}

void RegisterPrefab(const std::string& path, const Obj<GameObject>& root) {
    const std::string key = path.starts_with("Assets/") ? path : path.substr(0, path.rfind('.'));
    root->transform()->set_position(Vector3(5000, 5000, 0));
    Tovrin1::Sys::cResources::RegistLoadedAssets(key, {{key, root}});
}

Obj<Tovrin1::Chase::mbHpGaugeParts> MakeGaugeParts(const Obj<GameObject>& parent, float wid) {
    using Tovrin1::Chase::mbHpGaugeParts;
    const Obj<GameObject> gauge = Child(parent, "HpGauge");
    const Obj<mbHpGaugeParts> parts = gauge->AddComponent<mbHpGaugeParts>();
    parts->m_barB = Sprite(gauge, "barB", "hud_bar", kMainBar, eOriginIs::LEFT_MIDDLE, Vector3(0, 0, -1));
    parts->m_barR = Sprite(gauge, "barR", "hud_bar", kDamageBar, eOriginIs::LEFT_MIDDLE, Vector3(0, 0, -1));
    parts->m_barC = Sprite(gauge, "barC", "hud_bar", kHealBar, eOriginIs::LEFT_MIDDLE, Vector3(0, 0, -2));
    parts->m_barR->transform()->set_localScale(Vector3(0, 1, 1));
    parts->m_barC->transform()->set_localScale(Vector3(0, 1, 1));
    parts->m_wid = wid;
    parts->setWidth(wid);
    return parts;
}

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

void RegisterEnemyDamagePanelPrefab() {
    using Tovrin1::Common::mbEnemyDamagePanel;
    const Obj<GameObject> root = Child(nullptr, "EnemyDamagePanel");
    const Obj<mbEnemyDamagePanel> view = root->AddComponent<mbEnemyDamagePanel>();
    view->m_numA = Child(root, "numA");
    view->m_numB = Child(root, "numB", Vector3(3, -3, 1));
    RegisterPrefab(Tovrin1::Common::cEnemyDamagePanel::PREFAB_PATH, root);
}

} // namespace ChaseHudTests
