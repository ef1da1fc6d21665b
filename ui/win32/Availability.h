// Whether a window or a field takes input: the flag of EnableWindow, named
// at call sites.
#pragma once

enum class Availability { Disabled, Enabled };
