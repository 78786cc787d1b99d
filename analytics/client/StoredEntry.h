#pragma once

#include <exception>
#include <string>

namespace VexloKit {

// What the client does with a stored entry it cannot read: it reports the
// failure (with at most the breadcrumb's share of the text) and keeps the text
// under "{key}.unreadable" for a later look, so that the caller can replace the
// entry and start up instead of failing on it.
class StoredEntry {
public:
    static void ReportDiscarded(const std::string& preferenceKey, const std::string& text,
                                const std::exception& reason);
};

}  // namespace VexloKit
