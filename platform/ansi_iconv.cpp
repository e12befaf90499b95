// ANSI conversion with iconv: the code page stands in for the Windows system's CP_ACP.
#include <iconv.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "platform/ansi.h"

namespace platform::ansi {

namespace {

constexpr char kReplacementChar[] = "\xEF\xBF\xBD";  // U+FFFD

// Owns one iconv descriptor per direction. Descriptors carry conversion state between calls, so
// the class is not copyable and callers hold Lock() while converting.
class Converter {
public:
    explicit Converter(const std::string& name)
        : name_(name),
          to_ansi_(iconv_open(name.c_str(), "UTF-8")),
          from_ansi_(iconv_open("UTF-8", name.c_str())) {
        // The destructor does not run when a constructor throws, so whichever descriptor did open
        // is closed here.
        if (to_ansi_ == kInvalid || from_ansi_ == kInvalid) {
            Close();
            throw std::invalid_argument("unknown code page: " + name);
        }
    }
    ~Converter() { Close(); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    const std::string& Name() const { return name_; }

    // Converts in, putting `bad` in place of each character that does not convert; skip tells
    // how many input bytes such a character takes.
    template <typename Skip>
    std::string Convert(bool to_ansi, std::string_view in, std::string_view bad, Skip skip) {
        iconv_t cd = to_ansi ? to_ansi_ : from_ansi_;
        // Returns the descriptor to its initial state, so nothing from an earlier text affects
        // this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        char buffer[1024];
        std::size_t pos = 0;
        while (pos < in.size()) {
            char* src = const_cast<char*>(in.data() + pos);
            std::size_t src_left = in.size() - pos;
            char* dst = buffer;
            std::size_t dst_left = sizeof(buffer);
            const std::size_t result = iconv(cd, &src, &src_left, &dst, &dst_left);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            pos = in.size() - src_left;
            // A full buffer is no error: the next pass resumes at pos. With GBK, 3000 ASCII bytes
            // take three passes of 1024, 1024 and 952.
            if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
            // EILSEQ, or EINVAL for a character cut off at the end of the text.
            out += bad;
            // pos stands at the start of the failed character. A four-byte UTF-8 character that
            // GBK lacks gives one '?' and moves pos by 4; skip must return at least 1, or the loop
            // would not end.
            pos += skip(in, pos);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    static inline const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);

    void Close() {
        if (to_ansi_ != kInvalid) iconv_close(to_ansi_);
        if (from_ansi_ != kInvalid) iconv_close(from_ansi_);
        to_ansi_ = from_ansi_ = kInvalid;
    }

    std::string name_;
    iconv_t to_ansi_;
    iconv_t from_ansi_;
};

std::mutex& Lock() {
    static std::mutex mutex;
    return mutex;
}

// Built on first use, so even a first call to SetCodePage opens GBK before replacing it. Access it
// only under Lock().
std::unique_ptr<Converter>& Current() {
    static auto converter = std::make_unique<Converter>("GBK");
    return converter;
}

}  // namespace

std::string ToAnsi(std::string_view utf8) {
    std::lock_guard lock(Lock());
    return Current()->Convert(true, utf8, "?", Utf8CharSize);
}

std::string FromAnsi(std::string_view ansi) {
    std::lock_guard lock(Lock());
    return Current()->Convert(false, ansi, kReplacementChar,
                              [](std::string_view, std::size_t) { return std::size_t{1}; });
}

void SetCodePage(const std::string& name) {
    // Built before anything is replaced, so a throw leaves the current converter in place.
    auto converter = std::make_unique<Converter>(name);
    std::lock_guard lock(Lock());
    // The old converter is destroyed under the lock, when no conversion can be using it.
    Current() = std::move(converter);
}

std::string CodePage() {
    std::lock_guard lock(Lock());
    return Current()->Name();
}

}  // namespace platform::ansi
