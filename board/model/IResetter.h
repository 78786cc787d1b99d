#pragma once

// The per-move and per-attack-phase reset of a board item's claims and flags.
class IResetter {
public:
    virtual ~IResetter() = default;

    virtual void ResetForNewMove() = 0;
    // Clears the claims and the cascade flags before every gravity and refill step.
    virtual void ResetForNewRefills() = 0;
};
