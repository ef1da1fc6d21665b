// Moving the parameter block between gParams and the host's handle.
#pragma once

#include "host/memory/Result.h"

// Copies the host's parameters into gParams. A host block shorter than the
// 864-byte block is read only to its end; the rest keeps the defaults.
// kNilHandle when the host holds no parameters handle.
Result ReadParameters();
// Stores a new 864-byte handle holding gParams in the host's parameters; on
// failure parameters becomes null and the result is the memory error.
Result SaveParameters();
