// Which brush paths named by style files and parameter blocks may be opened.
//
// Such a path comes from a file that may have been made elsewhere, so it is
// opened only when it names a regular file on this machine: not a device
// ("CON", "COM1.bmp", "\\.\PhysicalDrive0", "\\?\..."), not a directory or
// a pipe, and not a share on another machine ("\\server\share\..."): a style
// from elsewhere must not make the plug-in wait on a device, read one, or
// connect to a server of the style's choosing (which would also hand that
// server the user's network credentials). A refused path is treated as a file
// that cannot be opened. A path the user picks in the open dialog is the
// user's choice and is not held to these rules.
#pragma once

#include <string>

bool IsOpenableBrushPath(const std::string& path);
