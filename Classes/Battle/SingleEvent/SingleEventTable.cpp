/*
 * Maps the name of a single message to the static function that handles it. A new message needs
 * its header included here and an entry in the table, under exactly the name it is sent with,
 * since the lookup is case-sensitive.
 */
#include "Classes/Battle/SingleEvent/SingleEventTable.h"

#include <map>

#include "Classes/Battle/SingleEvent/Choose.h"
#include "Classes/Battle/SingleEvent/Decide.h"
#include "Classes/Battle/SingleEvent/Entering.h"
#include "Classes/Battle/SingleEvent/EntryFailed.h"
#include "Classes/Battle/SingleEvent/Reconnect.h"
#include "Classes/Battle/SingleEvent/Resurrecting.h"
#include "Classes/Battle/SingleEvent/Targetting.h"
#include "Classes/Battle/SingleEvent/Vorl.h"
#include "Classes/Battle/SingleEvent/Yell.h"
#include "Classes/Battle/SingleEvent/YouDied.h"

namespace kiv::battle::event {

Handler handlerOf(const std::string& name) {
    static const std::map<std::string, Handler> kHandlers = {
        {"choose", &Choose::run},         {"decide", &Decide::run},           {"vorl", &Vorl::run},
        {"targetting", &Targetting::run}, {"resurrecting", &Resurrecting::run}, {"yell", &Yell::run},
        {"entry_failed", &EntryFailed::run}, {"reconnect", &Reconnect::run}, {"entering", &Entering::run},
        {"youdied", &YouDied::run},
    };
    const auto found = kHandlers.find(name);
    // The caller has to test for null before calling the result, as an unknown name is an ordinary
    // outcome here.
    return found != kHandlers.end() ? found->second : nullptr;
}

}  // namespace kiv::battle::event
