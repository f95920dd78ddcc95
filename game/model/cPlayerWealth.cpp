#include "game/model/cPlayerWealth.h"

#include <cstdio>

namespace Tovrin1::GM {

std::shared_ptr<cOrbium> cWeapon::getOrbium(int32_t pit) const {
    if (pit < 0 || size_t(pit) >= m_pits.size())
        return nullptr;
    return m_pits[size_t(pit)];
}

void cWeapon::setOrbium(int32_t pit, std::shared_ptr<cOrbium> orbium) {
    if (pit >= 0 && size_t(pit) < m_pits.size())
        m_pits[size_t(pit)] = std::move(orbium);
}

const std::shared_ptr<cUserData>& cUserData::instance() {
    static const std::shared_ptr<cUserData> s_inst = std::make_shared<cUserData>();
    return s_inst;
}

} // namespace Tovrin1::GM

namespace Tovrin1::GM {

std::string cWeapon::NameOf(int32_t id) {
    const int32_t v = id < 0 ? 0 : id;
    char text[16];
    std::snprintf(text, sizeof text, "w%03d%03d", (v / 1000 + 1) % 1000, v % 1000);
    return text;
}

} // namespace Tovrin1::GM
