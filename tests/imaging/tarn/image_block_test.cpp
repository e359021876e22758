// Image blocks of every size class, the large ones on mappings of their own.
#include "imaging/tarn/image_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

TEST(TarnImageBlock, EveryByteOfEveryBlockHeldAtOnceIsItsOwn) {
    constexpr size_t kTwoMiB = 2u << 20;
    // At least one byte for none; either side of the size from which a block is mapped; a
    // block that ends inside its last large page.
    const size_t sizes[] = {0, 1, 4095, kTwoMiB - 1, kTwoMiB, kTwoMiB + 1, 3 * kTwoMiB + 4103};
    std::vector<uint8_t*> blocks;
    for (size_t i = 0; i < std::size(sizes); i++) {
        uint8_t* block = Tarn::AllocateImageBlock(sizes[i]);
        ASSERT_NE(block, nullptr) << sizes[i];
        std::memset(block, static_cast<int>(i + 1), std::max<size_t>(sizes[i], 1));
        blocks.push_back(block);
    }
    for (size_t i = 0; i < blocks.size(); i++) {
        const size_t n = std::max<size_t>(sizes[i], 1);
        EXPECT_TRUE(std::all_of(blocks[i], blocks[i] + n, [i](uint8_t b) { return b == i + 1; }))
            << sizes[i];
        Tarn::FreeImageBlock(blocks[i], sizes[i]);
    }
    Tarn::FreeImageBlock(nullptr, kTwoMiB); // nothing to free
}

} // namespace
