#pragma once

#include <memory>
#include <string>

#include "analytics/reporting/surfacer/IUserflowReporter.h"

namespace KeloUtilities {

// Forwards user flows to one reporter; until one is set, a reporter that only
// writes them to the engine log. The first real reporter stays: setting
// another warns and changes nothing.
class UserflowReporter {
public:
    UserflowReporter() = delete;

    class DummyReporter final : public IUserflowReporter {
    public:
        void BeginUserflow(const std::string& flow) override;
        void EndUserflow(const std::string& flow) override;
        void CancelUserflow(const std::string& flow) override;
        void FailUserflow(const std::string& flow) override;
    };

    static IUserflowReporter& CurrentReporter();
    static void SetCurrentReporter(std::shared_ptr<IUserflowReporter> reporter);

    static void BeginUserflow(const std::string& flow) { CurrentReporter().BeginUserflow(flow); }
    static void EndUserflow(const std::string& flow) { CurrentReporter().EndUserflow(flow); }
    static void CancelUserflow(const std::string& flow) { CurrentReporter().CancelUserflow(flow); }
    static void FailUserflow(const std::string& flow) { CurrentReporter().FailUserflow(flow); }

    static void ResetForTesting();
};

}  // namespace KeloUtilities
