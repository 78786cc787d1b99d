#pragma once

namespace KeloUtilities::Security {

// Where a key stands in its rotation. Primary and active keys work; an
// inactive key is kept only so records naming it can be recognised, and
// refuses to sign, verify or check a MAC.
enum class KeyState { Primary = 0, Active = 1, Inactive = 2 };

}  // namespace KeloUtilities::Security
