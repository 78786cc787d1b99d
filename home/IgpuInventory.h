#pragma once

#include "engine/core/Event.h"
#include "foundation/cache/CachedDictionary.h"
#include "home/IGPUType.h"

// The player's counts of in-game power-ups, kept in the preference store under "IGPUs" as
// {"_keys":[..],"_values":[..]} with the kinds as their numbers: read on first use, the
// whole map written again on every change. A kind without an entry counts 0, and so does
// a stored negative count. An unreadable stored map reads as empty (see CachedDictionary).
//
// One per process, made by the application and handed to those that show, grant or spend
// power-ups; two inventories would each keep their own copy of the map.
class IgpuInventory {
public:
    using IGPUType = ::IGPUType;

    static constexpr const char* CACHE_KEY = "IGPUs";

    IgpuInventory();
    IgpuInventory(const IgpuInventory&) = delete;
    IgpuInventory& operator=(const IgpuInventory&) = delete;

    int GetIgpuNum(IGPUType type);
    // Stores the count at once, then raises IgpuInventoryChanged(type, newValue). A
    // negative count is an engine::ArgumentOutOfRangeException and stores nothing.
    void SetIgpuNum(IGPUType type, int newValue);
    // Adds (0 still stores and raises the event); a count that would leave the int range
    // saturates at its largest value. A negative amount is an
    // engine::ArgumentOutOfRangeException "Positive values here please." and changes nothing.
    void IncrementBy(IGPUType type, int amountToGive);
    // Spends. More than the count is an engine::ArgumentException "Spending more {0} than
    // you got." naming the kind; a negative amount is an engine::ArgumentOutOfRangeException
    // "Positive values here please."; nothing changes then.
    void TryDecrementBy(IGPUType type, int amountToSpend);

    // (kind, new count), after the map has been saved.
    engine::Event<IGPUType, int>& IgpuInventoryChanged() { return _igpuInventoryChanged; }

private:
    engine::Event<IGPUType, int> _igpuInventoryChanged;
    CachedDictionary<IGPUType, int> _igpuDict;
};
