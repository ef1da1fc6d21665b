/*
 * Ties the confirmation to its dialog resource and adds no behaviour.
 */
#include "editor/win32/BrushConfirmDialog.h"

#include "resources/DialogIds.h"

BrushConfirmDialog::BrushConfirmDialog(HINSTANCE instance) : ModalDialog(instance, IDD_LOAD_DEFAULT_BRUSHES) {}
