// The one place where texts cross between the program (UTF-8) and the outside world (the
// system's ANSI code page: export arguments, INI values, the user file, SDK records and the
// client library's records). Windows converts through CP_ACP; elsewhere iconv with a settable
// code page, GBK by default.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ansi {

// UTF-8 to the ANSI code page; a character the code page lacks becomes '?'.
std::string ToAnsi(std::string_view utf8);

// ANSI code page to UTF-8; a byte sequence that is not valid in the code page becomes U+FFFD
// (on Windows: whatever MultiByteToWideChar maps it to).
std::string FromAnsi(std::string_view ansi);

// The ANSI form of a text that the code page holds exactly, so that it converts back to the same
// text; nullopt for a text that would lose a character (to '?') on the way.
std::optional<std::string> ToAnsiExact(std::string_view utf8);

// ToAnsi, cut to at most max_bytes bytes without splitting a character.
std::string ToAnsiCut(std::string_view utf8, std::size_t max_bytes);

// The UTF-8 text cut so that its ANSI form takes at most max_bytes bytes.
std::string CutToAnsiWidth(std::string_view utf8, std::size_t max_bytes);

// Bytes of the UTF-8 character that starts at pos (1 to 4); 1 for a byte that starts no valid
// character, so that a walk over broken text still moves on.
std::size_t Utf8CharSize(std::string_view utf8, std::size_t pos);

// A fixed text field of a record: the bytes up to the first zero or the field's end.
std::string FromField(const char* field, std::size_t size);

// Fills a fixed text field: the ANSI text cut to the field at a character boundary, the rest
// zero. A text that fills the field exactly carries no terminating zero.
void ToField(std::string_view utf8, char* field, std::size_t size);

// Portable build only: the code page iconv converts with ("GBK", "CP1252", ...); a name iconv
// does not know throws std::invalid_argument and keeps the current one. Windows always uses
// CP_ACP, ignores SetCodePage and names CP_ACP's number ("CP936").
void SetCodePage(const std::string& name);
std::string CodePage();

}  // namespace platform::ansi
