/*
 * Builds the duel tables on first use and hands out references to their rows. A row() call fetches
 * its table through s_Data(), which fills a function-local static once, and RowAt then checks the
 * index. Catalogue and union rows combine source data from DuelTableRows.inc with numbers parsed
 * from the key names; the other tables come from source data and positions. Source rows are tied
 * to keys by position alone, so their order and count must follow the key lists. Building the
 * scrap table also builds the texture table, whose sizes it divides by.
 */
#include "game/duel/DuelTables.h"

#include "platform/runtime/Exception.h"

#include <iterator>
#include <type_traits>

namespace Tovrin1::Duel {

namespace tables_build {

// Covers only the keys between None and Max; BuildUnions adds the two end rows itself.
struct UnionSource {
    const char* label;
    int32_t attack, motionRedirect, effectRedirect;
    const char* seAttachNode;
};
// Here the source array includes None and Max, since its length becomes the table's length. The
// level is narrowed to int8_t on copying, so it must stay within -128 to 127.
struct AttackSource {
    int32_t level;
    const char* damageNumber;
};
struct TexInfoSource {
    const char* path;
    int32_t module, width, height;
};
struct TexScrapSource {
    eTexInfo atlas;
    int32_t x, y, w, h;
};

#include "game/duel/DuelTableRows.inc"

// An enumeration can hold any integer cast to it, so both ends are checked. With 18 rows, 17 is
// the last good index and 18 throws. The reference stays valid because the tables are statics that
// do not change.
template <class Row> const Row& RowAt(const std::vector<Row>& data, int32_t index) {
    if (index < 0 || size_t(index) >= data.size())
        throw System::IndexOutOfRangeException();
    return data[size_t(index)];
}

// A three-digit group of a key name ("p002001" from offset 1 is 2); names come from the key lists, so the digits
// are always there.
int16_t Group(const std::string& name, size_t offset) {
    // Three digits give at most 999, which fits int16_t: "601" becomes 600 + 0 + 1.
    return int16_t((name[offset] - '0') * 100 + (name[offset + 1] - '0') * 10 + (name[offset + 2] - '0'));
}

// A catalogue: None is labelled "なし" only, Max keeps its number and label, every key between carries its digit
// groups.
template <class Key, size_t N> std::vector<cDuelCatalogueData> BuildCatalogue(const char* const (&labels)[N]) {
    std::vector<cDuelCatalogueData> rows(N);
    for (size_t i = 0; i < N; ++i) {
        cDuelCatalogueData& row = rows[i];
        row.Number = int32_t(i);
        row.Name = labels[i];
        // None and Max have no digit groups; parsing "None" would turn letters into numbers and
        // read past its end.
        if (i != 0 && i + 1 != N) {
            const std::string name = KeyName(Key(int32_t(i)));
            row.Category = Group(name, 1);
            row.Type = Group(name, 4);
        }
    }
    return rows;
}

// Source row i belongs to key i + 1, because None takes row 0. For the enemies, source row 0 fills
// row 1, ue001001002004601001: character 1/1, bike 2/4, weapon 601/1.
template <class Key, class Row, size_t N> std::vector<Row> BuildUnions(const UnionSource (&source)[N]) {
    std::vector<Row> rows(N + 2);
    rows.front().Name = "なし";
    rows.back().Name = "【終端】";
    for (size_t i = 0; i < N; ++i) {
        Row& row = rows[i + 1];
        const std::string name = KeyName(Key(int32_t(i + 1)));
        row.Name = source[i].label;
        row.CharacterCategory = Group(name, 2);
        row.CharacterType = Group(name, 5);
        row.BikeCategory = Group(name, 8);
        row.BikeType = Group(name, 11);
        row.WeaponCategory = Group(name, 14);
        row.WeaponType = Group(name, 17);
        row.Attack = source[i].attack;
        row.MotionRedirect = source[i].motionRedirect;
        row.EffectRedirect = source[i].effectRedirect;
        // Only the enemy row type has this field. The branch is discarded at compile time for
        // player rows, which would not compile otherwise.
        if constexpr (std::is_same_v<Row, cDuelEnemyUnionData>)
            row.SeAttachNode = source[i].seAttachNode;
    }
    return rows;
}

} // namespace tables_build

// Defines the checked lookup for one table. It goes through s_Data(), so a lookup may be the call
// that builds the table.
#define TAVRO_DUEL_ROW(Table, Key, Row)                                                                                \
    const Row& Table::row(Key id) {                                                                                    \
        return tables_build::RowAt(s_Data(), int32_t(id));                                                             \
    }

const std::vector<cDuelCatalogueData>& cDuelPlayerDB::s_Data() {
    // The language runs this initializer once, even with several threads calling; if it throws,
    // the next call tries again.
    static const std::vector<cDuelCatalogueData> data =
        tables_build::BuildCatalogue<eDuelPlayer>(tables_build::kPlayerLabels);
    return data;
}
const std::vector<cDuelCatalogueData>& cDuelEnemyDB::s_Data() {
    static const std::vector<cDuelCatalogueData> data =
        tables_build::BuildCatalogue<eDuelEnemy>(tables_build::kEnemyLabels);
    return data;
}
const std::vector<cDuelCatalogueData>& cDuelBikeDB::s_Data() {
    static const std::vector<cDuelCatalogueData> data =
        tables_build::BuildCatalogue<eDuelBike>(tables_build::kBikeLabels);
    return data;
}
const std::vector<cDuelCatalogueData>& cDuelWeaponDB::s_Data() {
    static const std::vector<cDuelCatalogueData> data =
        tables_build::BuildCatalogue<eDuelWeapon>(tables_build::kWeaponLabels);
    return data;
}
TAVRO_DUEL_ROW(cDuelPlayerDB, eDuelPlayer, cDuelCatalogueData)
TAVRO_DUEL_ROW(cDuelEnemyDB, eDuelEnemy, cDuelCatalogueData)
TAVRO_DUEL_ROW(cDuelBikeDB, eDuelBike, cDuelCatalogueData)
TAVRO_DUEL_ROW(cDuelWeaponDB, eDuelWeapon, cDuelCatalogueData)

const std::vector<cDuelPlayerUnionData>& cDuelPlayerUnionDB::s_Data() {
    static const std::vector<cDuelPlayerUnionData> data =
        tables_build::BuildUnions<eDuelPlayerUnion, cDuelPlayerUnionData>(tables_build::kPlayerUnionRows);
    return data;
}
const std::vector<cDuelEnemyUnionData>& cDuelEnemyUnionDB::s_Data() {
    static const std::vector<cDuelEnemyUnionData> data = [] {
        std::vector<cDuelEnemyUnionData> rows =
            tables_build::BuildUnions<eDuelEnemyUnion, cDuelEnemyUnionData>(tables_build::kEnemyUnionRows);
        // BuildUnions leaves the attach node of both end rows empty; None gets a real node name
        // here, while Max stays empty.
        rows.front().SeAttachNode = "Hips";
        return rows;
    }();
    return data;
}
TAVRO_DUEL_ROW(cDuelPlayerUnionDB, eDuelPlayerUnion, cDuelPlayerUnionData)
TAVRO_DUEL_ROW(cDuelEnemyUnionDB, eDuelEnemyUnion, cDuelEnemyUnionData)

const std::vector<cDuelAttackData>& cDuelAttackDB::s_Data() {
    static const std::vector<cDuelAttackData> data = [] {
        std::vector<cDuelAttackData> rows(std::size(tables_build::kAttackRows));
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = {int32_t(i), int8_t(tables_build::kAttackRows[i].level),
                       tables_build::kAttackRows[i].damageNumber};
        return rows;
    }();
    return data;
}
TAVRO_DUEL_ROW(cDuelAttackDB, eDuelAttack, cDuelAttackData)

const std::vector<cDuelPrefabEffectManagerData>& cDuelPrefabEffectManagerDB::s_Data() {
    static const std::vector<cDuelPrefabEffectManagerData> data = [] {
        // Two more rows than enemies, for None and Max. Those two get a number but keep player and
        // enemy at 0.
        std::vector<cDuelPrefabEffectManagerData> rows(std::size(tables_build::kEffectManagerEnemies) + 2);
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i].Number = int32_t(i);
        for (size_t i = 0; i < std::size(tables_build::kEffectManagerEnemies); ++i) {
            rows[i + 1].Player = int32_t(eDuelPlayerUnion::up001001001001001001);
            rows[i + 1].Enemy = tables_build::kEffectManagerEnemies[i];
        }
        return rows;
    }();
    return data;
}
TAVRO_DUEL_ROW(cDuelPrefabEffectManagerDB, eDuelPrefabEffectManager, cDuelPrefabEffectManagerData)

