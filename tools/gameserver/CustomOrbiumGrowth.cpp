// The test game server's orbium growth on the player's orbium rows (SetCustomOrbium's and those received as gifts):
// the strengthening's preview ("/pre_composition", category Orbium, execute type Strengthen, "orbium_id_list" in the
// addition) and the strengthening ("/strengthen_orbium": each fed orbium gives its strengthen experience, each
// "next_experience" of it a level up to the cap, and costs the base's strengthen cost; the fed rows go back
// "deleted"), the evolution's preview (execute type Evolve) and the evolution ("/evolve_orbium" with an orbium evolution ticket or a same-kind orbium at its cap: the evolved
// row at level 1 under a higher cap). Result codes as the client's screens know them: 60 orbium not exist, 232 no
// orbium fed, 78 more than five fed, the base among them or one fed twice, 40 Kor short, 204 not a target of
// evolution (below its cap or not evolvable), 247 no evolution ticket, 206 the material not of its kind at its cap
// or protected. "/get_tutorial_orbium" lists the player's unequipped orbium for the strengthening tutorial, whose stage
// the first strengthening ends. `--custom-great-success` makes each a great success. Called from
// TestGameServer::customCall under its lock.

#include "tools/gameserver/TestGameServer.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int64_t kGrowthCategoryOrbium = 3, kGrowthExecuteStrengthen = 2, kGrowthExecuteEvolve = 5;
constexpr int64_t kOrbiumEvolutionTicket = 11; // the client's material type
constexpr size_t kMaxFed = 5;
// The evolved form: its name key (a row of the localisation table), level cap and the attack it adds.
constexpr int64_t kEvolvedName = 306, kEvolvedCap = 8, kEvolvedAttack = 60;

int64_t GrowthNum(const ReplyMap& row, const char* key) {
    return RequestInt(row, key).value_or(0);
}

bool GrowthFlag(const ReplyMap& row, const char* key) {
    const ReplyValue* v = row.Find(key);
    return v != nullptr && v->AsBool() && *v->AsBool();
}

std::vector<int64_t> GrowthIds(const ReplyValue* list) {
    std::vector<int64_t> ids;
    if (list != nullptr && list->AsList() != nullptr)
        for (const ReplyValue& v : *list->AsList())
            ids.push_back(v.AsInt() ? *v.AsInt() : v.AsText() ? std::atoll(v.AsText()->c_str()) : 0);
    return ids;
}

// The element an orbium row attacks with (the largest "attack_element_N", 0 for none), as the client reads it.
int64_t GrowthElementOf(const ReplyMap& row) {
    int64_t best = 0, element = 0;
    for (int e = 1; e <= 10; ++e) {
        const int64_t v = GrowthNum(row, ("attack_element_" + std::to_string(e)).c_str());
        if (v > best) {
            best = v;
            element = e;
        }
    }
    return element;
}

// The base row after feeding it `fed`: each fed orbium's experience added; every "next_experience" of it reached
// is a level (up to the cap), so the experience left is the way into the level it stands at, as the screens show it
// ("experience" of "next_experience"); at the cap the bar stands full and the rest is lost.
ReplyMap GrowthFed(const ReplyMap& base, const std::vector<const ReplyMap*>& fed) {
    ReplyMap after = base;
    int64_t exp = GrowthNum(base, "experience");
    for (const ReplyMap* m : fed)
        exp += GrowthElementOf(*m) == GrowthElementOf(base) ? GrowthNum(*m, "strengthen_add_exp_same_element")
                                                            : GrowthNum(*m, "strengthen_add_exp");
    const int64_t cap = GrowthNum(base, "max_level"), next = GrowthNum(base, "next_experience");
    int64_t level = GrowthNum(base, "level");
    // A row without a step (next 0) rises no level: its experience only adds up.
    while (next > 0 && level < cap && exp >= next) {
        exp -= next;
        ++level;
    }
    if (next > 0 && level >= cap)
        exp = next;
    after.Set("experience", exp);
    after.Set("level", level);
    return after;
}

ReplyMap GrowthEvolved(const ReplyMap& base) {
    ReplyMap after = base;
    after.Set("orbium_id", GrowthNum(base, "orbium_id") + 100);
    after.Set("name", kEvolvedName);
    after.Set("level", int64_t(1));
    after.Set("max_level", kEvolvedCap);
    after.Set("experience", int64_t(0));
    after.Set("next_experience", int64_t(10));
    after.Set("rarity", std::min<int64_t>(GrowthNum(base, "rarity") + 1, 6));
    after.Set("attack_power", GrowthNum(base, "attack_power") + kEvolvedAttack);
    after.Set("is_evolve", false);
    return after;
}

