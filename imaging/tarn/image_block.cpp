// Image blocks: large ones mapped on transparent large pages where the kernel offers them,
// the rest from malloc.
#include "imaging/tarn/image_block.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define TARN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARN_SANITIZED 1
#endif
#endif

// Under the sanitizer every block comes from malloc, so that a row written past its end
// is caught.
#if defined(__linux__) && !defined(TARN_SANITIZED)
#include <sys/mman.h>
#if defined(MADV_HUGEPAGE)
#define TARN_LARGE_PAGES 1
#endif
#endif

namespace Tarn {

namespace {

#ifdef TARN_LARGE_PAGES

// The large page of x86-64 and of arm64 with 4 KiB pages; elsewhere the mapping simply
// gets small pages.
constexpr size_t kLargePage = 2u << 20; // bytes

// A block of at least one large page is worth a mapping of its own (and one too large to
// round up is left to malloc to refuse).
bool IsLargeBlock(size_t bytes) {
    return bytes >= kLargePage && bytes <= SIZE_MAX - 2 * kLargePage;
}

size_t MappedLength(size_t bytes) {
    return (bytes + kLargePage - 1) & ~(kLargePage - 1);
}

// Whether the kernel gives large pages to a mapping that asks for them; when it never does,
// malloc, which may hand back memory already touched, is the cheaper source.
bool LargePagesOffered() {
    static const bool offered = [] {
        FILE* file = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
        if (file == nullptr) {
            return false;
        }
        char setting[128] = {};
        const bool read = std::fgets(setting, sizeof(setting), file) != nullptr;
        std::fclose(file);
        return read && std::strstr(setting, "[never]") == nullptr;
    }();
    return offered;
}

// A mapping of MappedLength(bytes) that starts on a large page, asked to use large pages.
uint8_t* MapLargeBlock(size_t bytes) {
    const size_t length = MappedLength(bytes);
    // One large page more than the block, so that an aligned start can be cut out of it.
    void* raw = ::mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        return nullptr;
    }
    const uintptr_t first = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t start = (first + kLargePage - 1) & ~(kLargePage - 1);
    const size_t head = start - first;
    if (head > 0) {
        ::munmap(raw, head);
    }
    ::munmap(reinterpret_cast<void*>(start + length), kLargePage - head);
    uint8_t* block = reinterpret_cast<uint8_t*>(start);
    // Refused, the block still works on small pages.
    ::madvise(block, length, MADV_HUGEPAGE);
    return block;
}

#endif

} // namespace

uint8_t* AllocateImageBlock(size_t bytes) {
#ifdef TARN_LARGE_PAGES
    if (IsLargeBlock(bytes) && LargePagesOffered()) {
        return MapLargeBlock(bytes);
    }
#endif
    return static_cast<uint8_t*>(std::malloc(bytes == 0 ? 1 : bytes));
}

void FreeImageBlock(uint8_t* block, size_t bytes) {
    if (block == nullptr) {
        return;
    }
#ifdef TARN_LARGE_PAGES
    if (IsLargeBlock(bytes) && LargePagesOffered()) {
        ::munmap(block, MappedLength(bytes));
        return;
    }
#else
    (void)bytes; // every block came from malloc
#endif
    std::free(block);
}

} // namespace Tarn
