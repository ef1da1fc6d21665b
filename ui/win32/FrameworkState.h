// The module-wide state of the window framework, all of it in one place.
// Each piece belongs to one class, which alone reads and writes it; it is
// module-wide because the system calls those classes without context (window
// procedures, subclassed controls) or because the framework's numbering runs
// across windows.
#pragma once

#include "ui/containers/LinkedList.h"
#include "ui/win32/CurrentPort.h"
#include "ui/win32/SampleGrid.h"

#include <cstdint>

#include <windows.h>

struct GraphicsPort;
struct PortState;

// ModalDialog: the open modal dialogs, innermost at the front.
extern LinkedList gOpenDialogs;
// PopupMenuControl: the number the next popup menu's system menu gets.
extern std::int32_t gNextMenuNumber;
// NumberedPopupMenu: the number the next style menu item gets.
extern std::int32_t gNextStyleNumber;
// TextField: the system edit control's own window procedure, which the
// subclassed fields pass messages on to.
extern WNDPROC gEditProcedure;
// CartoonWinX: where the illustrations find the run's pictures of the image.
extern GraphicsPort* const* gThumbnailSource;
extern GraphicsPort* const* gBeforeScreenSource;
// The drawing layer (CurrentPort): the port being drawn into, and what an
// operation the layer does not support calls (null: nothing).
extern PortState* gPortState;
extern UnsupportedOperationHook gUnsupportedHook;
// SampleGrid: the fractions of the last sample grid laid out.
extern double gColumnFractions[kMaxGridSamples];
extern double gRowFractions[kMaxGridSamples];
