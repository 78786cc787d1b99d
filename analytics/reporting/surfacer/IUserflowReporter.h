#pragma once

#include <string>

namespace KeloUtilities {

// Hears the begin, end, cancellation and failure of named user flows
// ("purchase", "tutorial").
class IUserflowReporter {
public:
    virtual ~IUserflowReporter() = default;
    virtual void BeginUserflow(const std::string& flow) = 0;
    virtual void EndUserflow(const std::string& flow) = 0;
    virtual void CancelUserflow(const std::string& flow) = 0;
    virtual void FailUserflow(const std::string& flow) = 0;
};

}  // namespace KeloUtilities
