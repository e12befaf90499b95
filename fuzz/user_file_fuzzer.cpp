// The user file on any bytes, as a staged User.vrk read by the user page of either form
// (110- or 112-byte records): the list shows the administrator and every whole record's name;
// records are kept as their bytes, so parsing and serializing give the file back; a file read
// whole is saved back byte for byte without an edit, and one that was not is refused and never
// sent back. One scripted deletion removes exactly its record; one scripted change of a right
// changes that right's byte and no other byte of the file.
//
// Input: byte 0 chooses the form (bit 0: QZ or KX), whether the last row is deleted (bit 1),
// whether instead one right of the last row is toggled (bit 2) and which (bits 3-7, modulo the
// rights); the rest is the file.
#include "common/call_state.h"
#include "common/staged_files.h"
#include "fuzz/fuzz_support.h"
#include "platform/services_testing.h"
#include "platform/ui/testing.h"
#include "server_editor/sys_set_form.h"
#include "server_editor/user_file.h"
#include "server_editor/user_page.h"

namespace {

using fuzz::Check;
using quenmar::BoardFamily;

constexpr char kUserFile[] = "User.vrk";

// One editor per form, built once: the page reloads the file on every input. They live until
// the process ends, past the form library's own statics.
quenmar::TServerEditorForm& Editor(bool kx) {
    static const bool state = [] {
        platform::testing::ResetServices();
        quenmar::ResetCallState();
        quenmar::StagingFolder = (fuzz::Scratch() / "staging").string() + "/";
        std::filesystem::create_directories(quenmar::StagingFolder);
        return true;
    }();
    (void)state;
    static quenmar::TServerEditorForm* const qz = new quenmar::TQZSysSetForm();
    static quenmar::TServerEditorForm* const kx_form = new quenmar::TKXSysSetForm();
    return kx ? *kx_form : *qz;
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool kx = data[0] & 1;
    const bool delete_last = data[0] & 2;
    const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    const BoardFamily family = kx ? BoardFamily::KX : BoardFamily::QZ;

    // Both record sizes keep every byte, whatever the file holds.
    for (BoardFamily f : {BoardFamily::KX, BoardFamily::QZ})
        Check(quenmar::SerializeUserFile(quenmar::ParseUserFile(Bytes(file), f)) == Bytes(file),
              "parsing and serializing the user file changed it");

    quenmar::TServerEditorForm& editor = Editor(kx);
    quenmar::UserPage& page = editor.Users();
    ui::testing::Reset();
    const fuzz::fs::path path = std::string(quenmar::StagingFolder) + kUserFile;
    fuzz::WriteBytes(path, file);
    quenmar::ClearStagedFiles();
    quenmar::MarkStaged(kUserFile);
    page.FillList();

    const std::size_t record = quenmar::UserLayout(family).record_size;
    const quenmar::UserFile model = quenmar::ParseUserFile(Bytes(file), family);
    const auto& rows = page.ListBoxUser->Items();
    Check(page.Users().size() == file.size() / record, "the page holds another number of records");
    Check(rows.size() == 1 + model.records.size(), "the list shows another number of users");
    for (std::size_t i = 0; i < model.records.size(); ++i)
        Check(rows[i + 1] == model.records[i].Name(), "row " + std::to_string(i + 1) +
                                                          " shows another name than its record");
    // An empty file is whole too: a server without accounts.
    const bool whole = file.size() % record == 0;
    Check(page.FileWhole() == whole, "the page took a damaged file for whole, or the reverse");
    if (!whole) Check(!quenmar::IsStaged(kUserFile), "a user file not read whole goes back");

    if (data[0] & 4 && whole && rows.size() >= 2) {
        const int last = static_cast<int>(rows.size()) - 1;
        page.ListBoxUser->ClearSelection();
        page.ListBoxUser->SetItemIndex(last);
        page.ListBoxUser->SetSelected(last, true);
        if (!page.MayManageUsers()) return 0;
        page.ChangeUserClick();
        // The row reaches the first record that stores its record's name byte for byte: an
        // earlier record of the same stored name is the one that changes.
        const std::string name = model.records.back().StoredName();
        std::size_t index = 0;
        while (model.records[index].StoredName() != name) ++index;
        const std::size_t right = (data[0] >> 3) % page.UserChkBox.size();
        ui::CheckBox& box = *page.UserChkBox[right];
        if (!box.Enabled()) return 0;
        // The form is never shown, so the box is ticked as the program would tick it.
        const bool checked = !box.Checked();
        box.SetChecked(checked);
        page.BitBtnAddOverClick();
        std::string expected = file;
        expected[index * record + quenmar::kUserRightsOffset + right] = checked ? 1 : 0;
        const std::string now = fuzz::ReadBytes(path);
        for (std::size_t at = 0; at < std::max(now.size(), expected.size()); ++at)
            if (at >= now.size() || at >= expected.size() || now[at] != expected[at])
                fuzz::Fail("a change of right " + std::to_string(right) + " of record " +
                           std::to_string(index) + " changed byte " + std::to_string(at) +
                           " (field offset " + std::to_string(at % record) + ")");
        return 0;
    }
    if (!delete_last || rows.size() < 2) {
        if (whole) {
            Check(page.SaveUsers(), "saving the user file failed");
            Check(fuzz::ReadBytes(path) == file, "saving without an edit changed the user file");
        }
        return 0;
    }

    const int last = static_cast<int>(rows.size()) - 1;
    // The form is never shown, so the row is picked as the program would pick it.
    page.ListBoxUser->ClearSelection();
    page.ListBoxUser->SetItemIndex(last);
    page.ListBoxUser->SetSelected(last, true);
    // A login without the user-management right finds the button disabled.
    Check(page.SubbUser->Enabled() == page.MayManageUsers(), "the delete button ignores the right");
    if (!page.MayManageUsers()) return 0;
    page.SubbUserClick();
    if (!whole) {
        Check(fuzz::ReadBytes(path) == file, "a refused deletion changed the user file");
        return 0;
    }
    // The row's own record goes, whatever its name holds (blanks, bytes that are no text, a name
    // that an earlier record shares); every other byte stays.
    quenmar::UserFile expected = model;
    expected.records.pop_back();
    Check(Bytes(fuzz::ReadBytes(path)) == quenmar::SerializeUserFile(expected),
          "deleting the last user changed other bytes of the file");
    return 0;
}
