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
    IGraphicsPlugin* Plugin() const { return m_plugin.get(); }

  private:
    bool m_open = false;
    boost::intrusive_ptr<IDataStream> m_stream;
    boost::intrusive_ptr<IGraphicsPlugin> m_plugin;
};

// A work buffer of rowPixels x rowCount words, or null when it cannot be had. Every word
// outside the top-left width x height is 0; the plug-in writes every word inside, so those
// are not zeroed first.
uint32_t* AllocateWorkBuffer(uint32_t rowPixels, uint32_t rowCount, uint32_t width,
                             uint32_t height);

// Copies the whole work buffer into the destination and frees it.
void FinishWorkBuffer(uint32_t* work, void* destination, uint32_t rowPixels, uint32_t rowCount);

} // namespace Tarn
