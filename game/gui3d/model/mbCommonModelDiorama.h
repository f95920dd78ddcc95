#pragma once

// The home screen's model display: the equipped rider on the equipped bike holding the equipped weapon, built by
// the duel's model builder once all three ids are known, posed in a standing clip (the second clip for bikes of
// category 2), seen through a perspective camera that looks at the rider's "body_core" from one unit along -x,
// and turned by drags like the other displays. The bike's lights come on in the second update after a build.
// While an id is missing it shows nothing and, after 3 seconds of waiting while shown, the loading plate
// (mbHomeLoadingPlate), which fades away once the model stands.
//
// The ids come from the facade (mbCommonModel2) or the setters; either raises m_update, served in the next
// update. The model stays children of the root (m_obj stays null). Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/gui3d/model/mbCommonModelBase.h"
#include "platform/runtime/Array.h"

namespace TavroEngine {
class AnimationClip;
}
class mbHomeLoadingPlate;

class mbCommonModelDiorama : public mbCommonModelBase {
    TAVRO_SCRIPT_CLASS(mbCommonModelDiorama, mbCommonModelBase)
public:
    Ref<System::Array<Obj<TavroEngine::AnimationClip>>> m_bikeAnim;
    Ref<System::Array<Obj<TavroEngine::AnimationClip>>> m_charaAnim;
    Obj<TavroEngine::Texture> m_cubemap; // the bike's reflection map (a cube texture)
    float m_cameraSize = 0.18f;
    TavroEngine::Vector3 m_cameraTargetOffset = TavroEngine::Vector3(0, 0.09f, -0.13f);
    Tovrin1::GM::eWeapon m_weapon = Tovrin1::GM::eWeapon::None;
    Tovrin1::GM::eCharaId m_chara = Tovrin1::GM::eCharaId::None;
    Tovrin1::GM::eBike m_bike = Tovrin1::GM::eBike::None;
    Obj<TavroEngine::GameObject> m_cameraTarget;
    bool m_update = false;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_bikeLight;
    int32_t m_bikeLightDelay = 0;
    Obj<TavroEngine::GameObject> m_homeLoadingPrefab;
    Obj<mbHomeLoadingPlate> m_homeLoadingScript;
    float m_showLoadingWaitTime_sec = -1;
    float m_showLoadingWaitTimeMax_sec = 3.0f;

    // Record the id; a changed one raises m_update. Nothing is built here. Like the other displays' setters these
    // hide the interface's (which do nothing) rather than override them.
    void setChara(const Tovrin1::GM::eCharaId& id);
    void setWeapon(const Tovrin1::GM::eWeapon& id);
    void setBike(const Tovrin1::GM::eBike& id);
    void createObj() override;
    void destroyObj() override;
    void setupCamera();
    void playAnim(const System::String& name);
    static Ref<System::Array<Obj<TavroEngine::GameObject>>> findBikeLight(const Obj<TavroEngine::GameObject>& obj);
    static void enableBikeLight(const Ref<System::Array<Obj<TavroEngine::GameObject>>>& lights, bool f);
    static void enableBikeLight(const Obj<TavroEngine::GameObject>& obj, bool f);
    void createHomeLoadingObj();

private:
    void Awake();
    void Update();
    void LateUpdate();
};
