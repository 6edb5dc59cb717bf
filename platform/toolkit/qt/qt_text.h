// The toolkit's wide texts as Qt's strings.
#pragma once

#include <QString>

#include "platform/toolkit/types.h"

namespace zafqt {

// A toolkit text as a QString; no text is the empty string.
inline QString FromWide(const ZafIChar* text) { return QString::fromWCharArray(text ? text : L""); }

}  // namespace zafqt
