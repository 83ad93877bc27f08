/*
 * Turns one subcommand's argument list into option values, switches and operands in a single
 * left-to-right pass. Each option is looked up in the caller's rules and stored under its long
 * name whichever spelling was used. Bad usage does not stop the pass: it leaves a message for the
 * caller to check before using the rest.
 */
#include "Options.h"

#include <algorithm>

namespace tspr {

namespace {

// The pointer returned by both lookups points into RULES, so it lasts only as long as that vector
// stays unchanged.
const OptionRule* findLong(const std::vector<OptionRule>& rules, const std::string& name)
{
    const auto it = std::find_if(rules.begin(), rules.end(), [&](const OptionRule& s) { return s.longName == name; });
    return it == rules.end() ? nullptr : &*it;
}

const OptionRule* findShort(const std::vector<OptionRule>& rules, char name)
{
    const auto it = std::find_if(rules.begin(), rules.end(), [&](const OptionRule& s) { return s.shortName == name; });
    return it == rules.end() ? nullptr : &*it;
}

} // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args, const std::vector<OptionRule>& rules)
{
    ParsedOptions parsed;
    // Only the first problem is kept; parsing goes on, so a later --help is still noticed.
    auto fail = [&](const std::string& why) {
        if (parsed.error.empty())
            parsed.error = why;
    };
    // Keyed by long name, so "-n 1 --name=2" counts as given twice. VALUE may be null only for a
    // switch.
    auto record = [&](const OptionRule& rule, const std::string& shown, const std::string* value) {
        if (parsed.values.count(rule.longName) || parsed.switches.count(rule.longName))
            return fail("option " + shown + " given twice");
        if (rule.takesValue)
            parsed.values[rule.longName] = *value;
        else
            parsed.switches.insert(rule.longName);
    };

    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument and a lone "-" are operands; "-5" is not, and needs "--" before it.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            parsed.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            parsed.help = true;
            continue;
        }

        const bool isLong = arg.compare(0, 2, "--") == 0;
        const auto equals = arg.find('=');
        // Cut at the first '=': "--name=a=b" gives name "name" and value "a=b".
        const std::string name = isLong ? arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2)
                                        : std::string(1, arg[1]);
        const OptionRule* rule = isLong ? findLong(rules, name) : findShort(rules, arg[1]);
        if (!rule) {
            fail("unknown option " + (isLong ? "--" + name : "-" + name));
            continue;
        }
        const std::string shown = isLong ? "--" + name : "-" + name;
        std::string value;
        bool inlineValue = false;
        if (isLong && equals != std::string::npos) {
            value = arg.substr(equals + 1);
            inlineValue = true;
        } else if (!isLong && arg.size() > 2) {
            // All that follows the letter is the value, so "-n=5" yields "=5".
            value = arg.substr(2);
            inlineValue = true;
        }
        if (!rule->takesValue) {
            if (inlineValue)
                fail("option " + shown + " takes no value");
            else
                record(*rule, shown, nullptr);
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                fail("option " + shown + " needs a value");
                continue;
            }
            // The next argument is taken whatever it looks like, even "--" or "--help", and the
            // increment keeps the loop from parsing it again.
            value = args[++i];
        }
        if (value.empty())
            fail("option " + shown + " needs a value");
        else
            record(*rule, shown, &value);
    }
    return parsed;
}

} // namespace tspr
