#pragma once

// Row of table "clear_condition": one clear condition of one mission (key: id, type, target id, mission id).

#include "game/data/model/GameEnum.h"
#include "game/data/model/ModelBase.h"

namespace Tovrin1::Model {

class ClearCondition : public ModelBase, public IAssetBundleIcon {
public:
    static ClearCondition createClearCondition(const ReplyMap& param);
    std::string TableName() const override { return "clear_condition"; }
    std::vector<TavroLibs::Column> serialize() const override;
    void deserialize(const RowMap& row) override;
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }

    NString Id, MissionId;
    GameEnum::MissionConditionType ConditionType = GameEnum::MissionConditionType::Enemy;
    NString TargetId, TargetName;
    int64_t NeedValue = 0;

protected:
    void setSchema(const std::vector<TavroLibs::Schema>* list) const override;

private:
    NString assetName;
};

} // namespace Tovrin1::Model
