// The translation buffer: pieces are gathered in one block, written out
// whenever the next one would not fit, and a piece larger than a block gets
// a block of its own.
#include "match_support.h"

using OutputDriverTest = MatchTest;

TEST_F(OutputDriverTest, TranslationBufferKeepsEveryByteInOrder)
{
    ctx.pOutFile = std::tmpfile();
    ASSERT_NE(ctx.newOutBlock(16384, 16384), nullptr);
    std::string want;
    for (size_t n : {10000u, 6000u, 380u, 1u, 20000u, 3u, 16379u, 16380u, 0u, 70000u, 5u}) {
        std::string s(n, static_cast<char>('a' + n % 26));
        ASSERT_TRUE(ctx.writePassCode(s.data(), static_cast<uint32_t>(n)));
        want += s;
        // The block always holds a terminated text; the sanitizer build
        // sees any byte written past it.
        ASSERT_EQ(*ctx.pOutPos, 0);
    }
    ctx.flushOutBuf();
    std::fflush(ctx.pOutFile);
    std::rewind(ctx.pOutFile);
    std::string got(want.size() + 1, '\0');
    got.resize(std::fread(&got[0], 1, got.size(), ctx.pOutFile));
    EXPECT_EQ(got, want);
    ctx.releaseOutBlocks();
}
