// The importer's index of things by name, against a map doing the same
// work: later ones win, erased names go and come back, and the index
// follows things moved together.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "import/header/HeaderMacros.h"

namespace {

std::vector<tessarin::Macro> named(const std::vector<std::string>& names)
{
    static tessarin::TextArena text;
    std::vector<tessarin::Macro> macros(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        macros[i].keep(text, names[i], {}, {}, {});
    return macros;
}

} // namespace

TEST(NameIndex, AgreesWithAMapThroughGrowthAndErasing)
{
    std::vector<std::string> names;
    for (int i = 0; i < 5000; ++i)
        names.push_back("N" + std::to_string(i % 3000)); // 2000 names defined twice
    const auto macros = named(names);
    tessarin::MacroTable index;
    std::map<std::string, const tessarin::Macro*> model;
    for (std::size_t i = 0; i < macros.size(); ++i) {
        index.set(macros[i]);
        model[names[i]] = &macros[i];
        if (i % 7 == 3) { // erasing as it goes leaves marks that searches must pass
            const std::string gone = "N" + std::to_string(i % 1000);
            index.erase(gone);
            model.erase(gone);
        }
    }
    for (int i = 0; i < 500; ++i) { // and names erased come back
        index.set(macros[static_cast<std::size_t>(i)]);
        model[names[static_cast<std::size_t>(i)]] = &macros[static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(index.size(), model.size());
    for (int i = 0; i < 3100; ++i) {
        const std::string name = "N" + std::to_string(i);
        const auto found = model.find(name);
        EXPECT_EQ(index.find(name), found == model.end() ? nullptr : found->second) << name;
    }
    EXPECT_EQ(index.find(""), nullptr);
    index.erase("never there");
    EXPECT_EQ(index.size(), model.size());
}

TEST(NameIndex, FollowsThingsMovedTogether)
{
    const std::vector<std::string> names{"A", "B", "A", "C"};
    auto from = named(names);
    tessarin::MacroTable index;
    for (const auto& m : from)
        index.set(m);
    index.erase("C");
    const std::vector<tessarin::Macro> to = from; // the same names, elsewhere
    index.rebase(from.data(), to.data());
    from.clear();
    EXPECT_EQ(index.find("A"), &to[2]);
    EXPECT_EQ(index.find("B"), &to[1]);
    EXPECT_EQ(index.find("C"), nullptr);
}
