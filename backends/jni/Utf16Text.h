#pragma once

#include <string>
#include <string_view>

// Text between the game (UTF-8) and a Java VM (UTF-16). JNI's own "UTF" calls use a
// modified UTF-8 that differs for NUL and for characters outside the BMP, so strings go
// through UTF-16 instead. Malformed input becomes U+FFFD, never a crash or a cut string.
namespace eng::jni {

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

} // namespace eng::jni