const std::vector<cTexInfoData>& cTexInfoDB::s_Data() {
    static const std::vector<cTexInfoData> data = [] {
        std::vector<cTexInfoData> rows;
        // No end rows are added here, so None and Max have to be in the source array.
        for (const tables_build::TexInfoSource& s : tables_build::kTexInfoRows)
            rows.push_back({s.path, s.module, s.width, s.height});
        return rows;
    }();
    return data;
}
TAVRO_DUEL_ROW(cTexInfoDB, eTexInfo, cTexInfoData)

const std::vector<cTexScrapData>& cTexScrapDB::s_Data() {
    // Texture coordinates are the single-precision quotients of the pixel rectangle by the atlas's size; the
    // all-zero Max row has no atlas to divide by.
    static const std::vector<cTexScrapData> data = [] {
        std::vector<cTexScrapData> rows;
        for (const tables_build::TexScrapSource& s : tables_build::kTexScrapRows) {
            // This may build the texture table in the middle of the scrap build. That works
            // because the texture table does not use scraps in return.
            const cTexInfoData& atlas = cTexInfoDB::row(s.atlas);
            if (atlas.Width == 0 || atlas.Height == 0) {
                // An empty row is still added, since leaving it out would shift the index of any
                // later row.
                rows.push_back({});
                continue;
            }
            const auto w = float(atlas.Width), h = float(atlas.Height);
            // Both operands are floats, as integer division would cut most results to 0. For
            // example, x = 64 in an atlas 256 wide gives 0.25.
            rows.push_back({float(s.x) / w, float(s.y) / h, float(s.w) / w, float(s.h) / h, int32_t(s.atlas)});
        }
        return rows;
    }();
    return data;
}
TAVRO_DUEL_ROW(cTexScrapDB, eTexScrap, cTexScrapData)

#undef TAVRO_DUEL_ROW

} // namespace Tovrin1::Duel
