/*
 * Shows one weapon model at a time under the viewer's object, loading models on demand. SetId
 * records the wanted id; Update compares it with m_now and either brings back a model kept in
 * m_backup or starts a download, then waits in LOADING over the following frames until the model
 * can be instantiated. SetId and Clear do nothing during LOADING, so m_id still names the weapon
 * the running download is for when it ends.
 */
#include "game/gui3d/old/cWeaponModel.h"

#include "engine/core/log/Log.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Transform.h"
#include "game/sys/Layers.h"
#include "game/sys/cDebug.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "game/sys/cWWW.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using Tovrin1::GM::cGM;
using Tovrin1::GM::eWeapon;

void mbWeaponModel::Awake() {
    LAYER = Tovrin1::Sys::eLayer::mdl_player;
    m_backup.clear();
    m_stat = eStat::NONE;
    m_id = m_now = eWeapon::None;
    m_obj = nullptr;
    m_www = nullptr;
    if (m_camera != nullptr)
        if (const Obj<TavroEngine::Camera> camera = m_camera->GetComponent<TavroEngine::Camera>(); camera != nullptr) {
            camera->set_depth(70);
            // The mask has the single bit of LAYER, so the camera draws just that layer;
            // instantiateModel moves each model onto it.
            camera->set_cullingMask(1 << LAYER);
        }
}

// A request made during a load is dropped, not queued; the caller has to ask again afterwards.
void mbWeaponModel::SetId(eWeapon id) {
    if (m_stat != eStat::LOADING)
        m_id = id;
}

void mbWeaponModel::Update() {
    if (m_stat == eStat::LOADING) {
        if (!downloadDone())
            return;
        // With included assets the prefab comes from the resources, so a finished download without
        // a bundle is no failure.
        const bool included =
            Tovrin1_Debug::cDebugSetting::assetBundleFrom() == Tovrin1_Debug::eAssetBundleFrom::INCLUSION;
        if (downloadBundle() != nullptr || included) {
            if (!instantiateModel())
                // The request is forgotten, so the viewer neither retries it every frame nor ignores the next one.
                m_id = m_now;
        } else {
            // Printed before m_id is reset below, as the path is built from the id that failed.
            PrintfConsole("mbWeaponModel: no model %s (the download brought no bundle)\n",
                          cGM::getModelPrefabPath(m_id).c_str());
            if (m_www != nullptr)
                m_www->Dispose();
            m_www = nullptr;
            m_id = m_now;
        }
        m_stat = eStat::NONE;
        return;
    }
    if (m_id == m_now)
        return;
    // A kept model is shown in this same frame and the state stays NONE; otherwise the result is
    // looked at from the next Update on.
    if (!restoreModel()) {
        loadModel();
        m_stat = eStat::LOADING;
    }
}

bool mbWeaponModel::restoreModel() {
    const auto it = m_backup.find(m_id);
    if (it == m_backup.end())
        return false;
    updateObj(it->second);
    m_now = m_id;
    return true;
}

void mbWeaponModel::loadModel() {
    startDownload(cGM::getAssetBundleName(m_id));
}

void mbWeaponModel::startDownload(const std::string& bundle) {
    m_www = MakeRef<Tovrin1::Sys::cWWW>(bundle, true);
}

bool mbWeaponModel::downloadDone() const {
    return m_www != nullptr && m_www->isDone();
}

Obj<TavroEngine::AssetBundle> mbWeaponModel::downloadBundle() const {
    return m_www != nullptr ? m_www->assetBundle() : Obj<TavroEngine::AssetBundle>();
}

// Expects a finished download. On failure m_id and m_now are left as they were, and Update sets
// them equal again.
bool mbWeaponModel::instantiateModel() {
    const std::string path = cGM::getModelPrefabPath(m_id);
    const Obj<TavroEngine::AssetBundle> bundle = downloadBundle();
    Obj<GameObject> prefab;
    if (Tovrin1_Debug::cDebugSetting::assetBundleFrom() == Tovrin1_Debug::eAssetBundleFrom::INCLUSION)
        prefab = Tovrin1::Sys::cResources::Load(path).As<GameObject>();
    else if (bundle != nullptr)
        prefab = bundle->Load(System::String::FromUTF8(path)).As<GameObject>();
    // The prefab is loaded before this. Passing false frees the bundle but keeps what was loaded
    // from it; true would destroy the prefab before Instantiate can copy it.
    if (bundle != nullptr)
        bundle->Unload(false);
    if (m_www != nullptr)
        m_www->Dispose();
    m_www = nullptr;
    if (prefab == nullptr) {
        PrintfConsole("mbWeaponModel: no model %s (the download brought no such prefab)\n", path.c_str());
        return false;
    }
    const Obj<GameObject> obj = TavroEngine::Object::Instantiate(prefab);
    Tovrin1::Sys::cMisc::SetLayerRecursively(obj, LAYER);
    // With false the model keeps its local position and rotation under the viewer; its local scale
    // is then replaced by 60.
    obj->transform()->SetParent(gameObject()->transform(), false);
    obj->transform()->set_localScale(TavroEngine::Vector3(60, 60, 60));
    m_backup[m_id] = obj;
    updateObj(obj);
    m_now = m_id;
    return true;
}

Obj<TavroEngine::Camera> mbWeaponModel::GetLocalCamera() const {
    return m_camera != nullptr ? m_camera->GetComponent<TavroEngine::Camera>() : Obj<TavroEngine::Camera>();
}

// The former model is hidden, not destroyed, since m_backup may show it again. Null just hides the
// current one.
void mbWeaponModel::updateObj(const Obj<GameObject>& obj) {
    if (m_obj != nullptr)
        m_obj->SetActive(false);
    m_obj = obj;
    if (m_obj != nullptr)
        m_obj->SetActive(true);
}

void mbWeaponModel::Clear() {
    if (m_stat == eStat::LOADING)
        return;
    updateObj(nullptr);
    m_backup.clear();
}

// When the prefab gives no object, m_script is not looked up.
Tovrin1::Common::cWeaponModel::cWeaponModel() {
    m_obj = Tovrin1::Sys::cMisc::CreateObj(PREFAB_PATH);
    Tovrin1_Debug::cDebug::Assert(m_obj != nullptr, "no obj");
    if (m_obj == nullptr)
        return;
    m_script = m_obj->GetComponent<mbWeaponModel>();
    Tovrin1_Debug::cDebug::Assert(m_script != nullptr, "no script");
}

TAVRO_REGISTER_SCRIPT_CLASS(mbWeaponModel, "", "Tovrin1.dll") {
    klass.Fields<&mbWeaponModel::LAYER, &mbWeaponModel::m_camera>();
}
