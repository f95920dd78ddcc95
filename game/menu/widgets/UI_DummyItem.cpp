#include "game/menu/widgets/UI_DummyItem.h"

#include "engine/gui/api/GUI.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Resources.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/BikeRows.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/StoreRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/RegularHttpRequest.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UIScrollBar.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;

TAVRO_REGISTER_SCRIPT_CLASS(UI_DummyItem, "", "Tovrin1.dll") {
    klass.Field<&UI_DummyItem::dummyRect>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_ScrollSign, "", "Tovrin1.dll") {
    klass.Fields<&UI_ScrollSign::target, &UI_ScrollSign::verticalScrollBar, &UI_ScrollSign::isCanStart>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_Icon, "", "Tovrin1.dll") {
    klass.Fields<&UI_Icon::frame, &UI_Icon::icon, &UI_Icon::newIcon, &UI_Icon::equipIcon, &UI_Icon::protectIcon,
                 &UI_Icon::rarityIcon>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_MainMenu, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(WebViewMenu, "", "Tovrin1.dll") {
    klass.Method<&WebViewMenu::onClick_Close>();
}
TAVRO_REGISTER_SCRIPT_CLASS(WithoutLocalization, "", "Tovrin1.dll") {}

// ---- UI_DummyItem ----

namespace {
// A copy of the prefab at `path`, or none (logged) when the resources have no such prefab.
Obj<GameObject> CreateFromPrefab(const char16_t* path, const System::String& name, const Obj<GameObject>& parent) {
    if (TavroEngine::Resources::Load(path).As<GameObject>() == nullptr) {
        Logger::error("no prefab:" + System::String(path).ToUTF8());
        return nullptr;
    }
    return PrefabFactory::create(path, name, parent, true);
}
} // namespace

Obj<GameObject> UI_DummyItem::create(const Obj<GameObject>&, const Obj<GameObject>& parent,
                                     const System::String& name) {
    Obj<GameObject> go = CreateFromPrefab(u"Prefabs/UI/UI_DummyItem", name, parent);
    if (go == nullptr)
        return nullptr;
    if (Obj<UI_DummyItem> item = go->GetComponent<UI_DummyItem>(); item != nullptr)
        item->setSpriteSize(parent);
    return go;
}

void UI_DummyItem::setSpriteSize(const Obj<GameObject>& parent) {
    if (parent == nullptr || dummyRect == nullptr)
        return;
    Obj<UIGrid> grid = parent->GetComponent<UIGrid>();
    if (grid == nullptr)
        return;
    dummyRect->set_width(int32_t(grid->cellWidth));
    dummyRect->set_height(int32_t(grid->cellHeight));
}

// ---- UI_ScrollSign ----

Obj<GameObject> UI_ScrollSign::create(const Obj<GameObject>& parent) {
    Obj<GameObject> go = CreateFromPrefab(u"Prefabs/UI/UI_ScrollSign", u"sprite_ScrollSign", parent);
    if (go == nullptr)
        return nullptr;
    if (Obj<UI_ScrollSign> sign = parent->GetComponent<UI_ScrollSign>(); sign != nullptr)
        sign->target = go;
    go->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    return go;
}

void UI_ScrollSign::Awake() {
    create(gameObject());
}

bool UI_ScrollSign::isSignDisp() const {
    const float value = verticalScrollBar != nullptr ? verticalScrollBar->value() : 0.0f;
    const float size = verticalScrollBar != nullptr ? verticalScrollBar->barSize() : 0.0f;
    return value < size / 10 && size < 0.99f;
}

void UI_ScrollSign::Update() {
    if (target == nullptr)
        return;
    if (target->activeSelf() && !isSignDisp()) {
        Logger::info("====カーソル表示終了====");
        target->SetActive(false);
    } else if (!isCanStart) {
        target->SetActive(isSignDisp());
        isCanStart = true;
    }
}

// ---- UI_Icon ----

void UI_Icon::setData(const Tovrin1::Model::IAssetBundleIcon& iconModel, GameEnum::Rarity rarity, bool isNew,
                      bool isEquipped, bool isProtected) {
    if (const NString assetName = iconModel.AssetName(); icon != nullptr && assetName)
        AssetBundleHelper::Instance()->loadIcon(icon, *assetName);
    auto show = [](const Obj<GameObject>& go, bool on) {
        if (go != nullptr)
            go->SetActive(on);
    };
    show(newIcon, isNew);
    show(equipIcon, isEquipped);
    show(protectIcon, isProtected);
    std::vector<Obj<GameObject>> stars;
    if (rarityIcon != nullptr)
        for (int32_t i = 0; i < rarityIcon->Length(); ++i)
            stars.push_back((*rarityIcon)[i]);
    MenuHelper::setRarity(stars, rarity);
}

namespace {
bool SameId(const NString& id, const NString& (*equipped)(const User&)) {
    gv* values = gv::Instance();
    return values != nullptr && values->My && id.has_value() && id == equipped(*values->My);
}
} // namespace

void UI_Icon::setData(const Tovrin1::Model::Weapon& weapon) {
    setData(weapon, weapon.Rarity, weapon.IsNew,
            SameId(weapon.Id, [](const User& u) -> const NString& { return u.EquipWeaponId; }), weapon.Protected);
}

void UI_Icon::setData(const Tovrin1::Model::Bike& bike) {
    setData(bike, bike.Rarity, bike.IsNew,
            SameId(bike.Id, [](const User& u) -> const NString& { return u.EquipBikeId; }), bike.Protected);
}

void UI_Icon::setData(const Tovrin1::Model::Orbium& orbium) {
    setData(orbium, orbium.Rarity, orbium.IsNew, orbium.IsEquipped, orbium.Protected);
}

void UI_Icon::setData(const Tovrin1::Model::Material& material) {
    setData(material, material.Rarity, material.IsNew, false, false);
}

// ---- UI_MainMenu ----

void UI_MainMenu::Awake() {
    TavroEngine::Application::set_targetFrameRate(60);
    // The keep-alive sender comes with the title's (or the start-up's) boot loader; a menu reached without a login
    // has none.
    if (const auto sender = Tovrin1::Network::RegularHttpRequest::Instance(); sender != nullptr)
        sender->setResumeRequest(true);
    if (gv* values = gv::Instance(); values != nullptr)
        values->IsRouletteInterrupt = false;
}

void UI_MainMenu::OnDestroy() {
    if (const auto sender = Tovrin1::Network::RegularHttpRequest::Instance(); sender != nullptr)
        sender->setResumeRequest(false);
}

void UI_MainMenu::OnGUI() {
    TavroEngine::GUI::Button(TavroEngine::Rect(-100, 0, 1, 1), System::String(u""));
}

// ---- WebViewMenu ----

void WebViewMenu::show(const Obj<GameObject>& target, const System::String& message) {
    activate(true);
    Target = target;
    Message = message;
}

void WebViewMenu::onClick_Close() {
    if (Target != nullptr && !System::String::IsNullOrEmpty(Message))
        Target->SendMessage(Message);
}
