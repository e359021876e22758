// What every concrete Tarn class shares: the reference count and the largest image side.
#pragma once

#include "imaging/tarn/tarn.h"

#include <cstdint>

namespace Tarn {

// Images wider or taller than this are refused at Open: the decoded words would not fit any
// texture, and a damaged header must not make us allocate gigabytes.
constexpr uint32_t kMaxImageSide = 16384; // pixels
// Nor images of more pixels than this: within the side limit a header could still claim
// 16384 x 16384, a gigabyte of rows and as much again to decode into. The game's largest
// image has 1.5 M pixels.
constexpr uint64_t kMaxImagePixels = uint64_t{1} << 26; // 64 Mi, e.g. 8192 x 8192

// The reference count of a concrete class: its first field, 1 after construction. The
// destructor is declared here, after the interface's operations; objects die only in Release.
template <class Interface> class CTarnObject : public Interface {
  public:
    int32_t AddRef() override { return ++refCount_; }

    int32_t Release() override {
        const int32_t count = --refCount_;
        if (count == 0) {
            delete this;
        }
        return count;
    }

    int32_t GetRefCount() override { return refCount_; }

  protected:
    CTarnObject() = default;
    virtual ~CTarnObject() = default;
    CTarnObject(const CTarnObject&) = delete;
    CTarnObject& operator=(const CTarnObject&) = delete;

  private:
    int32_t refCount_ = 1;
};

} // namespace Tarn
