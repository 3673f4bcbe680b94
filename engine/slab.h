// A free-list allocator for small blocks of one size, for std::allocate_shared.
//
// What a frame checks for many objects at once (each tween's life token, each tween's state)
// would otherwise sit wherever the heap put it, a cache miss apiece. From a slab, those
// blocks share a few cache lines, and a freed block is the next one handed out, so the live
// ones stay packed however many come and go. The engine is single-threaded: nothing here
// locks. Slabs are never given back (a block may be freed by the last weak reference long
// after its owner, even during static destruction), so the pool is as big as its peak.
#pragma once
#include <cstddef>
#include <new>

namespace engine {

namespace detail {

// The sanitizer build keeps every block on the plain heap, so it still catches a use after free.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSlabsOff = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSlabsOff = true;
#else
inline constexpr bool kSlabsOff = false;
#endif
#else
inline constexpr bool kSlabsOff = false;
#endif

// One pool for each block size and alignment.
template <std::size_t Size, std::size_t Align>
class SlabPool {
 public:
  static void* Take() {
    Free*& head = Head();
    if (!head) Grow();
    Free* block = head;
    head = block->next;
    return block;
  }
  static void Give(void* p) {
    Free*& head = Head();
    auto* block = static_cast<Free*>(p);
    block->next = head;
    head = block;
  }

 private:
  struct Free {
    Free* next;
  };
  static constexpr std::size_t kAlign = Align > alignof(Free) ? Align : alignof(Free);
  static constexpr std::size_t kStride = ((Size > sizeof(Free) ? Size : sizeof(Free)) + kAlign - 1) / kAlign * kAlign;
  static constexpr std::size_t kPerSlab = 256;

  static Free*& Head() {
    static Free* head = nullptr;
    return head;
  }
  static void Grow() {
    auto* slab = static_cast<std::byte*>(::operator new (kStride* kPerSlab, std::align_val_t{kAlign}));
    // Threaded so that the first block handed out is the slab's first.
    for (std::size_t i = kPerSlab; i-- > 0;) Give(slab + i * kStride);
  }
};

}  // namespace detail

template <class T>
struct SlabAllocator {
  using value_type = T;
  SlabAllocator() = default;
  template <class U>
  SlabAllocator(const SlabAllocator<U>&) {}

  T* allocate(std::size_t n) {
    if (detail::kSlabsOff || n != 1)
      return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{alignof(T)}));
    return static_cast<T*>(detail::SlabPool<sizeof(T), alignof(T)>::Take());
  }
  void deallocate(T* p, std::size_t n) {
    if (detail::kSlabsOff || n != 1) {
      ::operator delete (p, std::align_val_t{alignof(T)});
      return;
    }
    detail::SlabPool<sizeof(T), alignof(T)>::Give(p);
  }
  template <class U>
  bool operator==(const SlabAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine
