#include "game/model/eDuelBoss.h"

#include <array>
#include <utility>

namespace Tovrin1::Model {

namespace {
constexpr std::array<std::pair<eDuelBoss, std::string_view>, 5> kDuelBossNames{{
    {eDuelBoss::None, "None"},
    {eDuelBoss::e001001, "e001001"},
    {eDuelBoss::e001002, "e001002"},
    {eDuelBoss::e002001, "e002001"},
    {eDuelBoss::e003001, "e003001"},
}};
} // namespace

std::string_view ToString(eDuelBoss value) {
    for (const auto& [v, name] : kDuelBossNames)
        if (v == value)
            return name;
    return {};
}

} // namespace Tovrin1::Model

namespace Tovrin1::GM {

Model::eDuelBoss cGM::enumParse(const std::string& str, Model::eDuelBoss def) {
    for (int32_t i = 0; i <= int32_t(Model::eDuelBoss::e003001); ++i) {
        const auto value = Model::eDuelBoss(i);
        if (Model::ToString(value) == str)
            return value;
    }
    return def;
}

} // namespace Tovrin1::GM
