// Polls of the pending window events made at each step of a long operation: ordinary events are
// dispatched so the other windows stay alive; a cancel request is consumed and reported.
#pragma once

#include "platform/toolkit/types.h"

// The event code that the "CANCELAR" button of the progress window sends; 10101 at start.
ZafEventType CodigoEventoCancelar();
void PonerCodigoEventoCancelar(ZafEventType codigo);

// Takes up to 100 pending events without waiting. True at the first event that is the cancel
// code, the Escape key or a close request (S_CLOSE); the rest of the queue stays. Every other
// event taken is handed to the window manager.
bool HayCancelacionPendiente();
// The same with the code of the button that DialogoInteracion builds (ZAF_DIALOG_CANCEL).
bool HayCancelacionFichero();
