// The recording-server editor as a whole, through ShowSetupForm on a served sample site with one
// of its files replaced by the fuzzer's bytes, in both forms and both languages, every page
// shown:
//   - opening and showing the pages change no staged copy, but where a loader completes its
//     file by design; without an edit, Apply and OK change none and OK uploads them as shown;
//   - after an Apply that stores what the form shows, a second Apply writes nothing (the form
//     shows what it wrote), one scripted edit changes only its own key, and OK uploads exactly
//     the staged copies.
//
// Input: byte 0 chooses the site (bit 0: QZ or KX), the language (bit 1) and the road (bit 2:
// without an edit, or with one); byte 1 chooses the file; the rest are its bytes.
#include <stdlib.h>

#include <cctype>
#include <set>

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

constexpr char kEditIp[] = "10.20.30.40";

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
Files WithoutEdit(quenmar::TServerEditorForm& f, const fs::path& staging) {
    const Files opened = Staged(staging);
    fuzz::ShowEveryPage(f);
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

// Returns the staged copies as OK found them.
Files WithEdit(quenmar::TServerEditorForm& f, const fs::path& staging) {
    fuzz::ShowEveryPage(f);
    f.ApplyBitBtnClick();
    const Files stored = Staged(staging);
    f.ApplyBitBtnClick();
    CheckSame(Staged(staging), stored, "by a second Apply: the form does not show what it wrote");

    auto& ip = f.Get<ui::Edit>("WebIPEdit");
    f.PageControl1->UserSelect(quenmar::TServerEditorForm::kPortPage);
    if (ip.EffectivelyEnabled() && ip.UserSetText(kEditIp)) {
        Check(f.ApplyBitBtn->Enabled(), "an edit left Apply disabled");
        f.ApplyBitBtn->UserClick();
        const Files edited = Staged(staging);
        // Apply stops at a check that it told the user about; nothing is written then.
        if (f.ApplyBitBtn->Enabled()) {
            Check(!ui::testing::Messages().empty(), "Apply stopped without a message");
            CheckSame(edited, stored, "by an Apply that stopped");
        } else {
            for (const auto& [name, bytes] : stored)
                if (name != "SysSet.Ext")
                    Check(edited.at(name) == bytes, name + " changed by an edit of SysSet.Ext");
            const std::string& before = stored.at("SysSet.Ext");
            const std::string& after = edited.at("SysSet.Ext");
            if (before != after)
                fuzz::CheckOnlyKeyChanged(fuzz::SplitRawLines(before), fuzz::SplitRawLines(after),
                                          "Http Options", "WebSiteIP", kEditIp);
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
        at_ok = edit ? WithEdit(*editor, staging) : WithoutEdit(*editor, staging);
    });
    Check(ShowSetupForm("127.0.0.1", 0x1234, "admin", sample.password, 5050) == -1,
          "ShowSetupForm did not show the editor");
    Check(shown, "the editor was not shown");

    // What reached the server: the staged copies that OK uploaded, and every other file as it
    // was.
    std::set<std::string> uploaded;
    for (const tc::CallRecord& call : tc::ReadCallsLog(site.string()))
        if (call.function == "QZ_UploadFile") uploaded.insert(FileName(call.remote));
    Files expected = before;
    for (auto& [path, bytes] : expected)
        for (const auto& [name, staged] : at_ok)
            if (FileName(name) == FileName(path) && uploaded.count(FileName(path))) bytes = staged;
    CheckSame(ServerFiles(site), expected, "on the server");
    return 0;
}
