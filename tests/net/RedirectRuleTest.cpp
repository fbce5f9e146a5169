#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/net/RedirectRule.h"

namespace tov {
namespace {

struct Hop {
    std::string from;
    std::string to;
    std::string refusal;  // "" when the hop may be followed
};
// googletest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Hop. Without it a failing row would be shown as raw bytes.
void PrintTo(const Hop& hop, std::ostream* out) {
    *out << hop.from << " -> " << hop.to;
}

class RedirectRuleTest : public ::testing::TestWithParam<Hop> {};

TEST_P(RedirectRuleTest, HoldsEveryHopToTheRuleOfTheFirstAddress) {
    EXPECT_EQ(RedirectRule::refusal(GetParam().from, GetParam().to), GetParam().refusal);
}

// These are compared whole with the returned reason, so a change of wording in RedirectRule must
// be repeated here.
const std::string kDowngrade = "from https to plain http";
const std::string kElsewhere = "plain http to a host other than this machine";
const std::string kScheme = "not an http or https address";

INSTANTIATE_TEST_SUITE_P(Hops, RedirectRuleTest,
                         ::testing::Values(
                             // https stays https, wherever it goes.
                             Hop{"https://a.example.invalid/x", "https://b.example.invalid/y", ""},
                             Hop{"https://a.example.invalid/x", "HTTPS://b.example.invalid/y", ""},
                             Hop{"https://a.example.invalid/x", "http://a.example.invalid/x", kDowngrade},
                             Hop{"https://a.example.invalid/x", "http://127.0.0.1:8080/", kDowngrade},
                             Hop{"https://a.example.invalid/x", "http://localhost/", kDowngrade},
                             // Plain http only on this machine; going up to https is fine.
                             Hop{"http://127.0.0.1:9/a", "http://127.0.0.1:10/b", ""},
                             Hop{"http://127.0.0.1:9/a", "http://127.45.0.3/b", ""},
                             Hop{"http://127.0.0.1:9/a", "http://localhost:9/b", ""},
                             Hop{"http://127.0.0.1:9/a", "http://LocalHost:9/b", ""},
                             Hop{"http://127.0.0.1:9/a", "http://[::1]:9/b", ""},
                             Hop{"http://127.0.0.1:9/a", "https://b.example.invalid/", ""},
                             Hop{"http://127.0.0.1:9/a", "http://b.example.invalid/", kElsewhere},
                             Hop{"http://127.0.0.1:9/a", "http://127.0.0.1.example.invalid/", kElsewhere},
                             Hop{"http://127.0.0.1:9/a", "http://localhost.example.invalid/", kElsewhere},
                             Hop{"http://127.0.0.1:9/a", "http://128.0.0.1/", kElsewhere},
                             Hop{"http://127.0.0.1:9/a", "http://[::2]/", kElsewhere},
                             Hop{"http://127.0.0.1:9/a", "http://10.0.0.1/", kElsewhere},
                             Hop{"http://a.example.invalid/", "http://b.example.invalid/", kElsewhere},
                             // Other schemes and what is not an address at all.
                             Hop{"http://127.0.0.1:9/a", "file:///etc/passwd", kScheme},
                             Hop{"http://127.0.0.1:9/a", "ftp://127.0.0.1/", kScheme},
                             Hop{"https://a.example.invalid/", "javascript:alert(1)", kScheme},
                             Hop{"http://127.0.0.1:9/a", "/relative/only", kScheme}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace tov
