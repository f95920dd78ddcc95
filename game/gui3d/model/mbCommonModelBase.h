#pragma once

// The base of the menus' 3D model displays (weapon, bike, character, diorama) under the scene object
// "CommonModel2". Each display owns a camera that draws only its layer, a root under which the model is made, a
// rotation object that a horizontal drag across the touch object's collider turns, and the touch object. A display
// holds a model only while it is shown: showing it builds the model (createObj), hiding it drops it (destroyObj).
// The facade mbCommonModel2 hands the displays their ids once the models' bundles are loaded. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/gui3d/model/iCommonModel2.h"

#include <string>

namespace TavroEngine {
class Texture;
}

class mbCommonModelBase : public TavroEngine::ScriptBehaviour, public Tovrin1::Common::iCommonModel2 {
    TAVRO_SCRIPT_CLASS(mbCommonModelBase, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Camera> m_camera;
    Obj<TavroEngine::GameObject> m_root;
    Obj<TavroEngine::GameObject> m_touch;
    Obj<TavroEngine::GameObject> m_rotObj;
    bool m_visible = false;
    Obj<TavroEngine::GameObject> m_obj;
    int32_t m_layer = 0;
    bool m_prevTouch = false;
    TavroEngine::Vector3 m_prevPos;

    // iCommonModel2. The base's id setters do nothing: each display declares its own.
    void setVisible(bool f) override;
    Obj<TavroEngine::Camera> getLocalCamera() override { return m_camera; }
    Obj<TavroEngine::GameObject> getLocalObj() override { return m_obj; }
    Obj<TavroEngine::GameObject> getLocalRotObj() override { return m_rotObj; }
    void setChara(Tovrin1::GM::eCharaId) override {}
    void setWeapon(Tovrin1::GM::eWeapon) override {}
    void setBike(Tovrin1::GM::eBike) override {}
    void setLayer(int32_t layer) override { m_layer = layer; }
    virtual void createObj() {}
    virtual void destroyObj();

    // The camera fitted to the model's renderers (orthographic), with the root moved so they centre on it.
    void adjust();
    void setupCamera(float size);
    void initTouch();
    // Turns the rotation object by a horizontal drag across the touch collider (-0.54 degrees per layout unit).
    void updateTouch();

    // Whether a screen position (pixels) falls inside the camera's viewport and its ray hits the touch collider:
    // the tap test the voice player shares.
    static bool HitsThrough(const Obj<TavroEngine::Camera>& camera, const Obj<TavroEngine::GameObject>& touch,
                            const TavroEngine::Vector3& screenPos);
    // Whether the menu's covers (login bonus, input cover) take the touches now.
    static bool TouchesCovered();

protected:
    // The awake the displays share: no model, the model layer, hidden, camera depth 70.
    void Awake();
    // Shows or hides the display object; builds the model when shown, drops it when hidden.
    void setVisibleInternal(bool f);
    // Makes the model from its prefab under the root, on the model layer, at the root's origin.
    void createObj(const std::string& prefabPath);
};
