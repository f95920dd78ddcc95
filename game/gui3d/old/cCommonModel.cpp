/*
 * Loads the viewer prefab once, holds it in s_inst and passes visibility on to the prefab's
 * behaviour. The static calls either go through make(), which creates the viewer on demand, or
 * test s_inst and leave a missing viewer alone. The behaviour builds the rider in Start and then
 * hands out layers, cameras and lights, because the built parts have to exist before a layer can
 * reach them. The rider and the backdrop are switched separately, each with a flag in the wrapper
 * and another in the behaviour.
 */
#include "game/gui3d/old/cCommonModel.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/model/cCommonModelLinks.h"
#include "game/gui3d/old/cCommonScreen.h"
#include "game/sys/Layers.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Common {

using TavroEngine::GameObject;

int32_t cCommonModel::chLayer() {
    return Sys::eLayer::mdl_player;
}
int32_t cCommonModel::bgLayer() {
    return Sys::eLayer::mdl_enemy;
}

// Both halves are switched off at once, so a viewer made by Setup shows nothing until it is opened
// or shown. If the prefab does not load, m_obj stays null and make() drops the object.
cCommonModel::cCommonModel() {
    m_obj = Sys::cMisc::CreateObj(RES_PATH);
    if (m_obj == nullptr)
        return; // the prefab loader logged "no prefab:"
    TavroEngine::Object::DontDestroyOnLoad(m_obj);
    m_commonModel = m_obj->GetComponent<mbCommonModel>();
    setVisibleBG(false);
    setVisibleCH(false);
}

// The instance is stored once its prefab exists. After a failed load s_inst stays null, so the
// next call tries the load again.
Ref<cCommonModel> cCommonModel::make() {
    if (s_inst == nullptr) {
        Ref<cCommonModel> model = MakeRef<cCommonModel>();
        if (model->constructed())
            s_inst = model;
    }
    return s_inst;
}

void cCommonModel::Setup() {
    make();
}
void cCommonModel::Open() {
    if (Ref<cCommonModel> m = make())
        m->open();
}
void cCommonModel::Close() {
    if (Ref<cCommonModel> m = make())
        m->close();
}
void cCommonModel::Show() {
    if (Ref<cCommonModel> m = make())
        m->setVisible(true);
}
void cCommonModel::Hide() {
    if (s_inst != nullptr)
        s_inst->setVisible(false);
}
void cCommonModel::ShowChara() {
    if (s_inst != nullptr)
        s_inst->setVisibleCH(true);
}
void cCommonModel::HideChara() {
    if (s_inst != nullptr)
        s_inst->setVisibleCH(false);
}
// The answer follows the backdrop's flag alone: after HideChara an open viewer still counts as
// open.
bool cCommonModel::IsOpen() {
    return s_inst != nullptr && s_inst->m_visibleBG;
}
bool cCommonModel::IsShow() {
    return s_inst != nullptr && s_inst->m_visibleBG;
}
void cCommonModel::Remove() {
    if (s_inst == nullptr)
        return;
    s_inst->destroy();
    s_inst = nullptr;
}

// The hooks capture no instance and call the static functions, so they stay valid when the viewer
// is removed and made again. The close hook runs through make(), so it loads a missing viewer and
// leaves it hidden.
void cCommonModel::InstallCommonScreenHooks() {
    cCommonScreen::s_model.showChara = [] { ShowChara(); };
    cCommonScreen::s_model.hideChara = [] { HideChara(); };
    cCommonScreen::s_model.close = [] { Close(); };
    cCommonScreen::s_model.remove = [] { Remove(); };
}

void cCommonModel::setVisibleBG(bool f) {
    m_visibleBG = f;
    if (m_commonModel != nullptr)
        m_commonModel->setVisibleBG(f);
}

void cCommonModel::setVisibleCH(bool f) {
    m_visibleCH = f;
    if (m_commonModel != nullptr)
        m_commonModel->setVisibleCH(f);
}

void cCommonModel::open() {
    setVisible(true);
    // The main camera would otherwise draw the rider and the backdrop as well as their own
    // cameras. If the two layers were 8 and 9, the bits 0x100 and 0x200 would be cleared and the
    // rest of the mask kept.
    if (const Obj<TavroEngine::Camera> main = TavroEngine::Camera::main())
        main->set_cullingMask(main->cullingMask() & ~((1 << bgLayer()) | (1 << chLayer())));
}

// With the behaviour pointer cleared, a reference someone still holds can change its visible flags
// without reaching the destroyed behaviour.
void cCommonModel::destroy() {
    Sys::cMisc::DestroyObj(m_obj);
    m_commonModel = nullptr;
}

} // namespace Tovrin1::Common

using TavroEngine::Animation;
using TavroEngine::GameObject;
using Tovrin1::Common::cCommonModel;
using Tovrin1::Sys::cMisc;

void mbCommonModel::Awake() {
    m_visibleCH = m_visibleBG = true;
    // A prefab that names no rider root uses the behaviour's own object, which setVisibleCH then
    // switches on and off.
    if (m_ChObj == nullptr)
        m_ChObj = gameObject();
}

