#include "engine/platform/Allocator.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

// Settings of the allocator that release builds link, read before its first allocation. One arena for all threads
// keeps the start's peak low; freed pages go back to the system within a second, so that reloads do not grow.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "narenas:1,dirty_decay_ms:1000";
}

#if __has_feature(address_sanitizer)

std::jthread Allocator::WarmUp() {
    return {};
}

#else

namespace {

// About half of what a start allocates: a fifth of its main thread went to mapping pages. More stayed unused and
// raised the start's peak; this much raises it by 2 MB.
constexpr std::size_t warmBytes = std::size_t{24} << 20;
// Under the size that the allocator maps apart, so that freed blocks go back to the pool that small objects come from.
constexpr std::size_t blockBytes = std::size_t{256} << 10;

} // namespace

std::jthread Allocator::WarmUp() {
    return std::jthread([] {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        std::vector<void*> blocks;
        blocks.reserve(warmBytes / blockBytes);
        for (std::size_t i = 0; i < warmBytes / blockBytes; ++i) {
            auto* block = static_cast<volatile char*>(std::malloc(blockBytes));
            if (!block)
                break;
            for (std::size_t offset = 0; offset < blockBytes; offset += page)
                block[offset] = 0;
            blocks.push_back(const_cast<char*>(block));
        }
        for (void* block : blocks)
            std::free(block);
    });
}

#endif
