// Luna's object list: every reference-counted Luna object, so that shutdown can free the
// ones the game never released.
#include "luna.h"
#include "luna_internal.h"

namespace {
CListBase* g_objects = nullptr; // most recent first
}

CListBase::CListBase() : refCount_(1), prev_(nullptr), next_(g_objects) {
    if (g_objects != nullptr) {
        g_objects->prev_ = this;
    }
    g_objects = this;
}

CListBase::~CListBase() {
    if (prev_ != nullptr) {
        prev_->next_ = next_;
    } else if (g_objects == this) {
        g_objects = next_;
    }
    if (next_ != nullptr) {
        next_->prev_ = prev_;
    }
}

long CListBase::AddRef() {
    return ++refCount_;
}

long CListBase::Release() {
    long count = --refCount_;
    if (count <= 0) {
        delete this;
        return 0;
    }
    return count;
}

void LunaReleaseAllObjects() {
    while (g_objects != nullptr) {
        delete g_objects; // unlinks itself
    }
}
