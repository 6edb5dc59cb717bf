// The event codes the tests post to a progress window's queue: an ordinary event that a poll hands
// on, and the code of the window's "CANCELAR" button.
#pragma once

#include "platform/toolkit/types.h"

inline constexpr ZafEventType kOrdinario = 20005;
inline constexpr ZafEventType kCancelar = 10101;