void mbCommonModel::Start() {
    const Obj<TavroEngine::Transform> t = m_ChObj->transform();
    const TavroEngine::Vector3 pos = t->localPosition(), scale = t->localScale();
    const TavroEngine::Quaternion rot = t->localRotation();
    // The root stands at the identity transform while the model is built and gets its prefab
    // placement back afterwards, so that placement applies to the finished set as a whole.
    t->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    t->set_localRotation(TavroEngine::Quaternion::identity());
    t->set_localScale(TavroEngine::Vector3(1, 1, 1));
    // The player's set of the first rider, bike and weapon, with the builder's whole set-up (not model only).
    if (cCommonModelLinks::ConstructPlayerModel)
        cCommonModelLinks::ConstructPlayerModel(m_ChObj, Tovrin1::GM::eCharaId(1), Tovrin1::GM::eBike(1),
                                                Tovrin1::GM::eWeapon(1), false);
    m_built = true;
    t->set_localPosition(pos);
    t->set_localRotation(rot);
    t->set_localScale(scale);
    // The clips go to the built objects by name and are filed under ANIM_NAME. This has to come
    // after the build and before PlayAnim, which passes over a component that lacks the state.
    if (const Ref<System::Array<Obj<Animation>>> anims = m_ChObj->GetComponentsInChildren<Animation>(true))
        for (const Obj<Animation>& a : *anims) {
            const System::String name = a->gameObject()->name();
            if (name == System::String(u"character") && m_KaeloAnim != nullptr)
                a->AddClip(m_KaeloAnim, System::String::FromUTF8(ANIM_NAME));
            else if (name == System::String(u"bike") && m_BikeAnim != nullptr)
                a->AddClip(m_BikeAnim, System::String::FromUTF8(ANIM_NAME));
        }
    if (const Obj<GameObject> shadow = cMisc::FindGameObjectIn(m_ChObj, System::String(u"shadow_00")))
        shadow->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    // LateUpdate places the stage relative to this part; if it is not found, the stage stays where
    // it is.
    m_cameraTarget = cMisc::FindGameObjectIn(m_ChObj, System::String(u"body_core"));
    setupSubjectAndCamera(m_ChObj, m_ChCamera, m_ChLight, cCommonModel::chLayer(), 70);
    // The stage shares the rider's layer, so the rider's camera draws it too; it brings no camera
    // or light of its own.
    setupSubjectAndCamera(m_ChStage, nullptr, nullptr, cCommonModel::chLayer(), 70);
    setupSubjectAndCamera(m_BgObj, m_BgCamera, nullptr, cCommonModel::bgLayer(), 60);
    PlayAnim(ANIM_NAME);
}

void mbCommonModel::setupSubjectAndCamera(const Obj<GameObject>& obj, const Obj<GameObject>& cameraObj,
                                          const Obj<GameObject>& lightObj, int32_t layer, float depth) {
    if (obj != nullptr)
        cMisc::SetLayerRecursively(obj, layer);
    if (cameraObj != nullptr)
        if (const Obj<TavroEngine::Camera> camera = cameraObj->GetComponent<TavroEngine::Camera>()) {
            // A mask with a single bit: layer 9, for example, gives 0x200.
            camera->set_cullingMask(1 << layer);
            camera->set_depth(depth);
        }
    if (lightObj != nullptr)
        if (const Ref<System::Array<Obj<TavroEngine::Light>>> lights =
                lightObj->GetComponentsInChildren<TavroEngine::Light>(true))
            for (const Obj<TavroEngine::Light>& l : *lights)
                l->set_cullingMask(1 << layer);
}

void mbCommonModel::PlayAnim(const std::string& name) {
    if (m_ChObj == nullptr)
        return;
    const System::String clip = System::String::FromUTF8(name);
    if (const Ref<System::Array<Obj<Animation>>> anims = m_ChObj->GetComponentsInChildren<Animation>(true))
        for (const Obj<Animation>& a : *anims)
            if (a->GetState(clip) != nullptr)
                a->Play(clip);
}

void mbCommonModel::LateUpdate() {
    if (m_ChCamera != nullptr && m_cameraTarget != nullptr && m_ChStage != nullptr) {
        const Obj<TavroEngine::Transform> target = m_cameraTarget->transform();
        // The stage follows the rider's body. For a body at (0, 1, 0) with up along y and forward
        // along z, it lands at (0, 0.65, 0.8).
        m_ChStage->transform()->set_position(target->position() - target->up() * 0.35f + target->forward() * 0.8f);
    }
    // Repeated on each update, so objects added below the backdrop later also move to its layer.
    if (m_BgObj != nullptr)
        cMisc::SetLayerRecursively(m_BgObj, cCommonModel::bgLayer());
}

// The objects are activated before the clip is started on them. Parts that Start has not built yet
// get the clip from the PlayAnim at its end.
void mbCommonModel::setVisibleCH(bool f) {
    m_visibleCH = f;
    for (const Obj<GameObject>& o : {m_ChObj, m_ChCamera, m_ChLight, m_ChStage})
        if (o != nullptr)
            o->SetActive(f);
    if (f)
        PlayAnim(ANIM_NAME);
}

void mbCommonModel::setVisibleBG(bool f) {
    m_visibleBG = f;
    for (const Obj<GameObject>& o : {m_BgObj, m_BgCamera})
        if (o != nullptr)
            o->SetActive(f);
}

// m_cameraTarget is left out of the registered fields because Start looks it up in the built
// model.
TAVRO_REGISTER_SCRIPT_CLASS(mbCommonModel, "", "Tovrin1.dll") {
    klass.Fields<&mbCommonModel::m_ChObj, &mbCommonModel::m_ChCamera, &mbCommonModel::m_ChLight,
                 &mbCommonModel::m_BgObj, &mbCommonModel::m_BgCamera, &mbCommonModel::m_ChStage,
                 &mbCommonModel::m_KaeloAnim, &mbCommonModel::m_BikeAnim>();
}
