// The importer's index of things by name, against a map doing the same
// work: later ones win, erased names go and come back, and the index
// stays right while the store it points into grows.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "import/header/HeaderMacros.h"

namespace {

tessarin::Macro named(const std::string& name)
{
    static tessarin::TextArena text;
    tessarin::Macro macro;
    macro.keep(text, name, {}, {}, {});
    return macro;
}

} // namespace

TEST(NameIndex, AgreesWithAMapThroughGrowthAndErasing)
{
    std::vector<tessarin::Macro> macros; // grown one at a time: moved many times over
    tessarin::MacroTable index(&macros);
    std::map<std::string, std::size_t> model;
    for (std::size_t i = 0; i < 5000; ++i) {
        const std::string name = "N" + std::to_string(i % 3000); // 2000 names defined twice
        macros.push_back(named(name));
        index.set(i);
        model[name] = i;
        if (i % 7 == 3) { // erasing as it goes leaves marks that searches must pass
            const std::string gone = "N" + std::to_string(i % 1000);
            index.erase(gone);
            model.erase(gone);
        }
    }
    for (std::size_t i = 0; i < 500; ++i) { // and names erased come back
        index.set(i);
        model["N" + std::to_string(i)] = i;
    }
    EXPECT_EQ(index.size(), model.size());
    for (int i = 0; i < 3100; ++i) {
        const std::string name = "N" + std::to_string(i);
        const auto found = model.find(name);
        EXPECT_EQ(index.find(name), found == model.end() ? nullptr : &macros[found->second]) << name;
    }
    EXPECT_EQ(index.find(""), nullptr);
    index.erase("never there");
    EXPECT_EQ(index.size(), model.size());

    // Cleared, then made again from the store (as the importer does): the
    // later of two alike still wins.
    index.clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.find("N1"), nullptr);
    index.reserve(macros.size());
    for (std::size_t i = 0; i < macros.size(); ++i)
        index.set(i);
    EXPECT_EQ(index.find("N1"), &macros[3001]);
    EXPECT_EQ(index.find("N2999"), &macros[2999]);
    EXPECT_EQ(index.size(), 3000u);
}
