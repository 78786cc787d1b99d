#include "home/IgpuInventory.h"

#include <algorithm>
#include <limits>

#include "engine/core/Exceptions.h"
#include "foundation/text/EnumUtils.h"

namespace {

constexpr const char* POSITIVE_VALUES_MESSAGE = "Positive values here please.";

}  // namespace

IgpuInventory::IgpuInventory() : _igpuDict(CACHE_KEY) {}

int IgpuInventory::GetIgpuNum(IGPUType type) {
    int count = 0;
    _igpuDict.TryGetValue(type, count);
    // A count is never negative; a stored one that is must come from a damaged store.
    return std::max(count, 0);
}

void IgpuInventory::SetIgpuNum(IGPUType type, int newValue) {
    if (newValue < 0)
        throw engine::ArgumentOutOfRangeException("newValue", POSITIVE_VALUES_MESSAGE);
    _igpuDict.Set(type, newValue);
    _igpuInventoryChanged.Raise(type, newValue);
}

void IgpuInventory::IncrementBy(IGPUType type, int amountToGive) {
    if (amountToGive < 0)
        throw engine::ArgumentOutOfRangeException("amountToGive", POSITIVE_VALUES_MESSAGE);
    const int current = GetIgpuNum(type);
    // A count that would leave the int range stays at its largest value: a reward is
    // never lost to an error, nor does the count wrap round to a debt.
    constexpr int LARGEST = std::numeric_limits<int>::max();
    SetIgpuNum(type, current > LARGEST - amountToGive ? LARGEST : current + amountToGive);
}

void IgpuInventory::TryDecrementBy(IGPUType type, int amountToSpend) {
    // A negative spend would be a grant in disguise.
    if (amountToSpend < 0)
        throw engine::ArgumentOutOfRangeException("amountToSpend", POSITIVE_VALUES_MESSAGE);
    const int current = GetIgpuNum(type);
    if (current < amountToSpend)
        throw engine::ArgumentException(
            "Spending more " + KeloUtilities::EnumUtils::ToString(type) + " than you got.");
    SetIgpuNum(type, current - amountToSpend);
}
