/*
 * Appends body chunks to memory and refuses any chunk that would exceed the cap.
 */
#include "engine/net/DownloadHandler.h"

namespace engine {

bool DownloadHandlerBuffer::ReceiveData(std::string_view chunk) {
    // Subtraction cannot wrap, because _text never grows past _maxBytes.
    if (chunk.size() > _maxBytes - _text.size()) {
        _error = "Response body larger than " + std::to_string(_maxBytes) + " bytes";
        return false;
    }
    _text.append(chunk);
    return true;
}

}  // namespace engine
