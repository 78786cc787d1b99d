#pragma once

#include <exception>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "foundation/collections/OrderedMap.h"

namespace KeloUtilities {

// The facts an exception carries to the crash reporter beside its message (the
// level that failed, the offending key, a grouping fingerprint), by key in the
// order they were first set. Values are JSON, so a text, a number or a list of
// texts all fit.
class ExceptionData {
public:
    using Value = nlohmann::ordered_json;
    using Entries = OrderedMap<std::string, Value>;

    // Sets the entry, replacing an earlier value under the same key in its place.
    void Set(const std::string& key, Value value) {
        _entries.insert_or_assign(key, std::move(value));
    }
    // The value under `key`, or null when there is none.
    const Value* Find(const std::string& key) const;
    bool Contains(const std::string& key) const { return _entries.contains(key); }
    bool Remove(const std::string& key) { return _entries.erase(key) > 0; }
    std::size_t Count() const { return _entries.size(); }
    const Entries& GetEntries() const { return _entries; }

    // The data of an exception that carries any (see ExceptionDataCarrier), else null.
    static ExceptionData* Of(std::exception& exception);
    static const ExceptionData* Of(const std::exception& exception);
    // A copy of every entry `exception` carries, also the text entries of the
    // JSON kit's MalformedJsonException; empty for plain exceptions.
    static Entries EntriesOf(const std::exception& exception);

private:
    Entries _entries;
};

// The second base of exception types that carry data entries.
class ExceptionDataCarrier {
public:
    virtual ~ExceptionDataCarrier() = default;

    ExceptionData& Data() noexcept { return _data; }
    const ExceptionData& Data() const noexcept { return _data; }

private:
    ExceptionData _data;
};

// An exception of type TException with data entries, made to be reported
// (usually without being thrown):
//
//     DataException<engine::InvalidOperationException> error("More goals in level ...");
//     error.With("LevelId", levelId);
//     ErrorReporter::LogHandledException(error);
template <class TException>
class DataException : public TException, public ExceptionDataCarrier {
public:
    using TException::TException;

    DataException& With(const std::string& key, ExceptionData::Value value) {
        Data().Set(key, std::move(value));
        return *this;
    }
};

}  // namespace KeloUtilities
