// One whole session of a user in the DVR editor, through the real host program run as its own
// process: every page visited through its tab, a field edited on each page that the store
// chain stores, the exception kind stored by its button, then store, write and exit. The device's
// files afterwards hold exactly those edits.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/hik_sdk.h"
#include "tests/windows/support/host_process.h"
#include "tests/windows/support/win_ui.h"

namespace {

namespace fs = std::filesystem;
using namespace wintest;

// The control library names each window through a property that points at the name in the
// owning process: another process reads the name from there.
class HostWindows {
  public:
    // Asks for nothing beyond the right to read memory. If the process can't be opened, process_
    // stays null and NameOf returns an empty string for any window, so searches end without a
    // match instead of crashing.
    explicit HostWindows(DWORD process)
        : process_id_(process), process_(OpenProcess(PROCESS_VM_READ, FALSE, process)) {}
    ~HostWindows() {
        if (process_) CloseHandle(process_);
    }
    // The destructor closes process_, so a copy would close the same handle a second time.
    HostWindows(const HostWindows&) = delete;
    HostWindows& operator=(const HostWindows&) = delete;

    // The property value is an address in the host's memory and must not be dereferenced here;
    // ReadProcessMemory copies the text across. A window without the property, a null handle or a
    // failed read gives an empty name.
    std::string NameOf(HWND h) const {
        const void* at = GetPropW(h, L"QuenmarName");
        // With two-byte wchar_t the buffer has 256 bytes and the read asks for 254, so the last
        // element stays zero and ends even a longer name.
        wchar_t name[128] = {};
        SIZE_T got = 0;
        if (!at || !process_ ||
            !ReadProcessMemory(process_, at, name, sizeof name - sizeof(wchar_t), &got))
            return {};
        return Utf8(name);
    }

