// Moving the parameter block between gParams and the host's handle.
#pragma once

#include <cstdint>

// Copies the host's parameters into gParams. A host block shorter than the
// 864-byte block is read only to its end; the rest keeps the defaults.
std::int16_t ReadParameters();
// Stores a new 864-byte handle holding gParams in the host's parameters; on
// failure parameters becomes null and the result is the memory error.
std::int16_t SaveParameters();
