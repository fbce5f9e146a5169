/*
 * Checks that the scene registry finds scenes by exact name, keeps the order and the first holder
 * of a name, and passes a seed on. The fixture registers one scene without a seed function and one
 * that records what it receives in seeds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stages/SceneRegistry.h"

namespace tov {
namespace {

class SceneRegistryTest : public ::testing::Test {
protected:
    SceneRegistryTest() {
        registry.add({.name = "consent", .title = "first"});
        registry.add({.name = "hairsalon", .seed = [this](unsigned s) { seeds.push_back(s); }});
    }

    SceneRegistry registry;
    std::vector<unsigned> seeds;
};

TEST_F(SceneRegistryTest, FindsEachNameAndListsThemInTheOrderRegistered) {
    ASSERT_NE(registry.find("consent"), nullptr);
    EXPECT_EQ(registry.find("consent")->title, "first");
    EXPECT_NE(registry.find("hairsalon"), nullptr);
    EXPECT_EQ(registry.find("HairSalon"), nullptr) << "names are exact";
    EXPECT_EQ(registry.names(), (std::vector<std::string>{"consent", "hairsalon"}));
    EXPECT_EQ(registry.unknown("kitchen"), "no scene \"kitchen\" to open (scenes: consent, hairsalon)");
}

TEST_F(SceneRegistryTest, ANameTakenOrEmptyIsNotAddedAndTheFirstStays) {
    EXPECT_FALSE(registry.add({.name = "consent", .title = "second"}));
    EXPECT_FALSE(registry.add({.name = ""}));
    EXPECT_EQ(registry.find("consent")->title, "first");
    EXPECT_EQ(registry.names().size(), 2u);
}

TEST_F(SceneRegistryTest, TheSeedGoesToEverySceneThatTakesOne) {
    // Records s + 1 so the two receivers can be told apart: seed(7) gives 7 from hairsalon, then 8
    // from kitchen, and consent, which has no seed function, is passed over.
    registry.add({.name = "kitchen", .seed = [this](unsigned s) { seeds.push_back(s + 1); }});
    registry.seed(7);
    EXPECT_EQ(seeds, (std::vector<unsigned>{7, 8}));
}

}  // namespace
}  // namespace tov
