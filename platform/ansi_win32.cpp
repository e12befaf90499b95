// ANSI conversion through the system's code page (CP_ACP).
#include <windows.h>

#include <string>

#include "platform/ansi.h"

namespace platform::ansi {

namespace {

std::wstring ToWide(UINT code_page, std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(code_page, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string FromWide(UINT code_page, const std::wstring& wide) {
    if (wide.empty()) return {};
    // Without best-fit mapping a character the code page lacks becomes its default character
    // ('?') instead of a look-alike.
    const DWORD flags = code_page == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(code_page, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(code_page, flags, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

}  // namespace

std::string ToAnsi(std::string_view utf8) {
    return FromWide(CP_ACP, ToWide(CP_UTF8, utf8));
}

std::string FromAnsi(std::string_view ansi) {
    return FromWide(CP_UTF8, ToWide(CP_ACP, ansi));
}

void SetCodePage(const std::string&) {}

std::string CodePage() {
    return "CP" + std::to_string(GetACP());
}

}  // namespace platform::ansi
