/*
 * The I/O error for a DER read past the end; its type name is reported as EndOfStreamException.
 */
#pragma once

#include "engine/core/Exceptions.h"
#include "services/security/DerReader.h"

namespace KeloUtilities::Security {

class DerOverrunException : public engine::IOException {
public:
    DerOverrunException() : engine::IOException(DerReader::OVERRUN_MESSAGE) {}
    const char* TypeName() const noexcept override { return "EndOfStreamException"; }
};

}  // namespace KeloUtilities::Security
