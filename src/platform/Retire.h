#pragma once

#include <memory>
#include <utility>

namespace platform {

// Things released while they may still be on the call stack (a stage released from one
// of its own listeners, a screen released from its own render) are handed here and
// destroyed at the end of the frame, in the order they were handed over.
class Retired {
  public:
    virtual ~Retired() = default;
};

namespace detail {
template <class T>
class RetiredBox final : public Retired {
  public:
    explicit RetiredBox(std::unique_ptr<T> p) : p_(std::move(p)) {}

  private:
    std::unique_ptr<T> p_;
};
void retireBox(std::unique_ptr<Retired> box);
}  // namespace detail

template <class T>
void retire(std::unique_ptr<T>&& p) {
    if (p) {
        detail::retireBox(std::make_unique<detail::RetiredBox<T>>(std::move(p)));
    }
}

template <class T>
void retire(std::unique_ptr<T>& p) {
    retire(std::move(p));
}

// Destroys everything retired so far (the main loop calls it after each frame).
void collectRetired();

}  // namespace platform
