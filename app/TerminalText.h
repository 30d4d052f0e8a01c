#pragma once

#include <string>
#include <string_view>

namespace app {

// `text` made safe to print on a terminal: control characters (C0, DEL, C1) and bytes
// that are no UTF-8 become \xHH (a backslash becomes \\), so a file's line cannot move
// the cursor, retitle the window or paste into the shell. Valid UTF-8 stays as it is.
std::string printable(std::string_view text);

} // namespace app
