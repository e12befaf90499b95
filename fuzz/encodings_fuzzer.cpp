// The value encodings that several pages share, on any text: parse, build and parse again
// gives what the first parse gave, and a text the page leaves alone is built back unchanged.
//
// Input: the first byte chooses the encoding (modulo the table's size), the rest is the text.
// An encoding is one row of kEncodings: a parse into what the page shows and a build of the
// stored text from it. The record-mode names are those of the editor's language.
#include <functional>
#include <utility>
#include <vector>

#include "common/call_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/ui/ui.h"
#include "server_editor/file_access.h"
#include "server_editor/schedule_editor.h"
#include "server_editor/sensor_page.h"

namespace {

using fuzz::Check;
using namespace quenmar;

// What a list view shows: each row's caption, check and sub-items.
struct Rows {
    std::vector<std::string> captions;
    std::vector<bool> checked;
    std::vector<std::vector<std::string>> sub_items;
    bool operator==(const Rows&) const = default;
};

Rows RowsOf(const ui::ListView& list) {
    Rows rows;
    for (int i = 0; i < list.Count(); ++i) {
        rows.captions.push_back(list.Item(i).caption);
        rows.checked.push_back(list.Checked(i));
        rows.sub_items.push_back(list.Item(i).sub_items);
    }
    return rows;
}

// One list view of a form, as the pages hold theirs.
struct ListHost {
    ui::Form form{nullptr, "Form"};
    ui::ListView* list = new ui::ListView(&form, "List");
};

struct Encoding {
    const char* name;
    // Parses `text` and builds it again; returns what the parse showed and the built text.
    std::function<std::pair<std::string, std::string>(const std::string& text)> round;
    // The built text must equal the parsed one (the encoding keeps what it does not show).
    bool keeps_text;
};

std::string Show(const Rows& r) {
    std::string s;
    for (std::size_t i = 0; i < r.captions.size(); ++i)
        s += r.captions[i] + (r.checked[i] ? "+" : "-") +
             (r.sub_items[i].empty() ? "" : r.sub_items[i][0]) + " ";
    return s;
}

// ScheduleDayString in one of its row forms.
Encoding ScheduleDay(const char* name, ScheduleRowForm form) {
    return {name,
            [form](const std::string& text) {
                const std::vector<ScheduleRow> rows = ParseScheduleDay(text, form);
                std::string shown;
                for (const ScheduleRow& row : rows) {
                    shown += row.start;
                    for (const std::string& sub : row.sub_items) shown += "|" + sub;
                    shown += "; ";
                }
                return std::pair{shown, BuildScheduleDay(rows, form)};
            },
            false};
}

const Encoding kEncodings[] = {
    {"ComPortIndex",
     [](const std::string& text) {
         const int index = ComPortIndex(text);
         Check(index >= 0 && index < 10, "port index out of range");
         return std::pair{std::to_string(index), "COM" + std::to_string(index + 1)};
     },
     false},
    {"DriveUseString",
     [](const std::string& text) {
         ListHost host;
         FillDriveList(*host.list, text);
         return std::pair{Show(RowsOf(*host.list)), UpdateDriveUseString(text, *host.list)};
     },
     true},
    {"ChannelFlagString",
     [](const std::string& text) {
         ListHost host;
         AddOutputRows(*host.list);
         DecodeChannelFlags(*host.list, text);
         const std::string built = EncodeChannelFlags(*host.list);
         Check(built.size() == kOutputRows, "the flags are not 32 characters");
         return std::pair{Show(RowsOf(*host.list)), built};
     },
     false},
    ScheduleDay("ScheduleDayString times", ScheduleRowForm::Times),
    ScheduleDay("ScheduleDayString frame rates", ScheduleRowForm::FrameRates),
    ScheduleDay("ScheduleDayString record modes", ScheduleRowForm::RecordMode),
    ScheduleDay("ScheduleDayString sensitivities", ScheduleRowForm::Sensitivity),
    {"LinkChnString",
     [](const std::string& text) {
         std::vector<ChannelLink> links;
         std::string shown;
         for (int channel = 0; channel < kLinkTriples; ++channel) {
             const ChannelLink link = DecodeChannelLink(text, channel);
             Check(link.preset >= 0 && link.preset <= 99, "preset out of range");
             links.push_back(link);
             shown += (link.linked ? "+" : "-") + std::to_string(link.preset) + " ";
         }
         const std::string built = EncodeChannelLinks(text, links);
         Check(built.size() >= kLinkChnLength, "the links are shorter than 36 triples");
         return std::pair{shown, built};
     },
     false},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const bool names = (quenmar::FillDeviceNameTables(), true);
    (void)names;
    const Encoding& e = kEncodings[data[0] % std::size(kEncodings)];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto [shown, built] = e.round(text);
    const auto [shown_again, built_again] = e.round(built);
    Check(shown_again == shown, std::string(e.name) + ": the built text shows '" + shown_again +
                                    "', the stored one '" + shown + "'");
    Check(built_again == built, std::string(e.name) + ": building twice differs");
    if (e.keeps_text) Check(built == text, std::string(e.name) + ": a text left alone changed");
    return 0;
}
