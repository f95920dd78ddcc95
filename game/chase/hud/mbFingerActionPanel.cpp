#include "game/chase/hud/mbFingerActionPanel.h"

#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::Chase::eDirection, "Tovrin1.Chase", "eDirection", "Tovrin1.dll") {
    klass.EnumValue("DIR_NONE", Tovrin1::Chase::eDirection::DIR_NONE);
    klass.EnumValue("DIR_RIGHT", Tovrin1::Chase::eDirection::DIR_RIGHT);
    klass.EnumValue("DIR_DOWN", Tovrin1::Chase::eDirection::DIR_DOWN);
    klass.EnumValue("DIR_LEFT", Tovrin1::Chase::eDirection::DIR_LEFT);
    klass.EnumValue("DIR_UP", Tovrin1::Chase::eDirection::DIR_UP);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbFingerActionPanel, "", "Tovrin1.dll") {
    klass.Fields<&mbFingerActionPanel::m_LifeTime, &mbFingerActionPanel::m_BlinkSpeed,
                 &mbFingerActionPanel::m_MoveLength, &mbFingerActionPanel::m_Pos, &mbFingerActionPanel::m_Direction,
                 &mbFingerActionPanel::m_Layout, &mbFingerActionPanel::m_FlipY>();
}
