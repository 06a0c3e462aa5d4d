#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// The sanitizers' allocator calls these for every allocation and release of
// the process (compiler-rt's sanitizer/allocator_interface.h, which GCC does
// not install).
#if defined(__SANITIZE_ADDRESS__)
#define HLBB_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HLBB_HEAP_HOOKS 1
#endif
#endif
#ifdef HLBB_HEAP_HOOKS
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                              void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#endif

namespace support {

// The most the heap held, above where it stood when the meter started, in the
// bytes asked for: what a piece of work cost in memory, whatever the machine
// or its load. Counted only under the sanitizers, whose allocator reports
// every block; one meter at a time.
class HeapPeak {
  public:
    static bool available() {
#ifdef HLBB_HEAP_HOOKS
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(allocated, released) != 0;
        return installed;
#else
        return false;
#endif
    }

    HeapPeak() {
        if (!available()) return;
        start_ = current().load();
        peak().store(start_);
    }

    std::size_t bytes() const {
        return available() ? static_cast<std::size_t>(peak().load() - start_) : 0;
    }

  private:
    static std::atomic<std::int64_t>& current() {
        static std::atomic<std::int64_t> bytes{0};
        return bytes;
    }
    static std::atomic<std::int64_t>& peak() {
        static std::atomic<std::int64_t> bytes{0};
        return bytes;
    }
#ifdef HLBB_HEAP_HOOKS
    static void allocated(const volatile void*, std::size_t size) {
        const std::int64_t now = current().fetch_add(static_cast<std::int64_t>(size)) +
                                 static_cast<std::int64_t>(size);
        std::int64_t seen = peak().load(std::memory_order_relaxed);
        while (now > seen && !peak().compare_exchange_weak(seen, now)) {
        }
    }
    static void released(const volatile void* block) {
        if (block) current().fetch_sub(static_cast<std::int64_t>(__sanitizer_get_allocated_size(block)));
    }
#endif

    std::int64_t start_ = 0;
};

}  // namespace support
