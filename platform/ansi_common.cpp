// The parts of the ANSI conversion that do not depend on the converter: character-boundary cuts
// and fixed record fields.
#include <algorithm>
#include <cstring>

#include "platform/ansi.h"

namespace platform::ansi {

namespace {

bool IsContinuation(std::string_view s, std::size_t pos, unsigned char low = 0x80,
                    unsigned char high = 0xBF) {
    if (pos >= s.size()) return false;
    const auto c = static_cast<unsigned char>(s[pos]);
    return c >= low && c <= high;
}

// The longest prefix of utf8, in whole characters, whose ANSI form fits max_bytes: its length in
// UTF-8 bytes, with the ANSI form in *ansi. Code pages convert character by character, so a
// character's ANSI form does not depend on its neighbours.
std::size_t FittingPrefix(std::string_view utf8, std::size_t max_bytes, std::string* ansi) {
    *ansi = ToAnsi(utf8);
    if (ansi->size() <= max_bytes) return utf8.size();
    ansi->clear();
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t size = Utf8CharSize(utf8, pos);
        const std::string piece = ToAnsi(utf8.substr(pos, size));
        if (ansi->size() + piece.size() > max_bytes) break;
        *ansi += piece;
        pos += size;
    }
    return pos;
}

}  // namespace

std::size_t Utf8CharSize(std::string_view s, std::size_t pos) {
    const auto c = static_cast<unsigned char>(s[pos]);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return IsContinuation(s, pos + 1) ? 2 : 1;
    if (c >= 0xE0 && c <= 0xEF) {
        // E0 and ED exclude overlong forms and UTF-16 surrogates.
        const unsigned char low = c == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = c == 0xED ? 0x9F : 0xBF;
        return IsContinuation(s, pos + 1, low, high) && IsContinuation(s, pos + 2) ? 3 : 1;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned char low = c == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = c == 0xF4 ? 0x8F : 0xBF;
        return IsContinuation(s, pos + 1, low, high) && IsContinuation(s, pos + 2) &&
                       IsContinuation(s, pos + 3)
                   ? 4
                   : 1;
    }
    return 1;
}

std::optional<std::string> ToAnsiExact(std::string_view utf8) {
    std::string ansi = ToAnsi(utf8);
    if (FromAnsi(ansi) != utf8) return std::nullopt;
    return ansi;
}

std::string ToAnsiCut(std::string_view utf8, std::size_t max_bytes) {
    std::string ansi;
    FittingPrefix(utf8, max_bytes, &ansi);
    return ansi;
}

std::string CutToAnsiWidth(std::string_view utf8, std::size_t max_bytes) {
    std::string ansi;
    return std::string(utf8.substr(0, FittingPrefix(utf8, max_bytes, &ansi)));
}

std::string FromField(const char* field, std::size_t size) {
    const char* end = std::find(field, field + size, '\0');
    return FromAnsi(std::string_view(field, static_cast<std::size_t>(end - field)));
}

void ToField(std::string_view utf8, char* field, std::size_t size) {
    const std::string ansi = ToAnsiCut(utf8, size);
    std::memcpy(field, ansi.data(), ansi.size());
    std::memset(field + ansi.size(), 0, size - ansi.size());
}

}  // namespace platform::ansi
