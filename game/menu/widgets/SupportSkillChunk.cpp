#include "game/menu/widgets/SupportSkillChunk.h"

#include "game/data/model/StoreRows.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(SupportSkillChunk, "", "Tovrin1.dll") {
    klass.Fields<&SupportSkillChunk::icon, &SupportSkillChunk::level>();
}

void MenuHelper::setSupportSkill(const Obj<SupportSkillChunk>& chunk, const Tovrin1::Model::SupporterSkill& skill) {
    if (chunk == nullptr)
        return;
    if (chunk->level != nullptr)
        chunk->level->set_text(System::String::Format(
            Localization::Get(System::String(u"Label_Menu_Mission_Supporter_SkillLevel")), skill.Level));
    if (chunk->icon != nullptr)
        if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr)
            helper->loadIcon(chunk->icon->gameObject(), skill);
}

void MenuHelper::releaseSupportSkill(const Obj<SupportSkillChunk>& chunk) {
    if (chunk == nullptr)
        return;
    if (chunk->level != nullptr)
        chunk->level->set_text(System::String::Empty());
    if (chunk->icon != nullptr)
        chunk->icon->set_atlas(Obj<UIAtlas>());
}
