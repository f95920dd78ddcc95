#include "game/duel/mbDuelCharacterResource.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cChaseAutoKill.h"
#include "game/duel/mbDuelShadow.h"
#include "game/gui3d/model/cCommonModelLinks.h"
#include "game/sys/cMisc.h"
#include "game/sys/cSysServices.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <utility>

namespace Tovrin1::Duel {

TAVRO_REGISTER_SCRIPT_CLASS(mbDuelShadow, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbDuelShadow::m_isCommonModel>();
}

namespace {

using TavroEngine::GameObject;
using Tovrin1::Sys::cMisc;

// One model made from its prefab, named and placed at the parent's origin; null (reported by the loader) when the
// prefab is missing.
Obj<GameObject> Part(const std::string& prefabPath, const char16_t* name, const Obj<GameObject>& parent) {
    Obj<GameObject> part = cMisc::CreateObj(prefabPath);
    if (part == nullptr)
        return nullptr;
    part->set_name(System::String(name));
    part->transform()->set_parent(parent->transform());
    part->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    part->transform()->set_localRotation(TavroEngine::Quaternion::identity());
    return part;
}

} // namespace

void mbDuelCharacterResource::ConstructData(const Obj<GameObject>& _gameObject, eCommonObject _Category,
                                            const cDuelPrefabUnion& player_union, const cDuelPrefabUnion& enemy_union,
                                            const cDuelPrefabUnion& support_union, bool, bool) {
    const cDuelPrefabUnion* chosen = _Category == eCommonObject::Player    ? &player_union
                                     : _Category == eCommonObject::Enemy   ? &enemy_union
                                     : _Category == eCommonObject::Support ? &support_union
                                                                           : nullptr;
    if (chosen == nullptr) {
        ErrorString("Category error");
        return;
    }
    if (_gameObject == nullptr)
        return;
    Obj<GameObject> rider = Part(chosen->CharaPrefabPath(), u"character", _gameObject);
    Part(chosen->BikePrefabPath(), u"bike", _gameObject);
    if (rider != nullptr) {
        Obj<GameObject> point = cMisc::FindGameObjectIn(rider, System::String(u"weapon_point"));
        Part(chosen->WeaponPrefabPath(), u"wpn", point != nullptr ? point : rider);
    }
    Obj<GameObject> shadow = GameObject::Create(System::String(u"shadow"));
    shadow->transform()->set_parent(_gameObject->transform());
    shadow->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    shadow->AddComponent<mbDuelShadow>();
}

void InstallCommonModelLinks() {
    Tovrin1::Sys::FillSlot(cCommonModelLinks::ConstructPlayerModel, [](const Obj<GameObject>& root, Tovrin1::GM::eCharaId chara,
                                                         Tovrin1::GM::eBike bike, Tovrin1::GM::eWeapon weapon) {
        mbDuelCharacterResource::ConstructData(root, eCommonObject::Player, cDuelPrefabUnion(chara, bike, weapon),
                                               cDuelPrefabUnion(), cDuelPrefabUnion(), false, true);
    });
    Tovrin1::Sys::FillSlot(cCommonModelLinks::FindShadows, [](const Obj<GameObject>& obj, bool includeInactive) {
        std::vector<Obj<TavroEngine::Behaviour>> found;
        if (obj == nullptr)
            return found;
        const Ref<System::Array<Obj<mbDuelShadow>>> shadows =
            obj->GetComponentsInChildren<mbDuelShadow>(includeInactive);
        found.assign(shadows->begin(), shadows->end());
        return found;
    });
    Tovrin1::Sys::FillSlot(cCommonModelLinks::MarkCommonModelShadow, [](const Obj<TavroEngine::Behaviour>& shadow) {
        if (Obj<mbDuelShadow> duelShadow = shadow.As<mbDuelShadow>(); duelShadow != nullptr)
            duelShadow->set_isCommonModel(true);
    });
    Tovrin1::Sys::FillSlot(cCommonModelLinks::AddAutoKill, [](const Obj<GameObject>& obj, float seconds) {
        if (obj != nullptr)
            obj->AddComponent<cChaseAutoKill>()->m_KillTime = seconds;
    });
}

namespace {
// The game manager's installation fills the links wherever the duel is linked.
const bool g_commonModelLinksAdded = (Tovrin1::Sys::AddSysServicesInstaller(&InstallCommonModelLinks), true);
} // namespace

} // namespace Tovrin1::Duel