// The preview's members the client requires of an orbium value, for `now` and, evolved, `next`.
ReplyMap GrowthPreviewValue(const ReplyMap& now, const ReplyMap& next) {
    ReplyMap v;
    v.Set("name", GrowthNum(now, "name"))
        .Set("level", GrowthNum(now, "level"))
        .Set("limit_level", GrowthNum(now, "max_level"));
    v.Set("experience", GrowthNum(now, "experience")).Set("next_experience", GrowthNum(now, "next_experience"));
    v.Set("orbium_type", GrowthNum(now, "orbium_id")).Set("effect_type", GrowthNum(now, "effect_type"));
    v.Set("effect_description", GrowthNum(now, "effect_description"))
        .Set("recovery_time", GrowthNum(now, "recovery_time"));
    v.Set("attack_power", GrowthNum(now, "attack_power"));
    v.Set("evolve_name", GrowthNum(next, "name")).Set("evolve_level", GrowthNum(next, "level"));
    v.Set("evolve_limit_level", GrowthNum(next, "max_level")).Set("evolve_experience", GrowthNum(next, "experience"));
    v.Set("evolve_next_experience", GrowthNum(next, "next_experience")).Set("evolve_rarity", GrowthNum(next, "rarity"));
    v.Set("evolve_effect_type", GrowthNum(next, "effect_type"));
    v.Set("evolve_effect_description", std::to_string(GrowthNum(next, "effect_description")));
    v.Set("evolve_recovery_time", GrowthNum(next, "recovery_time"));
    v.Set("evolve_attack_power", GrowthNum(next, "attack_power"));
    for (int e = 1; e <= 10; ++e) {
        const std::string key = "attack_element_" + std::to_string(e);
        v.Set(key, GrowthNum(now, key.c_str()));
        v.Set("evolve_" + key, GrowthNum(next, key.c_str()));
    }
    const ReplyValue* asset = next.Find("asset_bundle_name");
    v.Set("evolve_asset_bundle_name", asset != nullptr && asset->AsText() ? *asset->AsText() : std::string());
    return v;
}

} // namespace

