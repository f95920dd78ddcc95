#pragma once

// A story chat's script, read from the localisation tables: every line is the entry
// "skit_message_<skit:6>_<speaker:2>_<line:3>"; lines are numbered from 1 without gaps and each line belongs to the
// lowest speaker (0 to 6) that has it. cSkitData holds the speakers in line order and the lines; cSkitUtility names
// the speakers and lists the skits the test selector offers. Main thread only.

#include "game/chase/stage/ChaseStageTypes.h"
#include "game/model/eSupporter.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tovrin1::Skit {

using Tovrin1::GM::eSupporter;
using Tovrin1::Map::eMap;

// One line of a skit.
class cPhraseData {
public:
    cPhraseData() = default;
    cPhraseData(eSupporter ci, int32_t f, System::String str) : character_id(ci), face(f), phrase(std::move(str)) {}

    eSupporter character_id = eSupporter::None;
    int32_t face = 0;
    System::String phrase;
};

class cSkitData : public System::Object {
    TAVRO_SCRIPT_CLASS(cSkitData, System::Object)
public:
    // The highest speaker number a skit line may carry.
    static constexpr int32_t LAST_SPEAKER = 6;

    cSkitData() = default;
    // Reads skit `skit_id` from the localisation tables; `mid` is its backdrop map.
    cSkitData(int32_t skit_id, eMap mid);

    // Index of the first line spoken by `id`, or -1.
    int32_t getCharacterIndex(eSupporter id) const;
    // Queues the portrait icon of every line's speaker with the icon service.
    void loadCharacter() const;

    eMap map_id = eMap::None;
    std::vector<eSupporter> characters;
    std::vector<cPhraseData> single_datas;
};

class cSkitUtility {
public:
    // "skit_message_<skit:6>_<speaker:2>_<line:3>", "skit_character_name_<speaker:2>", "skit_message_<skit:6>".
    static System::String lineKey(int32_t skit, int32_t speaker, int32_t line);
    static System::String characterNameKey(int32_t speaker);
    static System::String skitKey(int32_t skit);
    // The speaker's localised name (the key itself when the tables have none).
    static System::String getCharacterName(eSupporter character);
    // The skits the test selector offers.
    static std::vector<int32_t> searchSkitList() { return {999001, 999002}; }
    // The enumeration name of a map ("None", "m001001" ... "m008003"); empty outside the enumeration.
    static std::string mapName(eMap map);
};

} // namespace Tovrin1::Skit
