#pragma once

#include "game/data/db/DbValue.h"
#include "game/data/db/SqlBuilder.h"

#include <string>
#include <vector>

namespace TavroLibs {

// One row class of the local database: its table, its columns, and the conversion of a row to columns and back.
class IModel {
public:
    virtual ~IModel() = default;
    virtual std::string TableName() const = 0;
    virtual const std::vector<Schema>& Schemas() const = 0;
    virtual std::vector<Column> serialize() const = 0;
    virtual void deserialize(const RowMap& row) = 0;
};

} // namespace TavroLibs