bool TestGameServer::customOrbiumGrowth(const std::string& path, const ReplyMap& data, ReplyMap& r, int& resultCode) {
    CustomServerState& c = customState;
    auto feverInfo = [&] {
        ReplyMap f;
        f.Set("friend_count", "0");
        f.Set("point", std::to_string(c.feverPoint));
        f.Set("start_date", serverTime);
        return ReplyValue(f);
    };
    auto done = [&](const char* member, ReplyList changed, const ReplyMap& result) {
        ReplyMap tables;
        tables.Set("user_orbium", ReplyValue(std::move(changed)));
        tables.Set("user_item", ReplyValue(itemRows()));
        r.Set("user", ReplyValue(userJson()));
        r.Set(member, ReplyValue(ReplyList{ReplyValue(result)}));
        r.Set("tables", ReplyValue(std::move(tables)));
        r.Set("fever_info", feverInfo());
        r.Set("quality", int64_t(c.greatSuccess ? 1 : 0));
    };
    auto gone = [](int64_t id) {
        ReplyMap g;
        g.Set("id", id);
        g.Set("deleted", true);
        return ReplyValue(std::move(g));
    };

    if (path == "/pre_composition" && GrowthNum(data, "custom_category") == kGrowthCategoryOrbium) {
        const int64_t type = GrowthNum(data, "custom_execute_type");
        if (type != kGrowthExecuteStrengthen && type != kGrowthExecuteEvolve)
            return false;
        const auto base = c.orbium.find(GrowthNum(data, "id"));
        if (base == c.orbium.end()) {
            resultCode = 60;
            return true;
        }
        if (type == kGrowthExecuteStrengthen) {
            std::vector<const ReplyMap*> fed;
            const ReplyValue* addition = data.Find("addition");
            if (addition != nullptr && addition->AsMap() != nullptr)
                for (int64_t id : GrowthIds(addition->AsMap()->Find("orbium_id_list")))
                    if (const auto m = c.orbium.find(id); m != c.orbium.end())
                        fed.push_back(&m->second);
            const ReplyMap after = GrowthFed(base->second, fed);
            r.Set("orbium_strengthen_value", ReplyValue(GrowthPreviewValue(after, after)));
            r.Set("success", std::string("25"));
            return true;
        }
        if (GrowthNum(base->second, "level") < GrowthNum(base->second, "max_level") ||
            !GrowthFlag(base->second, "is_evolve")) {
            resultCode = 204;
            return true;
        }
        r.Set("orbium_evolve_value", ReplyValue(GrowthPreviewValue(base->second, GrowthEvolved(base->second))));
        r.Set("success", std::string("15"));
        return true;
    }

    if (path == "/get_tutorial_orbium") {
        // The strengthening tutorial's list: the player's orbium that sit on no weapon, in their order, so the
        // strengthening it walks through feeds rows this server holds and asks nothing on the way.
        ReplyList list;
        for (int64_t id : c.orbiumOrder)
            if (!GrowthFlag(c.orbium.at(id), "is_equipped"))
                list.push_back(ReplyValue(c.orbium.at(id)));
        r.Set("orbium", ReplyValue(std::move(list)));
        return true;
    }
    if (path == "/strengthen_orbium") {
        const auto base = c.orbium.find(GrowthNum(data, "target_orbium_id"));
        if (base == c.orbium.end()) {
            resultCode = 60;
            return true;
        }
        const std::vector<int64_t> ids = GrowthIds(data.Find("orbium_ids"));
        if (ids.empty()) {
            resultCode = 232;
            return true;
        }
        const std::set<int64_t> distinct(ids.begin(), ids.end());
        if (ids.size() > kMaxFed || distinct.size() != ids.size() || distinct.count(base->first) != 0) {
            resultCode = 78;
            return true;
        }
        std::vector<const ReplyMap*> fed;
        for (int64_t id : ids) {
            const auto m = c.orbium.find(id);
            if (m == c.orbium.end()) {
                resultCode = 60;
                return true;
            }
            fed.push_back(&m->second);
        }
        int64_t cost = 0;
        if (__builtin_mul_overflow(GrowthNum(base->second, "strengthen_cost"), int64_t(ids.size()), &cost) ||
            kor < cost) {
            resultCode = 40;
            return true;
        }
        kor -= cost;
        base->second = GrowthFed(base->second, fed);
        ReplyList changed{ReplyValue(base->second)};
        for (int64_t id : ids) {
            c.orbium.erase(id);
            c.orbiumOrder.erase(std::remove(c.orbiumOrder.begin(), c.orbiumOrder.end(), id), c.orbiumOrder.end());
            changed.push_back(gone(id));
        }
        customTutorialStageDone(&CustomServerState::orbiumStrengthen); // the reply's record has the stage done
        done("strengthen_orbium", std::move(changed), base->second);
        return true;
    }

    if (path == "/evolve_orbium") {
        const auto base = c.orbium.find(GrowthNum(data, "orbium_id"));
        if (base == c.orbium.end()) {
            resultCode = 60;
            return true;
        }
        if (GrowthNum(base->second, "level") < GrowthNum(base->second, "max_level") ||
            !GrowthFlag(base->second, "is_evolve")) {
            resultCode = 204;
            return true;
        }
        ReplyList changed;
        const int64_t materialId = GrowthNum(data, "material_orbium_id");
        if (GrowthFlag(data, "is_use_ticket")) {
            int64_t* held = nullptr;
            for (auto& [id, count] : items) {
                const auto row = itemRowsById.find(id);
                if (row != itemRowsById.end() && GrowthNum(row->second, "material_type") == kOrbiumEvolutionTicket &&
                    count > 0)
                    held = &count;
            }
            if (GrowthNum(data, "ticket_type") != kOrbiumEvolutionTicket || held == nullptr) {
                resultCode = 247;
                return true;
            }
            *held -= 1;
        } else {
            const auto material = c.orbium.find(materialId);
            if (material == c.orbium.end()) {
                resultCode = 60;
                return true;
            }
            const ReplyMap& m = material->second;
            if (material == base || GrowthNum(m, "orbium_id") != GrowthNum(base->second, "orbium_id") ||
                GrowthNum(m, "level") < GrowthNum(m, "max_level") || GrowthFlag(m, "protected")) {
                resultCode = 206;
                return true;
            }
            const int64_t cost = GrowthNum(base->second, "evolve_cost");
            if (kor < cost) {
                resultCode = 40;
                return true;
            }
            kor -= cost;
            c.orbium.erase(materialId);
            c.orbiumOrder.erase(std::remove(c.orbiumOrder.begin(), c.orbiumOrder.end(), materialId),
                                c.orbiumOrder.end());
            changed.push_back(gone(materialId));
        }
        base->second = GrowthEvolved(base->second);
        changed.insert(changed.begin(), ReplyValue(base->second));
        done("evolve_orbium", std::move(changed), base->second);
        return true;
    }
    return false;
}
