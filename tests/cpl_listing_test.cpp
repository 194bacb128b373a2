// The listing of run type C: rows larger than a buffer block, many rows
// across blocks, and the order of the matches.
#include "match_support.h"

#include <sstream>

namespace {

// __ID__ is a word of lowercase letters; __SET__ and __PUT__ each match a keyword followed by one
// __ID__, and their trailing numbers 5 and 2 are the priorities that order the listing.
const char WORDS_GRAMMAR[] = "__DEF_STR__ __ID__\n<1,30000>\n[1,30000]abcdefghijklmnopqrstuvwxyz\n\n"
                             "__DEF_PATH__ __SET__ 5\n1 | SET\n  | __ID__\n\n"
                             "__DEF_PATH__ __PUT__ 2\n1 | PUT\n  | __ID__\n";

}  // namespace

using CplListingTest = MatchTest;

TEST_F(CplListingTest, ARowLargerThanABlockComesOutWhole)
{
    grammar(WORDS_GRAMMAR);
    std::string sLong(20000, 'x');
    code("SET " + sLong + "\nSET b\n");
    // Each match gives one row per element and a closing row with empty element columns; the fifth
    // column counts matches, 1 then 2.
    std::string want = "1\tP\t1\t\t1\t__SET__\t1\t1\tSET\n"
                       "2\tP\t1\t\t1\t__SET__\t1\t2\t" + sLong + "\n"
                       "3\tP\t\t\t1\t__SET__\t\t\t1\n"
                       "4\tP\t2\t\t2\t__SET__\t1\t1\tSET\n"
                       "5\tP\t2\t\t2\t__SET__\t1\t2\tb\n"
                       "6\tP\t\t\t2\t__SET__\t\t\t4\n";
    EXPECT_EQ(output(), want);
}

TEST_F(CplListingTest, ManyRowsAcrossBlocksAndLowerPrioritiesFirst)
{
    grammar(WORDS_GRAMMAR);
    std::string sCode;
    for (int i = 0; i < 3000; i++)
        sCode += (i % 2 ? "PUT " : "SET ") + std::string(1 + i % 7, 'a' + i % 26) + "\n";
    code(sCode);
    std::istringstream rows(output());
    std::string row;
    unsigned n = 0;
    std::string sFirstSet;
    while (std::getline(rows, row)) {
        n++;
        // Rows are numbered without gaps; PUT (priority 2) comes out first.
        ASSERT_EQ(row.substr(0, row.find('\t')), std::to_string(n));
        if (sFirstSet.empty() && row.find("__SET__") != std::string::npos)
            sFirstSet = row;
        if (n <= 4500) {
            ASSERT_NE(row.find("__PUT__"), std::string::npos) << row;
        }
    }
    EXPECT_EQ(n, 9000u);
    // Three rows per match give 9000 rows; the 1500 PUT matches fill rows 1 to 4500, so SET starts
    // at row 4501 as match 1501.
    EXPECT_EQ(sFirstSet, "4501\tP\t1\t\t1501\t__SET__\t1\t1\tSET");
}
