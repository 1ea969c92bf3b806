// Two-key dictionary: the indexer makes inner dictionaries, ContainsKey never does.
#include "data/util/multi_key_dictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MultiKeyDictionaryTest, IndexerAddsAndContainsKeyOnlyLooks) {
    MultiKeyDictionary<int, std::string, int> prices;
    EXPECT_FALSE(prices.ContainsKey(1, "burger"));
    EXPECT_TRUE(prices.empty());

    // Indexing alone creates the inner dictionary for 1, so the size becomes 1 with no price
    // stored, and "burger" is still missing under it.
    EXPECT_TRUE(prices[1].empty());
    EXPECT_EQ(prices.size(), 1u);
    EXPECT_TRUE(prices.ContainsKey(1));
    EXPECT_FALSE(prices.ContainsKey(1, "burger"));

    prices[2]["burger"] = 30;
    prices[2]["coke"] = 10;
    EXPECT_TRUE(prices.ContainsKey(2, "burger"));
    EXPECT_FALSE(prices.ContainsKey(2, "cake"));
    // Key 3 was never indexed; the size of 2 checked next shows that this lookup left no entry
    // behind.
    EXPECT_FALSE(prices.ContainsKey(3, "burger"));
    EXPECT_EQ(prices.size(), 2u);
    EXPECT_EQ(prices[2].size(), 2u);
    EXPECT_EQ(prices[2]["burger"], 30);
}

}  // namespace
