// The boost::intrusive_ptr hooks for every Tarn interface.
#include "imaging/tarn/tarn.h"

namespace Tarn {

// Adds the holder's reference.
void intrusive_ptr_add_ref(ITarnInterface* p) {
    if (p != nullptr) {
        p->AddRef();
    }
}

// Ends the holder's reference.
void intrusive_ptr_release(ITarnInterface* p) {
    if (p != nullptr) {
        p->Release();
    }
}

} // namespace Tarn
