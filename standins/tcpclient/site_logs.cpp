// Reading back the stand-in's logs, for tests of the stand-in and of its callers.
#include <charconv>
#include <string_view>

#include "platform/services.h"
#include "standins/standin_folder.h"
#include "standins/tcpclient/tcpclient_standin.h"

namespace standins::tcpclient {
namespace {

std::vector<std::string> ReadLines(const std::string& site_folder, const char* name) {
    std::vector<std::string> lines;
    const auto bytes = platform::ReadFileBytes(standins::JoinPath(site_folder, name));
    if (!bytes) return lines;
    const std::string text(bytes->begin(), bytes->end());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line feed still counts and runs to the end of the text.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole field: from_chars would stop at the "x" of "12x" and report
    // success.
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::optional<CallRecord> ParseCall(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // Two tabs in a row give an empty field, so the fields keep their positions.
        fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    if (fields.size() != 8) return std::nullopt;
    CallRecord call;
    call.function = fields[0];
    call.remote = fields[1];
    call.local = fields[2];
    call.user = fields[3];
    call.host = fields[4];
    // "-" leaves the port empty; other text must be a number.
    if (fields[5] != "-") {
        std::int32_t port = 0;
        if (!ParseNumber(fields[5], port)) return std::nullopt;
        call.port = port;
    }
    if (!ParseNumber(fields[6], call.time_ms) || !ParseNumber(fields[7], call.result)) {
        return std::nullopt;
    }
    return call;
}

}  // namespace

std::vector<CallRecord> ReadCallsLog(const std::string& site_folder) {
    std::vector<CallRecord> calls;
    for (const std::string& line : ReadLines(site_folder, kCallsLog)) {
        if (auto call = ParseCall(line)) calls.push_back(std::move(*call));
    }
    return calls;
}

std::vector<std::string> ReadCommandsLog(const std::string& site_folder) {
    return ReadLines(site_folder, kCommandsLog);
}

}  // namespace standins::tcpclient
