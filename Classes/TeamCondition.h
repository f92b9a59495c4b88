#pragma once

#include <string>

namespace engine {
class Array;
}  // namespace engine

// The fixed choices of the guild search, recruiting conditions, accept policy and scout screens:
// for each condition a value list (what requests send and guilds hold) and a text list of the
// same order (what pickers show). Every call builds a new autoreleased array.
class TeamCondition {
public:
    static engine::Array* getAcceptPolicyParamArray();
    static engine::Array* getAcceptPolicyTexts();
    static engine::Array* getOrderByParamArray();
    static engine::Array* getOrderByTexts();
    static engine::Array* getMinLevelParamArray();
    static engine::Array* getMinLevelTexts();
    static engine::Array* getAtmosphere1ParamArray();
    static engine::Array* getAtmosphere1Texts();
    static engine::Array* getAtmosphere2ParamArray();
    static engine::Array* getAtmosphere2Texts();
    static engine::Array* getPlayTimeParamArray();
    static engine::Array* getPlayTimeTexts();
    static engine::Array* getTeamSizeParamArray();
    static engine::Array* getTeamSizeTexts();
    static engine::Array* getScoutOrderByParamArray();
    static engine::Array* getScoutOrderByTexts();

    // The position of the value in a value list; 0 when it is not there, when the list is null
    // or empty, or when an empty slot comes before it, so an unknown value picks the first entry.
    static int indexOfValue(const engine::Array* values, int value);
    // The text at the value's position (as indexOfValue finds it); empty past the texts.
    static std::string textOfValue(const engine::Array* values, const engine::Array* texts, int value);
};
