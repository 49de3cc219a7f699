#include "platform/GraphicsDevice.h"

#include <cstring>
#include <stdexcept>

void GraphicsDevice::WriteVertexBuffer(VertexBuffer& buffer, uint32_t offset, uint32_t count,
                                       const void* source, uint32_t flags) {
  if (static_cast<uint64_t>(offset) + count > buffer.Length()) {
    throw std::out_of_range("vertex buffer write of " + std::to_string(count) + " bytes at " +
                            std::to_string(offset) + " passes the end of a " +
                            std::to_string(buffer.Length()) + "-byte buffer");
  }
  if (count) std::memcpy(buffer.bytes_.data() + offset, source, count);
  OnVertexBufferWritten(buffer, offset, count, flags);
}
