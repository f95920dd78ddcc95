#include "game/boss/cBossSettings.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "platform/runtime/ScriptClassBuilder.h"
