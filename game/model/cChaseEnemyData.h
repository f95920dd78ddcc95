#pragma once

// The chase enemy types' display names, for screens that name an enemy outside a chase (the older select's goal
// lines). The text key of type N is "38" and N in three digits, the same keys the mission tables name enemies by.
// Header-only, as the model's other name look-ups; main thread only (reads the localisation tables).

#include "game/model/eIconKinds.h"
#include "game/uikit/Localization.h"

#include <cstdio>
#include <string>

namespace Tovrin1::GM {

class cChaseEnemyData {
public:
    // The text key of the type's name: "38" and the type number in three digits; empty for None or a number outside
    // 1 to 999.
    static std::string getNameKey(Model::eChaseEnemy id);
    // The localised name of the type; the type number when no text names it (a screen never shows a missing key).
    static std::string getName(Model::eChaseEnemy id);
};

inline std::string cChaseEnemyData::getNameKey(Model::eChaseEnemy id) {
    const int32_t n = int32_t(id);
    if (n < 1 || n > 999)
        return {};
    char key[16];
    std::snprintf(key, sizeof key, "38%03d", int(n));
    return key;
}

inline std::string cChaseEnemyData::getName(Model::eChaseEnemy id) {
    const std::string key = getNameKey(id);
    const System::String k = System::String::FromUTF8(key);
    if (key.empty() || !Localization::Exists(k))
        return std::to_string(int32_t(id));
    return Localization::Get(k).ToUTF8();
}

} // namespace Tovrin1::GM
