#pragma once

#include <memory>

// Ties process-wide records to the Application they were made in. There is one
// Application at a time, but a process may run several in turn (every test
// makes its own), and a record such as a singleton's quit flag must not leak
// from one into the next.
class ApplicationScope {
public:
    ApplicationScope() = delete;

    // Stands for one running Application; it expires when that Application goes.
    using Token = std::weak_ptr<const void>;

    // The token of the running Application; an empty token when none runs.
    static Token Current();
    // Whether `token` stands for the running Application.
    static bool IsCurrent(const Token& token);
};
