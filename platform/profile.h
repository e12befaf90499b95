// INI files with the behaviour of the Win32 profile functions.
//
// Reads: section and key names match without letter case; blanks around a value are removed; a
// value in one pair of single or double quotes loses them; at most 2047 characters come back;
// a missing file, section or key gives the default; a key with an empty value gives "".
// Writes: replace the key's value or add the key, adding the section and creating the file.
// File names are looked up without letter case on every platform.
//
// All texts here are UTF-8; the file holds them in the ANSI code page (platform/ansi.h).
// Every platform reads and writes the bytes with our own implementation of that behaviour (the
// lines in platform/profile_lines.h), held to the real functions by the Windows suite.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The integer forms the INI readers accept: blanks first are skipped; then a decimal number with
// an optional sign, or hexadecimal digits after "$", "x" or "0x" (x in either case), with an
// optional sign before them. Anything else, trailing characters included, and anything outside
// the signed 32-bit range, gives nothing. As in Delphi's StrToInt, hexadecimal digits give the
// 32 bits of the number: "$FFFFFFFF" is -1, "-$10" is -16; more than 32 bits give nothing.
std::optional<std::int32_t> ParseInt32(std::string_view text);

// Reads one INI file. Creating it touches no file and cannot fail.
class IniFile {
public:
    explicit IniFile(std::string path);

    const std::string& Path() const { return path_; }

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    // ReadString with "" as the default, then ParseInt32; "" and every non-number give def.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t def) const;
    // ReadInteger(section, key, def ? 1 : 0) != 0.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;
    // The names of the keys of the section that hold a value, in file order, each once.
    std::vector<std::string> ReadSectionKeys(std::string_view section) const;
    // Removes the section with all its keys; false when the file could not be written.
    bool EraseSection(std::string_view section) const;

private:
    std::string path_;
};

// WritePrivateProfileStringA(section, key, value, path) as Windows writes: every line the write
// does not change stays as it is. False when the file could not be written (read-only, open in
// another program, in a missing folder). A section, key or value holding CR, LF or NUL would add
// lines of its own to the file; such a write is refused with false and the file is left untouched.
bool WriteIniString(std::string_view section, std::string_view key, std::string_view value,
                    const std::string& path);

// A run of reads and writes of INI files, such as Apply. While one lives, each file that this
// process writes stays open to it for writing after the first write, others still free to read
// it: nobody else can change the file meanwhile, so its later reads and writes need neither to
// open it again nor to look whether it changed. The files are closed when the last batch ends.
class IniWriteBatch {
public:
    IniWriteBatch();
    ~IniWriteBatch();
    IniWriteBatch(const IniWriteBatch&) = delete;
    IniWriteBatch& operator=(const IniWriteBatch&) = delete;
};

}  // namespace platform
