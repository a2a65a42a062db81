#pragma once

namespace velmora {

// Keeps Qt's own debug, information and warning messages (a runtime folder's
// permissions, a font not found) off the user's terminal, where the
// program's messages stand one to a line; a critical or fatal one is shown
// as one line after `program`: "velmora-render: Qt: ...". `program` must
// outlive the process's use of Qt (a string literal).
void QuietQtMessages(const char* program);

}  // namespace velmora
