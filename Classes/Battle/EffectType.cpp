#include "Classes/Battle/EffectType.h"

#include <map>
#include <string>

namespace kiv::battle {

EffectType getEffectFromCstr(const char* name) {
    static const std::map<std::string, EffectType> kNames = {
        {"plant", plant}, {"water", water},       {"fire", fire},
        {"light", light}, {"dark", dark},         {"paralyze", paralyze},
        {"none", none},   {"poison_damage", poison_damage},
    };
    if (name == nullptr) return none;
    const auto found = kNames.find(name);
    return found != kNames.end() ? found->second : none;
}

}  // namespace kiv::battle
