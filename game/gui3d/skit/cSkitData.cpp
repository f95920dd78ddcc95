/*
 * Rebuilds a skit's script by probing numbered localisation keys, with cSkitUtility formatting the
 * keys for the constructor and for name lookups. The parallel lists it fills then drive the
 * portrait loading and the index lookup.
 */
#include "game/gui3d/skit/cSkitData.h"

#include "game/sys/cIconManager.h"
#include "game/uikit/Localization.h"

#include <cstdio>

namespace Tovrin1::Skit {

TAVRO_REGISTER_SCRIPT_CLASS(cSkitData, "Tovrin1.Skit", "Tovrin1.dll") {}

namespace {

// The lines are numbered keys read until the first one the table lacks; asking Exists first keeps that end of the
// list out of the missing-key log.
bool Present(const System::String& key, System::String& text) {
    if (!Localization::Exists(key))
        return false;
    text = Localization::Get(key);
    // A lookup that hands back the key itself also counts as missing, so it ends the script as an
    // absent entry does.
    return text != key;
}

} // namespace

cSkitData::cSkitData(int32_t skit_id, eMap mid) : map_id(mid) {
    for (int32_t line = 1;; ++line) {
        bool found = false;
        for (int32_t speaker = 0; speaker <= LAST_SPEAKER && !found; ++speaker) {
            System::String text;
            if (Present(cSkitUtility::lineKey(skit_id, speaker, line), text)) {
                characters.push_back(eSupporter(speaker));
                single_datas.emplace_back(eSupporter(speaker), 0, text);
                found = true;
            }
        }
        if (!found)
            break;
    }
}

int32_t cSkitData::getCharacterIndex(eSupporter id) const {
    for (size_t i = 0; i < characters.size(); ++i)
        if (characters[i] == id)
            return int32_t(i);
    return -1;
}

void cSkitData::loadCharacter() const {
    for (eSupporter speaker : characters)
        Sys::cIconManager::RegistLoad(Sys::eIcon::SUPPORTERb, int32_t(speaker));
}

System::String cSkitUtility::lineKey(int32_t skit, int32_t speaker, int32_t line) {
    return System::String::Format(u"skit_message_{0:000000}_{1:00}_{2:000}", skit, speaker, line);
}

System::String cSkitUtility::characterNameKey(int32_t speaker) {
    return System::String::Format(u"skit_character_name_{0:00}", speaker);
}

System::String cSkitUtility::skitKey(int32_t skit) {
    return System::String::Format(u"skit_message_{0:000000}", skit);
}

System::String cSkitUtility::getCharacterName(eSupporter character) {
    return Localization::Get(characterNameKey(int32_t(character)));
}

std::string cSkitUtility::mapName(eMap map) {
    const int32_t v = int32_t(map);
    if (v == 0)
        return "None";
    if (v < 0 || v >= int32_t(eMap::Max))
        return {};
    char name[16];
    // Maps count from 1 in groups of three: value 5 gives 4 / 3 + 1 = 2 and 4 % 3 + 1 = 2, hence
    // "m002002".
    std::snprintf(name, sizeof name, "m%03d%03d", (v - 1) / 3 + 1, (v - 1) % 3 + 1);
    return name;
}

} // namespace Tovrin1::Skit
