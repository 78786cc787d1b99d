/*
 * Holds header names as compile-time text, with no state, so that code setting a header and code
 * looking it up share one spelling.
 */
#pragma once

namespace KeloUtilities::Networking {

// The header names the online services send and read.
struct HeaderKeys {
    static constexpr const char* ACCEPT_LANGUAGE = "Accept-Language";
    static constexpr const char* CONTENT_LENGTH = "Content-Length";
    static constexpr const char* CONTENT_TYPE = "Content-Type";
    static constexpr const char* DATE = "Date";
    static constexpr const char* DIGEST = "Digest";
    // A server's ETag is the value a later If-Match or If-None-Match sends back.
    static constexpr const char* ETAG = "ETag";
    static constexpr const char* IF_MATCH = "If-Match";
    static constexpr const char* IF_NONE_MATCH = "If-None-Match";
    static constexpr const char* X_DATE = "X-Date";
    static constexpr const char* X_KELO_AGENT = "X-Kelo-Agent";
    static constexpr const char* SIGNATURE = "X-Signature";
};

}  // namespace KeloUtilities::Networking
