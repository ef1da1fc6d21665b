// The module's messages to the user.
#pragma once

#include <cstdint>

constexpr int kProductNameString = 12;  // "Corvelle", the caption of every error

// A text built into the module, stored with a marker character in front
// ("pUserAction is invalid."): the marker becomes a blank; the text goes to
// the debugger output and to a message box with the default caption.
void ShowMarkedMessage(const char* text);
// A string-table text with a string-table caption, after a beep.
void ShowResourceError(int textId, int captionId = kProductNameString);
// A 16-bit error code in decimal, through ShowMarkedMessage.
void ShowErrorNumber(std::int16_t code);
