// The ANSI conversion on any bytes, read both as ANSI text and as UTF-8: text in the code page
// comes back byte for byte, conversions always give valid UTF-8, and a text put into a fixed
// field never passes the field's end and is cut at a character boundary.
//
// Input: a field width (first byte, 0 to 63), then the text.
#include <cstring>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "platform/ansi.h"

namespace {

using fuzz::Check;
namespace ansi = platform::ansi;

constexpr char kReplacement[] = "\xEF\xBF\xBD";

bool ValidUtf8(std::string_view s) {
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t n = ansi::Utf8CharSize(s, pos);
        if (n == 1 && static_cast<unsigned char>(s[pos]) >= 0x80) return false;
        Check(pos + n <= s.size(), "a character runs past the end of the text");
        pos += n;
    }
    return true;
}

// The field at exactly its width on the heap, so that a write past it is caught.
void CheckField(const std::string& utf8, std::size_t width) {
    const std::string cut = ansi::CutToAnsiWidth(utf8, width);
    const std::string ansi_cut = ansi::ToAnsiCut(utf8, width);
    Check(utf8.starts_with(cut), "the cut text is no prefix of the text");
    Check(ansi_cut == ansi::ToAnsi(cut), "the cut ANSI text is not the cut text's ANSI form");
    Check(ansi_cut.size() <= width, "the cut ANSI text is longer than its field");
    if (cut.size() < utf8.size()) {
        const std::size_t next = ansi::Utf8CharSize(utf8, cut.size());
        Check(ansi::ToAnsi(utf8.substr(0, cut.size() + next)).size() > width,
              "the cut left out a character that fits");
    }

    auto field = std::make_unique<char[]>(width ? width : 1);
    std::memset(field.get(), 'x', width);
    ansi::ToField(utf8, field.get(), width);
    Check(std::string(field.get(), std::min(ansi_cut.size(), width)) == ansi_cut,
          "the field does not start with the cut text");
    for (std::size_t i = ansi_cut.size(); i < width; ++i)
        Check(field[i] == '\0', "the field's rest is not zero");
    // A field ends at its first zero, so a text holding one reads back up to it.
    Check(ansi::FromField(field.get(), width) ==
              ansi::FromAnsi(std::string_view(ansi_cut).substr(0, ansi_cut.find('\0'))),
          "the field reads back differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t width = data[0] % 64;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    // The bytes as ANSI text, as a file or a record holds it.
    const std::string utf8 = ansi::FromAnsi(bytes);
    Check(ValidUtf8(utf8), "FromAnsi gave invalid UTF-8");
    if (utf8.find(kReplacement) == std::string::npos)
        Check(ansi::ToAnsi(utf8) == bytes, "valid ANSI text did not come back byte for byte");
    CheckField(utf8, width);
    // A field read never looks past its width, with or without a zero in it.
    auto field = std::make_unique<char[]>(bytes.size() + 1);
    std::memcpy(field.get(), bytes.data(), bytes.size());
    Check(ansi::FromField(field.get(), bytes.size()) ==
              ansi::FromAnsi(std::string_view(bytes.c_str())),
          "a field read past its first zero");

    // The bytes as the program's own text, possibly broken UTF-8.
    const std::string out = ansi::ToAnsi(bytes);
    Check(ValidUtf8(ansi::FromAnsi(out)), "ANSI text from broken UTF-8 does not convert back");
    if (ValidUtf8(bytes) && out.find('?') == std::string::npos &&
        bytes.find('?') == std::string::npos)
        Check(ansi::FromAnsi(out) == bytes, "a text the code page holds did not come back");
    CheckField(bytes, width);
    return 0;
}
