#pragma once

// The orbium prefab table: 20 rows of (action, variation, prefab path) telling which prefab a fired skill shows.
// The rows come from the text resource "GameMaster/OrbiumPrefabPath", one row a line: the action number, the
// variation number and the asset path, separated by tabs or commas; blank lines and lines starting with '#' are
// skipped. The skill framework loads the resource the first time it looks a prefab up and hands the text to
// Load. Rows past the twentieth and rows that do not parse are dropped with a log line. Main thread only.

#include "game/model/cBattleDamage.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Tovrin1::GM {

enum class eOrbiumVariation : int32_t { Normal = 0, Burst = 1, All = 2, Double = 3, HitEffect = 4, Max = 5 };

struct cOrbiumPrefabRow {
    eOrbiumAction action = eOrbiumAction::NONE;
    eOrbiumVariation variation = eOrbiumVariation::Normal;
    std::string path;
};

class cOrbiumPrefabPathDB {
public:
    using Row = cOrbiumPrefabRow;
    static constexpr int32_t Max = 20;
    static constexpr const char* RESOURCE = "GameMaster/OrbiumPrefabPath";

    // Replaces the rows with those of `text`; answers how many were read.
    static int32_t Load(std::string_view text);
    static void Clear();
    static bool IsLoaded() { return s_loaded; }
    // The first row with that action and variation and a path, else Max.
    static int32_t getPrefabIndex(eOrbiumAction action, eOrbiumVariation variation);
    // The row's path; empty outside the table.
    static const std::string& getPath(int32_t row);

private:
    static inline std::array<Row, Max> s_rows{};
    static inline bool s_loaded = false;
};

} // namespace Tovrin1::GM
