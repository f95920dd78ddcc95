#pragma once

// The diorama's loading plate: an animated sign shown in the model's place while the equipped set is still being
// read or loaded. It repeats its "ShowHomeLoading" clip until FadeOut, then plays "FadeHomeLoading" and is removed
// when that clip ends, or after m_FadeOutKillTime_sec at the latest. Its shadow object is moved beside it on
// awake (so the plate's own colour animation leaves it alone); the duel shadow on it runs for one frame and is
// then removed with its "shadow_00" child. Made and positioned by mbCommonModelDiorama. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"

class mbAnimMaterialColor;

class mbHomeLoadingPlate : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbHomeLoadingPlate, TavroEngine::ScriptBehaviour)
public:
    Obj<mbAnimMaterialColor> m_ColorScript;
    Obj<TavroEngine::GameObject> m_shadowObj;
    float m_FadeOutKillTime_sec = 10.0f;
    bool m_StartFadeOut = false;
    bool m_startedFadeOut = false;

    void Start();
    void ReStart() { Start(); }
    // Once only: the fade clip, and the plate removed when it ends (or after m_FadeOutKillTime_sec).
    void FadeOut();
    void DestroyObject();
    void SetObjPosition();
    IEnumerator disableShadowScriptDelay();

private:
    void Awake();
    void Update();
};
