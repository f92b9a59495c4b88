#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/layout/LayoutTimeline.h"

namespace engine {

class Dictionary;
class LoaderLibrary;

// Checks a parsed layout document before anything is built from it: the format, every node's
// fields and class, document-unique ids, and the timelines with their tracks' node ids.
class LayoutSchema {
public:
    static constexpr int kFormatVersion = 1;
    // Deeper trees are refused, so that reading never exhausts the stack.
    static constexpr int kMaxDepth = 128;

    struct Result {
        std::vector<LayoutTimeline> timelines;
        // The names of the layouts this one includes, in file order.
        std::vector<std::string> includes;
        // The classes its nodes name, each once.
        std::vector<std::string> classes;
    };

    // False, with the reason in `error`, when the document does not follow the schema.
    static bool check(const Dictionary& document, const LoaderLibrary& library, Result& result, std::string& error);

private:
    struct Walk {
        const LoaderLibrary& library;
        Result& result;
        std::string& error;
        std::unordered_set<std::string> ids;
    };

    static bool checkNode(const Dictionary& node, int depth, Walk& walk);
    static bool checkIdentity(const Dictionary& node, Walk& walk);
    static bool checkBindings(const Dictionary& node, Walk& walk);
    static bool checkProperties(const Dictionary& node, int depth, Walk& walk);
    static bool checkChildren(const Dictionary& node, int depth, Walk& walk);
    static bool checkTimelines(const Dictionary& document, Walk& walk);
};

}  // namespace engine
