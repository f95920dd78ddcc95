/*
 * Weapon, bike and character share one path: a setter stores a changed id and calls createObj,
 * which gives up while the display is hidden and otherwise replaces the model using the prefab
 * path from cGM. An id set while hidden is kept, and the model is built when the display is shown.
 * Weapon and bike are then framed by their measured bounds, the character by fixed numbers.
 */
#include "game/gui3d/model/mbCommonModelDisplays.h"

#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/model/cMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

using Tovrin1::GM::cGM;
using Tovrin1::GM::eBike;
using Tovrin1::GM::eCharaId;
using Tovrin1::GM::eWeapon;

TAVRO_REGISTER_SCRIPT_CLASS(mbCommonModelWeapon, "", "Tovrin1.dll") {
    klass.Fields<&mbCommonModelWeapon::m_weapon>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbCommonModelBike, "", "Tovrin1.dll") {
    klass.Fields<&mbCommonModelBike::m_cubemap, &mbCommonModelBike::m_bike>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbCommonModelChara, "", "Tovrin1.dll") {
    klass.Fields<&mbCommonModelChara::m_chara>();
}

void mbCommonModelWeapon::setWeapon(const eWeapon& id) {
    if (id == m_weapon)
        return;
    m_weapon = id;
    if (id != eWeapon::None)
        createObj();
    else
        destroyObj();
}

void mbCommonModelWeapon::createObj() {
    if (m_weapon == eWeapon::None || !m_visible)
        return;
    // The prefab overload overwrites m_obj, so the old model must go first.
    destroyObj();
    initTouch();
    createObj(cGM::getModelPrefabPath(m_weapon));
    adjust();
}

void mbCommonModelBike::setBike(const eBike& id) {
    if (id == m_bike)
        return;
    m_bike = id;
    if (id != eBike::None)
        createObj();
    else
        destroyObj();
}

void mbCommonModelBike::createObj() {
    if (m_bike == eBike::None || !m_visible)
        return;
    destroyObj();
    initTouch();
    createObj(cGM::getModelPrefabPath(m_bike));
    Tovrin1::GM::cMap::SetReflection(m_obj, m_cubemap);
    adjust();
}

void mbCommonModelChara::setChara(const eCharaId& id) {
    if (id == m_chara)
        return;
    m_chara = id;
    if (id != eCharaId::None)
        createObj();
    else
        destroyObj();
}

void mbCommonModelChara::createObj() {
    if (m_chara == eCharaId::None || !m_visible)
        return;
    destroyObj();
    createObj(cGM::getModelPrefabPath(m_chara));
    // Half the visible height: the camera shows 0.24 units, with the root lowered by 0.1.
    setupCamera(0.12f);
    if (m_root != nullptr)
        m_root->transform()->set_localPosition(TavroEngine::Vector3(0, -0.1f, 0));
}
