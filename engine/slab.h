// A free-list allocator for small blocks of one size, for std::allocate_shared.
//
// What a frame checks for many objects at once (each tween's life token, each tween's state)
// would otherwise sit wherever the heap put it, a cache miss apiece. From a slab, those
// blocks share a few cache lines, and a freed block is the next one handed out, so the live
// ones stay packed however many come and go. The engine is single-threaded: nothing here
// locks. Slabs are never given back (a block may be freed by the last weak reference long
// after its owner, even during static destruction), so the pool is as big as its peak.
#pragma once
#include <array>
#include <cstddef>
#include <new>
#include <utility>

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

// Blocks of many sizes, for what the scene makes and frees by the handful every frame
// (objects, components of every type, their short lists): the size, rounded up to 16 bytes,
// picks a pool. Bigger blocks, and every block in the sanitizer build, come from the plain
// heap. The size must be given back with the block.
inline constexpr std::size_t kSizedSlabStep = 16;
inline constexpr std::size_t kSizedSlabMax = 512;

namespace detail {
template <std::size_t... I>
constexpr auto SizedTakers(std::index_sequence<I...>) {
  return std::array<void* (*)(), sizeof...(I)>{&SlabPool<(I + 1) * kSizedSlabStep, kSizedSlabStep>::Take...};
}
template <std::size_t... I>
constexpr auto SizedGivers(std::index_sequence<I...>) {
  return std::array<void (*)(void*), sizeof...(I)>{&SlabPool<(I + 1) * kSizedSlabStep, kSizedSlabStep>::Give...};
}
inline constexpr auto kSizedTakers = SizedTakers(std::make_index_sequence<kSizedSlabMax / kSizedSlabStep>{});
inline constexpr auto kSizedGivers = SizedGivers(std::make_index_sequence<kSizedSlabMax / kSizedSlabStep>{});
}  // namespace detail

inline void* TakeSized(std::size_t size) {
  if (detail::kSlabsOff || size == 0 || size > kSizedSlabMax)
    return ::operator new (size, std::align_val_t{kSizedSlabStep});
  return detail::kSizedTakers[(size - 1) / kSizedSlabStep]();
}

inline void GiveSized(void* p, std::size_t size) {
  if (!p) return;
  if (detail::kSlabsOff || size == 0 || size > kSizedSlabMax) {
    ::operator delete (p, std::align_val_t{kSizedSlabStep});
    return;
  }
  detail::kSizedGivers[(size - 1) / kSizedSlabStep](p);
}

// TakeSized as a container's allocator: a short list (an object's components and children)
// comes from a pool like its owner.
template <class T>
struct SizedSlabAllocator {
  static_assert(alignof(T) <= kSizedSlabStep);
  using value_type = T;
  SizedSlabAllocator() = default;
  template <class U>
  SizedSlabAllocator(const SizedSlabAllocator<U>&) {}

  T* allocate(std::size_t n) { return static_cast<T*>(TakeSized(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { GiveSized(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const SizedSlabAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine
