#pragma once

// One skill slot of a supporter row: the skill's icon and its level text. MenuHelper::setSupportSkill fills a slot
// from a skill row, MenuHelper::releaseSupportSkill empties it (no text, no icon atlas). Main thread only.

#include "game/data/util/GameObjectUtils.h"

class UILabel;
class UISprite;

class SupportSkillChunk : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(SupportSkillChunk, MyScriptBehaviour)
public:
    Obj<UISprite> icon;
    Obj<UILabel> level;
};
