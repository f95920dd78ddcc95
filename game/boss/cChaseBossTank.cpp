/*
 * Sorts a tank boss's parts into fields by exact name; a repeated name replaces the earlier part.
 */
#include "game/boss/cChaseBossTank.h"

#include "engine/script/api/GameObject.h"

#include <string>

namespace Tovrin1::Chase {

// "SMHole3" lands in slot 2, while "SMHole5" and "SMHole10" match no branch and change nothing.
void cChaseBossTankParts::Take(const Obj<TavroEngine::GameObject>& part, Obj<TavroEngine::GameObject>& shadow) {
    const std::u16string name(part->name().View());
    if (name == u"shadow")
        shadow = part;
    else if (name == u"shadowB")
        m_ShadowBObj = part;
    else if (name == u"Battery_B")
        m_BatteryBObj = part;
    else if (name == u"Battery_C")
        m_BatteryCObj = part;
    else if (name.size() == 7 && name.starts_with(u"SMHole") && name[6] >= u'1' && name[6] <= u'4')
        m_SMHoleObj[size_t(name[6] - u'1')] = part;
}

} // namespace Tovrin1::Chase
