#include "game/boss/cBossShots.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/data/util/Logger.h"

#include <map>
#include <set>

namespace {

std::map<std::string, cBossShots::Maker>& Makers() {
    static std::map<std::string, cBossShots::Maker> makers;
    return makers;
}

const cBossShots::Maker* Find(const std::string& className) {
    const auto it = Makers().find(className);
    if (it != Makers().end())
        return &it->second;
    static std::set<std::string> reported;
    if (reported.insert(className).second)
        Logger::warning("cBossShots: no projectile class " + className + " is registered; the boss fires none");
    return nullptr;
}

} // namespace

void cBossShots::Register(const std::string& className, Maker maker) {
    Makers()[className] = std::move(maker);
}
void cBossShots::Clear() {
    Makers().clear();
}

void cBossShots::Preload(const std::string& className) {
    if (const Maker* m = Find(className); m != nullptr && m->preload)
        m->preload();
}

void cBossShots::Unload(const std::string& className) {
    if (const auto it = Makers().find(className); it != Makers().end() && it->second.unload)
        it->second.unload();
}

cBossShots::Enemy cBossShots::Enter(const std::string& className, const Obj<TavroEngine::GameObject>& stage,
                                    const Obj<TavroEngine::Transform>& parent, const cBossShotArgs& args,
                                    Obj<TavroEngine::GameObject>& object) {
    object = nullptr;
    const Maker* m = Find(className);
    if (m == nullptr || !m->enter)
        return nullptr;
    return m->enter(stage, parent, args, object);
}

void cBossShots::SetWait(const std::string& className, const Enemy& shot, bool wait) {
    if (const auto it = Makers().find(className); it != Makers().end() && it->second.setWait && shot != nullptr)
        it->second.setWait(shot, wait);
}
