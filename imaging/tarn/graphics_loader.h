// Tarn::CStdGraphicsLoader: binds one stream to one image plug-in.
#pragma once

#include "imaging/tarn/tarn_object.h"

#include <boost/intrusive_ptr.hpp>
#include <cstdint>

namespace Tarn {

class CStdGraphicsLoader : public CTarnObject<IStdGraphicsLoader> {
  public:
    CStdGraphicsLoader() = default;

    uint32_t GetWidth() override;
    uint32_t GetHeight() override;
    bool Open(IDataStream* stream, IGraphicsPlugin* plugin) override;
    void Decode(void* destination, uint32_t rowPixels, uint32_t rowCount, bool swap) override;
    void Close() override;
    ~CStdGraphicsLoader() override;

    // The plug-in of the last Open (null before the first and after Close).
    IGraphicsPlugin* Plugin() const { return plugin_.get(); }

  private:
    bool open_ = false;
    boost::intrusive_ptr<IDataStream> stream_;
    boost::intrusive_ptr<IGraphicsPlugin> plugin_;
};

// The destination of a plug-in's Decode, as rowPixels x rowCount words, with every word
// outside the top-left width x height set to 0; null when so many words cannot be addressed.
// The plug-in writes every word inside, so those are not zeroed first.
uint32_t* ClearOutsideImage(void* destination, uint32_t rowPixels, uint32_t rowCount,
                            uint32_t width, uint32_t height);

} // namespace Tarn
