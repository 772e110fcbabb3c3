#include "server/query_commands.h"

#include <regex>
#include <string>
#include <unordered_set>

namespace capstan {

bool IsQueryCommand(std::string_view command) {
    // Built on first use; function statics are initialised once even under concurrent calls.
    static const std::unordered_set<std::string_view> kQuerySet(kQueryCommands.begin(),
                                                                kQueryCommands.end());
    static const std::regex kPattern(std::string(kQueryCommandPattern), std::regex::ECMAScript);
    if (kQuerySet.contains(command)) {
        return true;
    }
    return std::regex_match(command.begin(), command.end(), kPattern);
}

}  // namespace capstan
