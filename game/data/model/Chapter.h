#pragma once

// Row of table "chapter": one chapter of one mission category (key: category and chapter id).

#include "game/data/model/ModelBase.h"

namespace Tovrin1::Model {

class Chapter : public ModelBase {
public:
    static Chapter createChapter(const ReplyMap& param);
    std::string TableName() const override { return "chapter"; }
    std::vector<TavroLibs::Column> serialize() const override;
    void deserialize(const RowMap& row) override;

    NString MissionCategory, ChapterId, Name;
    System::DateTime LimitTime;
    bool IsNew = false;
    bool IsClear = false;

protected:
    void setSchema(const std::vector<TavroLibs::Schema>* list) const override;
};

} // namespace Tovrin1::Model