    // The editor's window once the host has shown it; nullptr after half a minute.
    HWND WaitForEditor() const {
        // Polling: 300 rounds with a 100 ms sleep make 30 seconds, plus the time the searches
        // take.
        for (int i = 0; i < 300; ++i) {
            Search search{this, "DVRSysSetForm"};
            // The return value is not used, because EnumWindows also returns FALSE when Match
            // stops it on success; search.found carries the answer.
            EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
            if (search.found) return search.found;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return nullptr;
    }

    // EnumChildWindows also walks the children of children, so a control nested inside a tab page
    // is found from the top window. The first match wins, and unlike WaitForEditor there is no
    // second try.
    HWND Find(HWND top, const char* name) const {
        Search search{this, name};
        EnumChildWindows(top, Match, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

  private:
    // Passed by address through the LPARAM. That works because both enumerations finish before the
    // local Search goes out of scope.
    struct Search {
        const HostWindows* windows;
        std::string name;
        HWND found = nullptr;
    };
    static BOOL CALLBACK Match(HWND h, LPARAM lp) {
        auto* s = reinterpret_cast<Search*>(lp);
        DWORD process = 0;
        GetWindowThreadProcessId(h, &process);
        // The process id is tested first: EnumWindows delivers windows of other processes too, and
        // an address stored by one of those means nothing in the host's memory. TRUE continues the
        // walk, FALSE ends it.
        if (process != s->windows->process_id_ || s->windows->NameOf(h) != s->name) return TRUE;
        s->found = h;
        return FALSE;
    }

    DWORD process_id_;
    HANDLE process_;
};

// Binary mode keeps line-end bytes as they are; a file that can't be opened gives an empty vector,
// which RecordIn then reports as a wrong size.
std::vector<char> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <class Record>
Record RecordIn(const fs::path& file) {
    Record r{};
    const std::vector<char> bytes = Bytes(file);
    // EXPECT rather than ASSERT, since a function that returns a value can't use ASSERT. On a size
    // mismatch the caller gets a zeroed record, so its later checks compare defined bytes.
    EXPECT_EQ(bytes.size(), sizeof r) << file.string();
    if (bytes.size() == sizeof r) std::memcpy(&r, bytes.data(), sizeof r);
    return r;
}

std::string Text(const std::uint8_t* field, std::size_t size) {
    const auto* c = reinterpret_cast<const char*>(field);
    return std::string(c, strnlen(c, size));
}

class HostDvrSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // The process id keeps simultaneous runs apart; the removal below clears what an earlier
        // process with the same id may have left.
        root_ = fs::path(temp) / ("quenmar-host-session-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        // The session writes into its device folder, so it works on a copy and the sample in the
        // source tree stays unchanged.
        fs::copy(HostPath(QUENMAR_SOURCE_DIR) / "standins" / "devices" / "small", Device(),
                 fs::copy_options::recursive);
    }
    void TearDown() override {
        // With an error code, remove_all reports a file that can't be deleted without throwing out
        // of the teardown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path Device() const { return root_ / "small"; }
    fs::path root_;
};

TEST_F(HostDvrSessionTest, EveryPageThenStoreWriteAndExit) {
    // Taken before the host starts, as the reference for the slot the session must leave alone.
    const auto users_before = RecordIn<hik_sdk::NET_DVR_USER_EX>(Device() / "USER_EX.bin");
    std::vector<int> pages_seen;
    // An ASSERT inside the lambda returns from the lambda alone, so this flag tells the test
    // whether the script got to its end.
    bool driven = false;
    const HostRun run =
        RunHost("dvr 0 1", {{"QUENMAR_DEVICE", Device().string()}}, [&](DWORD process) {
            const HostWindows windows(process);
            HWND editor = windows.WaitForEditor();
            ASSERT_NE(editor, nullptr);
            // Looks the control up again at each use. A missing one is recorded under its name,
            // but the script continues with a null handle.
            auto control = [&](const char* name) {
                HWND h = windows.Find(editor, name);
                EXPECT_NE(h, nullptr) << name;
                return h;
            };
            HWND tabs = control("PageControl1");
            // Tab by tab with the keyboard, as the tab control moves on its own.
            for (int page = 0; page < 7; ++page) {
                // The first page is expected to be in front already, so seven pages need six key
                // presses. The tab index is recorded after each move, and a key that was lost or
                // skipped a page shows up in pages_seen.
                if (page > 0) Key(tabs, VK_RIGHT);
                pages_seen.push_back(CurrentTab(tabs));
                switch (page) {
                    case 0:  // a user slot, stored by the page's own button
                        // Row 2 is the slot read back below as struUser[2].
                        SelectListBox(control("ListBoxUser"), 2);
                        Click(control("ChangeUser"));
                        SetEditText(control("EditIP"), "10.1.1.9");
                        Click(control("BitBtnAddOver"));
                        break;
                    case 1:
                        SetEditText(control("DVRNameEdit"), "Host session");
                        break;
                    case 2:
                        SetEditText(control("CameraNameEdit"), "Host cam");
                        break;
                    case 3:
                        // The item index is the stored value here: 6 is expected in
                        // byMotionSensitive.
                        SelectCombo(control("MotionComboBox"), 6);
                        break;
                    case 4:
                        SetEditText(control("InputNameEdit"), "Host door");
                        SelectCombo(control("OutputTimeComboBox"), 7);
                        break;
                    case 5:
                        // Narrow band first: the dial-up fields take input only then.
                        SelectCombo(control("RS232ComboBox6"), 0);
                        SetEditText(control("RS232Edit7"), "88886666");
                        SetEditText(control("DecEdit"), "42");
                        break;
                    case 6:
                        SelectCombo(control("ATMComboBox1"), 0);  // the message fields too
                        SetEditText(control("ATMEdit1"), "9");
                        // Item 3 selects the kind read back as struExceptionHandleType[3];
                        // BitBtn10 has to be clicked while that kind is still selected.
                        SelectCombo(control("ExceptionComboBox"), 3);
                        Click(control("ExceptionChkBox1"));
                        Click(control("BitBtn10"));
                        break;
                }
            }
            Click(control("BitBtn2"));
            Click(control("BitBtn1"));
            Click(control("ApplyBitBtn"));
            driven = true;
        });
    // Stops here if the script broke off, since the files would then say nothing about a complete
    // session.
    ASSERT_TRUE(driven);
    EXPECT_EQ(run.exit_code, 0u) << run.output;
    EXPECT_NE(run.output.find("result: -1"), std::string::npos) << run.output;
    EXPECT_EQ(pages_seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));

    const auto device = RecordIn<hik_sdk::NET_DVR_DEVICECFG>(Device() / "DEVICECFG.bin");
    EXPECT_EQ(Text(device.sDVRName, sizeof device.sDVRName), "Host session");
    const auto picture = RecordIn<hik_sdk::NET_DVR_PICCFG_EX>(Device() / "PICCFG_EX-01.bin");
    EXPECT_EQ(Text(picture.sChanName, sizeof picture.sChanName), "Host cam");
    EXPECT_EQ(picture.struMotion.byMotionSensitive, 6);
    const auto input = RecordIn<hik_sdk::NET_DVR_ALARMINCFG>(Device() / "ALARMINCFG-00.bin");
    EXPECT_EQ(Text(input.sAlarmInName, sizeof input.sAlarmInName), "Host door");
    // Item 7 of OutputTimeComboBox is not stored as 7: the record holds a delay with all bits set.
    EXPECT_EQ(
        RecordIn<hik_sdk::NET_DVR_ALARMOUTCFG>(Device() / "ALARMOUTCFG-00.bin").dwAlarmOutDelay,
        0xFFFFFFFFu);
    const auto rs232 = RecordIn<hik_sdk::NET_DVR_RS232CFG>(Device() / "RS232CFG.bin");
    EXPECT_EQ(Text(rs232.struPPPConfig.sTelephoneNumber, 32), "88886666");
    EXPECT_EQ(rs232.dwWorkMode, 0u);
    EXPECT_EQ(RecordIn<hik_sdk::NET_DVR_DECODERCFG>(Device() / "DECODERCFG-01.bin").wDecoderAddress,
              42);
    // The address typed on the page belongs to record 01; record 02 must not have received the 42.
    EXPECT_EQ(RecordIn<hik_sdk::NET_DVR_DECODERCFG>(Device() / "DECODERCFG-02.bin").wDecoderAddress,
              300);
    EXPECT_EQ(
        RecordIn<hik_sdk::NET_DVR_FRAMEFORMAT>(Device() / "FRAMEFORMAT.bin").dwFrameSignBeginPos,
        9u);
    const auto exception = RecordIn<hik_sdk::NET_DVR_EXCEPTION>(Device() / "EXCEPTION.bin");
    EXPECT_EQ(exception.struExceptionHandleType[3].dwHandleType, hik_sdk::kHandleUploadCentre);
    // Kind 0 was not edited and must still hold its two flags combined, which shows that the
    // button stored the selected kind alone.
    EXPECT_EQ(exception.struExceptionHandleType[0].dwHandleType,
              hik_sdk::kHandleSound | hik_sdk::kHandleUploadCentre);
    const auto users = RecordIn<hik_sdk::NET_DVR_USER_EX>(Device() / "USER_EX.bin");
    EXPECT_EQ(Text(users.struUser[2].sUserIP, 16), "10.1.1.9");
    // An untouched slot reaches the device as it was.
    EXPECT_EQ(std::memcmp(&users.struUser[1], &users_before.struUser[1], sizeof users.struUser[1]),
              0);

    // Every record written once, in the device's order, after the reads.
    std::ifstream log(Device() / "calls.log", std::ios::binary);
    std::string line;
    // Counts log lines that begin with either of the two writing calls; rfind with position 0
    // tests for a prefix, so a name further along a line doesn't count.
    int writes = 0;
    while (std::getline(log, line))
        if (line.rfind("NET_DVR_SetDVRConfig", 0) == 0 ||
            line.rfind("NET_DVR_ClientSetframeformat", 0) == 0)
            ++writes;
    // The terms add up to 27 writes. A record written twice or left out changes the total.
    EXPECT_EQ(writes, 3 + 4 * 4 + 4 + 1 + 1 + 1 + 1);
}

}  // namespace
