#include "engine/device/Gyroscope.h"

#include <utility>

namespace engine {

namespace {

// A desktop has no rotation sensor.
class NoGyroscope final : public IGyroscope {
public:
    bool IsSupported() const override { return false; }
    bool Enabled() const override { return false; }
    // Ignored, so Enabled() stays false even after SetEnabled(true).
    void SetEnabled(bool) override {}
    Quaternion Attitude() const override { return Quaternion::Identity(); }
};

std::shared_ptr<IGyroscope>& Installed() {
    static std::shared_ptr<IGyroscope> installed;
    return installed;
}

}  // namespace

std::shared_ptr<IGyroscope> Gyroscope::Current() {
    std::shared_ptr<IGyroscope>& installed = Installed();
    if (!installed)
        installed = std::make_shared<NoGyroscope>();
    return installed;
}

IGyroscope& Gyroscope::Get() {
    return *Current();
}

void Gyroscope::Set(std::shared_ptr<IGyroscope> gyroscope) {
    Installed() = std::move(gyroscope);
}

ScopedGyroscope::ScopedGyroscope(std::shared_ptr<IGyroscope> gyroscope) : _previous(Installed()) {
    Gyroscope::Set(std::move(gyroscope));
}

ScopedGyroscope::~ScopedGyroscope() {
    Gyroscope::Set(std::move(_previous));
}

}  // namespace engine
