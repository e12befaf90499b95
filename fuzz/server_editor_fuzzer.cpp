// The recording-server editor as a whole, through ShowSetupForm on a served sample site with one
// of its files replaced by the fuzzer's bytes, in both forms and both languages, every page
// shown:
//   - opening and showing the pages change no staged copy, but where a loader completes its
//     file by design; without an edit, Apply and OK change none and OK uploads them as shown;
//   - after an Apply that stores what the form shows, a second Apply writes nothing (the form
//     shows what it wrote), one scripted edit changes only its own key, and OK uploads exactly
//     the staged copies.
//
// Input: byte 0 chooses the site (bit 0: QZ or KX), the language (bit 1), the road (bit 2:
// without an edit, or with one) and the channel or input each selector shows (bits 3-7);
// byte 1 chooses the file (modulo their count) and the scripted edit (its high four bits); the
// rest are the file's bytes.
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "common/call_state.h"
#include "entry/exports.h"
#include "fuzz/editor_support.h"
#include "fuzz/ini_diff.h"
#include "platform/services_testing.h"
#include "platform/ui/testing.h"
#include "server_editor/sys_set_form.h"
#include "standins/tcpclient/tcpclient_standin.h"

namespace {

using fuzz::Check;
using Files = std::map<std::string, std::string>;
namespace fs = fuzz::fs;
namespace tc = standins::tcpclient;

// The scripted edits: one control of each page and the text typed into it. After Apply, the
// key that control stands for is the only one that changed in any staged file.
struct ScriptedEdit {
    const char* control;
    const char* text;
};
constexpr ScriptedEdit kEdits[] = {
    {"WebIPEdit", "10.20.30.40"},      {"AutoLoginUserEdit", "fuzzer7"},
    {"SwitchTimeSpinEdit", "17"},      {"CameraNameEdit", "Cam Q7"},
    {"TerminalNoEdit", "77"},          {"CoverXEdit", "12"},
    {"SpinEdit8", "9"},                {"EMAILEdit1", "m7@example.com"},
    {"ExchangeEdit", "EX7"},           {"ChgStateSpinEdit", "33"},
};

struct Sample {
    const char* name;
    const char* password;
    Files files;                        // by path below the site folder, site.ini included
    std::vector<std::string> editable;  // the server's files, in name order
};

std::vector<Sample>& Samples() {
    static std::vector<Sample> samples = [] {
        std::vector<Sample> s = {{"qz", "qzAdmin#1", {}, {}}, {"kx", "kxAdmin#1", {}, {}}};
        for (Sample& sample : s) {
            sample.files =
                fuzz::Files(fs::path(QUENMAR_SOURCE_DIR) / "standins/sites" / sample.name);
            // Logs that a run of the stand-in left in the source tree are no part of the site.
            sample.files.erase(tc::kCallsLog);
            sample.files.erase(tc::kCommandsLog);
            for (const auto& [path, bytes] : sample.files)
                if (path != tc::kSiteIni) sample.editable.push_back(path);
        }
        return s;
    }();
    return samples;
}

// The server's configuration files, without the stand-in's own.
Files ServerFiles(const fs::path& site) {
    Files files = fuzz::Files(site);
    for (const char* own : {tc::kSiteIni, tc::kCallsLog, tc::kCommandsLog}) files.erase(own);
    return files;
}

Files Staged(const fs::path& staging) {
    std::error_code ec;
    return fs::is_directory(staging, ec) ? fuzz::Files(staging) : Files{};
}

// The file name of a site path or a remote one ("SysConfig\\SysSet.Ext"), in lower case: the
// server's names carry no letter case.
std::string FileName(const std::string& path) {
    std::string name = path.substr(path.find_last_of("\\/") + 1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The files whose loaders bring them to what their pages show, by design: the SMS page
// rewrites a phone list whose count or keys do not match the numbers it found, the motion page
// completes short grid rows with zeros when it shows a channel.
bool RepairedOnLoad(const std::string& name) {
    return FileName(name) == "smsset.ext" || FileName(name) == "alarmset.ext";
}

void CheckSame(const Files& now, const Files& before, const std::string& when) {
    for (const auto& [name, bytes] : before) {
        const auto it = now.find(name);
        Check(it != now.end() && it->second == bytes, name + " changed " + when);
    }
    Check(now.size() == before.size(), "a file appeared " + when);
}

// Returns the staged copies as OK found them.
Files WithoutEdit(quenmar::TServerEditorForm& f, const fs::path& staging, unsigned choice) {
    const Files opened = Staged(staging);
    fuzz::ShowEveryPage(f, choice);
    ui::testing::RunTimers();
    const Files shown = Staged(staging);
    for (const auto& [name, bytes] : opened)
        if (!RepairedOnLoad(name))
            Check(shown.count(name) && shown.at(name) == bytes,
                  name + " changed while the pages were shown");
    Check(shown.size() == opened.size(), "a staged copy appeared while the pages were shown");
    Check(!f.ApplyBitBtn->Enabled(), "Apply is enabled without an edit");
    f.ApplyBitBtn->UserClick();
    CheckSame(Staged(staging), shown, "by Apply without an edit");
    f.BitBtn1->UserClick();
    return shown;
}

// The section of line `i` of `lines`: the last header above it.
std::string SectionAbove(const std::vector<fuzz::RawLine>& lines, std::size_t i) {
    while (i-- > 0) {
        const std::string t = fuzz::Trim(fuzz::ansi::FromAnsi(lines[i].text));
        if (t.starts_with('[') && t.find(']') != std::string::npos)
            return fuzz::Trim(t.substr(1, t.rfind(']') - 1));
    }
    return "";
}

// One staged file changed by one key write of `value`: the key is the one on the first line
// that differs (rewritten, added, or the key of a section added at the end).
void CheckOneKeyWritten(const std::string& name, const std::string& before,
                        const std::string& after, const std::string& value) {
    const auto b = fuzz::SplitRawLines(before), a = fuzz::SplitRawLines(after);
    std::size_t i = 0;
    while (i < b.size() && i < a.size() && b[i] == a[i]) ++i;
    const bool new_section = a.size() == b.size() + 2 && i + 1 >= b.size();
    const std::size_t key_line = new_section ? b.size() + 1 : std::min(i, a.size() - 1);
    const std::string raw = fuzz::Trim(fuzz::ansi::FromAnsi(a[key_line].text));
    const std::string key = fuzz::Trim(raw.substr(0, std::min(raw.find('='), raw.size())));
    const std::string section = SectionAbove(a, key_line);
    fuzz::CheckOnlyKeyChanged(b, a, section, key, value);
}

// Returns the staged copies as OK found them.
Files WithEdit(quenmar::TServerEditorForm& f, const fs::path& staging, unsigned choice,
               const ScriptedEdit& edit) {
    fuzz::ShowEveryPage(f, choice);
    f.ApplyBitBtnClick();
    const Files stored = Staged(staging);
    f.ApplyBitBtnClick();
    CheckSame(Staged(staging), stored, "by a second Apply: the form does not show what it wrote");

    auto* control = dynamic_cast<ui::Edit*>(f.FindControl(edit.control));
    if (control) fuzz::ShowSheetOf(*control);
    std::string typed = edit.text;
    // A control that already shows the text gets another one, so that the typing is an edit.
    if (control && control->Text() == typed) typed.back() = typed.back() == '7' ? '8' : '7';
    if (control && control->EffectivelyEnabled() && control->UserSetText(typed)) {
        Check(f.ApplyBitBtn->Enabled(), std::string("an edit of ") + edit.control +
                                            " left Apply disabled");
        ui::testing::ClearMessages();
        f.ApplyBitBtn->UserClick();
        const Files edited = Staged(staging);
        // Apply stops at a check that it told the user about; nothing is written then.
        if (f.ApplyBitBtn->Enabled()) {
            Check(!ui::testing::Messages().empty(), "Apply stopped without a message");
            CheckSame(edited, stored, "by an Apply that stopped");
        } else {
            std::vector<std::string> changed;
            for (const auto& [name, bytes] : stored)
                if (edited.at(name) != bytes) changed.push_back(name);
            Check(edited.size() == stored.size(), "a staged copy appeared by an edit's Apply");
            Check(changed.size() <= 1, std::string("an edit of ") + edit.control + " changed " +
                                           changed.front() + " and " + changed.back());
            // The text the control holds after Apply is what was stored (a spin edit brings
            // its text into its range).
            for (const std::string& name : changed)
                CheckOneKeyWritten(name, stored.at(name), edited.at(name),
                                   fuzz::Trim(control->Text()));
        }
    }
    const Files at_ok = Staged(staging);
    f.BitBtn1->UserClick();
    return at_ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const Sample& sample = Samples()[data[0] & 1];
    const bool chinese = data[0] & 2;
    const bool edit = data[0] & 4;
    const unsigned choice = data[0] >> 3;
    const ScriptedEdit& scripted = kEdits[(data[1] >> 4) % std::size(kEdits)];
    const std::string& mutated = sample.editable[data[1] % sample.editable.size()];

    platform::testing::ResetServices();
    quenmar::ResetCallState();
    ui::testing::Reset();
    const fs::path root = fuzz::FreshFolder("server");
    const fs::path site = root / "site", staging = root / "win" / "Temp";
    for (const auto& [path, bytes] : sample.files) fuzz::WriteBytes(site / path, bytes);
    fuzz::WriteBytes(site / mutated,
                     std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
    fs::create_directories(root / "win");
    platform::testing::SetWindowsDirectory((root / "win").string());
    platform::testing::SetSystemDefaultLangID(chinese ? 2052 : 1033);
    setenv(tc::kSiteVariable, site.c_str(), 1);
    const Files before = ServerFiles(site);

    bool shown = false;
    Files at_ok;
    ui::testing::PushDriver([&](ui::Form& form) {
        auto* editor = dynamic_cast<quenmar::TServerEditorForm*>(&form);
        Check(editor != nullptr, "ShowSetupForm showed another form");
        shown = true;
        for (const auto& [name, bytes] : Staged(staging))
            for (const auto& [path, server] : before)
                if (FileName(path) == FileName(name) && !RepairedOnLoad(name))
                    Check(bytes == server, name + " changed while the editor was opened");
        at_ok = edit ? WithEdit(*editor, staging, choice, scripted)
                     : WithoutEdit(*editor, staging, choice);
    });
    Check(ShowSetupForm("127.0.0.1", 0x1234, "admin", sample.password, 5050) == -1,
          "ShowSetupForm did not show the editor");
    Check(shown, "the editor was not shown");

    // What reached the server: the staged copies that OK uploaded, and every other file as it
    // was. A file of the form's list that the server did not hold arrives as staged: the QZ
    // form sends its SMS and mail files, which no download brings, from the staged copies its
    // notice page makes (also on a site whose system file was changed to name the QZ boards).
    std::map<std::string, std::string> uploaded;  // by file name: the remote path
    for (const tc::CallRecord& call : tc::ReadCallsLog(site.string()))
        if (call.function == "QZ_UploadFile") uploaded[FileName(call.remote)] = call.remote;
    Files expected = before;
    for (const auto& [name, staged] : at_ok) {
        const auto sent = uploaded.find(FileName(name));
        if (sent == uploaded.end()) continue;
        bool held = false;
        for (auto& [path, bytes] : expected)
            if (FileName(name) == FileName(path)) bytes = staged, held = true;
        if (!held) {
            std::string path = sent->second;
            std::replace(path.begin(), path.end(), '\\', '/');
            expected[path] = staged;
        }
    }
    CheckSame(ServerFiles(site), expected, "on the server");
    return 0;
}
