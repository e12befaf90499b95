#include "server_editor/user_file.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/ansi.h"

namespace quenmar {

UserFileLayout UserLayout(BoardFamily family) {
    // The numbers follow from each other: rights start at 64, so 10 rights put the previews at 74
    // and 36 channels end the record at 110; 12 rights give 76 and 112.
    return family == BoardFamily::KX ? UserFileLayout{110, 10, 74} : UserFileLayout{112, 12, 76};
}

UserRecord::UserRecord(BoardFamily family)
    : layout_(UserLayout(family)), bytes_(layout_.record_size, 0) {}

UserRecord::UserRecord(BoardFamily family, std::span<const std::uint8_t> bytes)
    : layout_(UserLayout(family)), bytes_(bytes.begin(), bytes.end()) {
    if (bytes_.size() != layout_.record_size) throw std::invalid_argument("user record size");
}

std::string UserRecord::Text(std::size_t offset) const {
    return platform::ansi::FromField(reinterpret_cast<const char*>(bytes_.data() + offset),
                                     kUserTextField);
}

bool UserRecord::SetText(std::size_t offset, std::string_view utf8) {
    const std::string ansi = platform::ansi::ToAnsiCut(utf8, kUserTextMax);
    std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), kUserTextField, 0);
    std::memcpy(bytes_.data() + offset, ansi.data(), ansi.size());
    return ansi.size() == platform::ansi::ToAnsi(utf8).size();
}

std::string UserRecord::StoredName() const {
    const char* field = reinterpret_cast<const char*>(bytes_.data());
    return std::string(
        field, static_cast<std::size_t>(std::find(field, field + kUserTextField, '\0') - field));
}

std::string UserRecord::Name() const { return Text(0); }
std::string UserRecord::Password() const { return Text(kUserPasswordOffset); }
bool UserRecord::SetName(std::string_view utf8) { return SetText(0, utf8); }
bool UserRecord::SetPassword(std::string_view utf8) { return SetText(kUserPasswordOffset, utf8); }

bool UserRecord::Right(int i) const {
    // Without the upper bound, right 10 of a KX record would read byte 74, which is preview
    // channel 1.
    return i >= 0 && i < layout_.right_count && bytes_[kUserRightsOffset + i] != 0;
}

void UserRecord::SetRight(int i, bool granted) {
    if (i >= 0 && i < layout_.right_count) bytes_[kUserRightsOffset + i] = granted ? 1 : 0;
}

bool UserRecord::Preview(int channel) const {
    return channel >= 1 && channel <= kUserPreviewChannels &&
           bytes_[layout_.preview_offset + static_cast<std::size_t>(channel - 1)] != 0;
}

void UserRecord::SetPreview(int channel, bool granted) {
    if (channel >= 1 && channel <= kUserPreviewChannels)
        bytes_[layout_.preview_offset + static_cast<std::size_t>(channel - 1)] = granted ? 1 : 0;
}

UserTextCheck CheckUserText(std::string_view utf8) {
    const std::optional<std::string> ansi = platform::ansi::ToAnsiExact(utf8);
    if (!ansi) return UserTextCheck::NotInCodePage;
    return ansi->size() <= kUserTextMax ? UserTextCheck::Fits : UserTextCheck::TooLong;
}

UserFile ParseUserFile(std::span<const std::uint8_t> bytes, BoardFamily family) {
    const std::size_t size = UserLayout(family).record_size;
    UserFile file;
    // With 112-byte records, 230 bytes give 2 whole records and 6 trailing bytes.
    const std::size_t whole = bytes.size() / size;
    for (std::size_t i = 0; i < whole; ++i)
        file.records.emplace_back(family, bytes.subspan(i * size, size));
    file.trailing.assign(bytes.begin() + static_cast<std::ptrdiff_t>(whole * size), bytes.end());
    return file;
}

std::vector<std::uint8_t> SerializeUserFile(const UserFile& file) {
    std::vector<std::uint8_t> bytes;
    for (const UserRecord& record : file.records)
        bytes.insert(bytes.end(), record.Bytes().begin(), record.Bytes().end());
    bytes.insert(bytes.end(), file.trailing.begin(), file.trailing.end());
    return bytes;
}

}  // namespace quenmar
