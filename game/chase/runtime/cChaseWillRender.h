#pragma once

// Whether an object was drawn by the main camera ("Main Camera") within the last two updates: drawing sets
// m_Visible to VISIBLE_COUNT, each update lowers it by one. The stage's enemy visibility sums m_Visible over an
// enemy's components. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"

#include <cstdint>

class cChaseWillRender : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseWillRender, TavroEngine::ScriptBehaviour)

public:
    static constexpr int32_t VISIBLE_COUNT = 2;

    int32_t m_Visible = 0;
    bool m_xEnabled = true;

private:
    void Start();
    void Update();
    void OnWillRenderObject();
};
