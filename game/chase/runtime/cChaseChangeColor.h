#pragma once

// A colour flash: the object's material colours go to m_TargetColor and back with eased timing. An escort vehicle
// sets Trigger when it is hit; a trigger spreads to every cChaseChangeColor below the triggered one that is not
// already flashing. The colours captured at Start are the ones returned to. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class Material;
}

class cChaseChangeColor : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseChangeColor, TavroEngine::ScriptBehaviour)
public:
    using EaseType = cChaseInterpolate::EaseType;

    System::String m_ColorProperty = System::String("_Color");
    TavroEngine::Color m_TargetColor = TavroEngine::Color::white();
    Ref<System::Array<TavroEngine::Color>> m_Colors;
    float m_FadeTime1 = 0.5f;
    float m_FadeTime2 = 0.5f;
    EaseType m_Ease1 = EaseType::EaseInOutQuad;
    EaseType m_Ease2 = EaseType::EaseInOutQuad;
    bool m_Trigger = false;
    bool m_Running = false;

    bool get_Trigger() const { return m_Trigger; }
    // Ignored while a flash runs.
    void set_Trigger(bool value) {
        if (!m_Running)
            m_Trigger = value;
    }

    void Start();
    void Update();

private:
    // The renderer's materials taken at Start (the flash writes them each frame without looking them up) and
    // whether each has the colour property.
    Ref<System::Array<Obj<TavroEngine::Material>>> m_Materials;
    Ref<System::Array<bool>> m_HasColor;

    IEnumerator ActionFade();
    // One half of the flash: every material with the property lerps from -> to by the eased rate.
    void Apply(bool out, float e);
};
