#pragma once

// The UI's one tooltip window: a label, an optional background sized around the text, and whatever other widgets sit
// under the same object. `ShowText` puts a text in the active tooltip (the last one awoken) at the pointer, kept
// inside the screen, and fades it in on the kit's real time (optionally sliding and shrinking into place from 1.5
// times its size); an empty text fades it out. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class Camera;
class Transform;
} // namespace TavroEngine

class UILabel;
class UISprite;
class UIWidget;

class UITooltip : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UITooltip, TavroEngine::ScriptBehaviour)
public:
    static Obj<UITooltip> mInstance;

    Obj<TavroEngine::Camera> uiCamera;
    Obj<UILabel> text;
    Obj<UISprite> background;
    float appearSpeed = 10;
    bool scalingTransitions = true;

    static void ShowText(const System::String& tooltipText);
    static bool isVisible();

    void Awake();
    void OnDestroy();
    virtual void Start();
    virtual void Update();
    virtual void SetAlpha(float val);
    virtual void SetText(const System::String& tooltipText);

    Obj<TavroEngine::Transform> mTrans;
    float mTarget = 0;
    float mCurrent = 0;
    TavroEngine::Vector3 mPos;
    TavroEngine::Vector3 mSize;
    Ref<System::Array<Obj<UIWidget>>> mWidgets;
};
