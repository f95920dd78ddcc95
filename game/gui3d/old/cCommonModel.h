#pragma once

// The rider model of the older 2D-layer screens: the player's rider on the bike (the duel's model set, built under
// the prefab's rider root by the duel's builder through cCommonModelLinks) in front of a backdrop, each drawn by the
// prefab's own camera on its own layer (the rider on mdl_player at depth 70, the backdrop on mdl_enemy at 60).
// Opening it takes those two layers out of the main camera's culling mask (closing does not give them back). The
// prefab survives scene loads; the common screen shows and hides the rider. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Object.h"

#include <string>

namespace TavroEngine {
class AnimationClip;
class GameObject;
} // namespace TavroEngine
class mbCommonModel;

namespace Tovrin1::Common {

class cCommonModel : public System::Object {
public:
    static constexpr const char* RES_PATH = "Assets/ABResources/Old/CommonModel/CommonModel.prefab";
    static int32_t chLayer();
    static int32_t bgLayer();

    // Setup, Open, Close and Show make the viewer; Hide, ShowChara, HideChara, IsOpen, IsShow and Remove do
    // nothing (answer false) without it.
    static void Setup();
    static void Open();
    static void Close();
    static void Show();
    static void Hide();
    static void ShowChara();
    static void HideChara();
    static bool IsOpen();
    static bool IsShow();
    static void Remove();
    static Ref<cCommonModel> instance() { return s_inst; }
    // Points the common screen's model hooks at this viewer.
    static void InstallCommonScreenHooks();

    cCommonModel();
    bool constructed() const { return m_obj != nullptr; }
    const Obj<TavroEngine::GameObject>& obj() const { return m_obj; }
    bool visibleBG() const { return m_visibleBG; }
    bool visibleCH() const { return m_visibleCH; }
    void setVisibleBG(bool f);
    void setVisibleCH(bool f);
    void setVisible(bool f) {
        setVisibleBG(f);
        setVisibleCH(f);
    }
    void open();
    void close() { setVisible(false); }
    void destroy();

private:
    static Ref<cCommonModel> make();

    Obj<TavroEngine::GameObject> m_obj;
    bool m_visibleBG = false;
    bool m_visibleCH = false;
    Obj<mbCommonModel> m_commonModel;

    static inline Ref<cCommonModel> s_inst;
};

} // namespace Tovrin1::Common

class mbCommonModel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCommonModel, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* ANIM_NAME = "STAND";

    void Awake();
    void Start();
    void LateUpdate();
    // Puts `obj` and everything below it on `layer`; the camera of `cameraObj` draws only that layer at `depth`;
    // the lights below `lightObj` light only it.
    void setupSubjectAndCamera(const Obj<TavroEngine::GameObject>& obj, const Obj<TavroEngine::GameObject>& cameraObj,
                               const Obj<TavroEngine::GameObject>& lightObj, int32_t layer, float depth);
    void PlayAnim(const std::string& name);
    void setVisibleCH(bool f);
    void setVisibleBG(bool f);
    bool visibleCH() const { return m_visibleCH; }
    bool visibleBG() const { return m_visibleBG; }
    bool built() const { return m_built; }

    Obj<TavroEngine::GameObject> m_ChObj, m_ChCamera, m_ChLight, m_BgObj, m_BgCamera, m_ChStage, m_cameraTarget;
    Obj<TavroEngine::AnimationClip> m_KaeloAnim, m_BikeAnim;
    bool m_visibleCH = true;
    bool m_visibleBG = true;

private:
    bool m_built = false;
};
