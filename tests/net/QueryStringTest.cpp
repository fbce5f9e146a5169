/*
 * Checks how single texts are percent-encoded and how name and value pairs are joined into one
 * query string.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/net/QueryString.h"

namespace tov {
namespace {

using namespace std::string_literals;

TEST(QueryStringTest, EncodesAllButUnreservedCharacters) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    // The last row needs the s suffix: a plain literal would end at its \x00 byte, and the row
    // would test an empty text.
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},
        {"k=v&x", "k%3Dv%26x"},
        {"/?#[]@!$'()*,;:%", "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A%25"},
        {"\xc3\xa9\xe4\xb8\xad", "%C3%A9%E4%B8%AD"},
        {"\x00\x7f\xff"s, "%00%7F%FF"},
    };
    for (const auto& c : cases) EXPECT_EQ(QueryString::encode(c.text), c.encoded) << c.text;
}

TEST(QueryStringTest, JoinsEncodedPairs) {
    QueryString q;
    EXPECT_TRUE(q.empty());
    // Names are encoded like values, and an empty value keeps its equals sign.
    q.add("key", "00ff").add("udid", "null").add("installed games", "a,b").add("empty", "");
    EXPECT_EQ(q.str(), "key=00ff&udid=null&installed%20games=a%2Cb&empty=");
}

}  // namespace
}  // namespace tov
