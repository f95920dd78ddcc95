#pragma once

// The older screens' weapon viewer ("Assets/ABResources/Old/WeaponModel/WeaponModel.prefab"): one weapon model
// chosen by its id, downloaded on demand from its duel bundle and kept for reuse; a request while a download runs is
// dropped. A download that ends without a bundle (outside the inclusion mode, where the prefab comes from the
// resources) returns the viewer to NONE (logged) and forgets that request, so the next one is served (left waiting,
// the viewer would ignore every later request). cWeaponModel (Tovrin1::Common)
// holds one viewer made from its prefab and forwards to it. No screen built so far shows it. Main thread only.

#include "engine/script/api/AssetBundle.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/model/cGM.h"
#include "game/sys/cWWW.h"

#include <map>
#include <string>

namespace TavroEngine {
class Camera;
}

class mbWeaponModel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbWeaponModel, TavroEngine::ScriptBehaviour)
public:
    enum class eStat : int32_t { NONE = 0, LOADING = 1 };

    void Awake();
    void Update();
    void SetId(Tovrin1::GM::eWeapon id);
    Tovrin1::GM::eWeapon GetNowId() const { return m_now; }
    Tovrin1::GM::eWeapon GetId() const { return m_id; }
    bool IsLoading() const { return m_stat == eStat::LOADING; }
    void Clear();
    // The camera of m_camera, or null.
    Obj<TavroEngine::Camera> GetLocalCamera() const;
    Obj<TavroEngine::GameObject> GetLocalObj() const { return m_obj; }

    int32_t LAYER = 0;
    Obj<TavroEngine::GameObject> m_camera;

private:
    void updateObj(const Obj<TavroEngine::GameObject>& obj);
    bool restoreModel();
    void loadModel();
    // The finished download's prefab (from its bundle, or from the resources in the inclusion mode) instantiated on
    // the viewer's layer under it, kept and shown; false when there was no such prefab.
    bool instantiateModel();

    Tovrin1::GM::eWeapon m_id = Tovrin1::GM::eWeapon::None;
    Tovrin1::GM::eWeapon m_now = Tovrin1::GM::eWeapon::None;
    Obj<TavroEngine::GameObject> m_obj;
    Ref<Tovrin1::Sys::cWWW> m_www;
    std::map<Tovrin1::GM::eWeapon, Obj<TavroEngine::GameObject>> m_backup;
    eStat m_stat = eStat::NONE;

protected:
    // The bundle's download (a test stands in for it).
    virtual void startDownload(const std::string& bundle);
    virtual bool downloadDone() const;
    virtual Obj<TavroEngine::AssetBundle> downloadBundle() const;
};

namespace Tovrin1::Common {

class cWeaponModel {
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/Old/WeaponModel/WeaponModel.prefab";
    // "Duel_" + the weapon's name, and its model prefab's path.
    static std::string GetAssetBundleName(GM::eWeapon id) { return GM::cGM::getAssetBundleName(id); }
    static std::string GetPrefabPath(GM::eWeapon id) { return GM::cGM::getModelPrefabPath(id); }

    // Makes the viewer from its prefab; without the prefab or its behaviour it asserts and answers nothing.
    cWeaponModel();
    void SetId(GM::eWeapon id) {
        if (m_script != nullptr)
            m_script->SetId(id);
    }
    GM::eWeapon GetNowId() const { return m_script != nullptr ? m_script->GetNowId() : GM::eWeapon::None; }
    bool IsLoading() const { return m_script != nullptr && m_script->IsLoading(); }
    void Clear() {
        if (m_script != nullptr)
            m_script->Clear();
    }
    Obj<TavroEngine::Camera> localCamera() const {
        return m_script != nullptr ? m_script->GetLocalCamera() : Obj<TavroEngine::Camera>();
    }
    Obj<TavroEngine::GameObject> localObj() const { return m_script != nullptr ? m_script->GetLocalObj() : nullptr; }
    const Obj<TavroEngine::GameObject>& obj() const { return m_obj; }
    const Obj<mbWeaponModel>& script() const { return m_script; }

private:
    Obj<TavroEngine::GameObject> m_obj;
    Obj<mbWeaponModel> m_script;
};

} // namespace Tovrin1::Common
