// The one block of memory an open plug-in keeps its whole image in until Close.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Tarn {

// A block of at least one byte, not zeroed, or null when it cannot be had. The game decodes
// every image once, into memory it has never touched: a large block is mapped on the
// kernel's large pages, where it costs a fault per 2 MiB instead of one per 4 KiB.
uint8_t* AllocateImageBlock(size_t bytes);

// Frees a block of AllocateImageBlock, given the same size; nothing for null.
void FreeImageBlock(uint8_t* block, size_t bytes);

} // namespace Tarn
