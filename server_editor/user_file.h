// The server's user file User.vrk: a flat run of fixed-size records, no header. A record holds
// the name and the password (32-byte fields of ANSI text ended by a zero byte), one byte per
// right and one byte per preview channel 1 to 36. The second board family has two more rights,
// so its records are two bytes longer.
//
// Records are kept as the file's bytes: a record that nobody edits goes back exactly as it came,
// whatever its unused bytes hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "server_editor/board_family.h"

namespace quenmar {

struct UserFileLayout {
    std::size_t record_size;
    int right_count;
    std::size_t preview_offset;
};

constexpr std::size_t kUserTextField = 32;
constexpr std::size_t kUserPasswordOffset = 32;
constexpr std::size_t kUserRightsOffset = 64;
constexpr int kUserPreviewChannels = 36;
// Text bytes a name or password may hold: the field less its terminating zero.
constexpr std::size_t kUserTextMax = kUserTextField - 1;

UserFileLayout UserLayout(BoardFamily family);

class UserRecord {
  public:
    // Every byte zero.
    explicit UserRecord(BoardFamily family);
    UserRecord(BoardFamily family, std::span<const std::uint8_t> bytes);

    // The texts up to their zero byte, as UTF-8.
    std::string Name() const;
    std::string Password() const;
    // The name's bytes up to its zero, as the file holds them.
    std::string StoredName() const;
    // Writes the text's ANSI form and zeros after it. A text too long for the field with its
    // terminating zero is cut at a character: the result tells whether it went in whole.
    bool SetName(std::string_view utf8);
    bool SetPassword(std::string_view utf8);

    // Right i (0-based, in byte order) and preview channel n (1 to 36): any non-zero byte is
    // granted; the setters write 1 or 0.
    bool Right(int i) const;
    void SetRight(int i, bool granted);
    bool Preview(int channel) const;
    void SetPreview(int channel, bool granted);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

  private:
    bool SetText(std::size_t offset, std::string_view utf8);
    std::string Text(std::size_t offset) const;

    UserFileLayout layout_;
    std::vector<std::uint8_t> bytes_;
};

// Whether a name or password can be stored as typed: the code page holds every character of it,
// and its ANSI form fits the field with the terminating zero.
enum class UserTextCheck { Fits, NotInCodePage, TooLong };
UserTextCheck CheckUserText(std::string_view utf8);

struct UserFile {
    std::vector<UserRecord> records;
    // What follows the last whole record, when the size is no whole number of records.
    std::vector<std::uint8_t> trailing;
};

UserFile ParseUserFile(std::span<const std::uint8_t> bytes, BoardFamily family);
std::vector<std::uint8_t> SerializeUserFile(const UserFile& file);

}  // namespace quenmar
