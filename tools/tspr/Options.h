#pragma once
// The small option syntax every subcommand shares: --name VALUE,
// --name=VALUE, -n VALUE, -nVALUE, switches, "--" ending the options.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tspr {

struct OptionRule {
    std::string longName; // without "--"
    char shortName;       // '\0' when there is none
    bool takesValue;
};

struct ParsedOptions {
    std::map<std::string, std::string> values; // by long name
    std::set<std::string> switches;             // by long name
    std::vector<std::string> operands;
    bool help = false;  // -h or --help anywhere before "--"
    std::string error;  // bad usage, when not empty
};

ParsedOptions parseOptions(const std::vector<std::string>& args, const std::vector<OptionRule>& rules);

} // namespace tspr
