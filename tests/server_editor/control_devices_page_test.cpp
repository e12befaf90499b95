// The control-devices page end to end: the camera rows and the PTZ port loaded from the site's
// CameraSet.Ext, the camera dialog's edits written to the staged copy at once, the port written
// by Apply, and the PTZ port kept out of the alarm box's port list.
#include "dialogs/cam_set_form.h"
#include "editor_fixture.h"

namespace editor_test {
namespace {

using quenmar::TCamSetForm;

struct Camera {
    int type, address, protocol, baud;
};

// CameraSet.Ext as the sample generator lays it out.
std::string CameraSetText(int port, const std::vector<Camera>& cameras) {
    std::string text = "[Camera Ctrl]\r\nCtrlPort=" + std::to_string(port) + "\r\n";
    for (std::size_t n = 0; n < cameras.size(); ++n) {
        const Camera& c = cameras[n];
        text += "\r\n[ENCODER" + std::to_string(n) + "]\r\nCamType=" + std::to_string(c.type) +
                "\r\nCamNo=" + std::to_string(c.address) + "\r\nProtocol=" +
                std::to_string(c.protocol) + "\r\nBaudrate=" + std::to_string(c.baud) + "\r\n";
    }
    return text;
}

// The sample sites' cameras.
std::vector<Camera> SampleCameras(bool kx) {
    if (kx) return {{1, 12, 4, 2}, {2, 23, 7, 0}, {1, 34, 13, 4}, {2, 45, 16, 1}};
    std::vector<Camera> cameras;
    const int bauds[] = {0, 1, 2, 4};
    for (int n = 0; n < 16; ++n) cameras.push_back({1 + n % 2, 20 + 5 * n, 5 + n % 12, bauds[n % 4]});
    return cameras;
}

// A row as the list shows it, hidden columns included.
std::vector<std::string> Row(ui::Form& f, int row) {
    const auto& list = f.Get<ui::ListView>("ListView2");
    std::vector<std::string> parts{list.Item(row).caption};
    for (int sub = 0; sub < 7; ++sub) parts.push_back(list.SubItem(row, sub));
    return parts;
}

std::vector<std::string> RowOf(int channel, const Camera& c) {
    return {std::to_string(channel + 1), quenmar::CamTypes[c.type], std::to_string(c.address),
            quenmar::PtzProtocols[c.protocol], quenmar::BaudRates[c.baud],
            std::to_string(c.type), std::to_string(c.protocol), std::to_string(c.baud)};
}

std::vector<std::string> Items(ui::Form& f, const char* name) {
    return f.Get<ui::ComboBox>(name).Items();
}

// Queues the camera dialog's user: `check` sees the dialog as the page preset it, then the
// camera's values are chosen and OK pressed.
void AnswerCameraDialog(std::function<void(TCamSetForm&)> check, std::optional<Camera> chosen) {
    uit::PushDriver([check, chosen](ui::Form& shown) {
        auto& d = dynamic_cast<TCamSetForm&>(shown);
        if (check) check(d);
        if (!chosen) {
            EXPECT_TRUE(d.BitBtn2->UserClick());
            return;
        }
        EXPECT_TRUE(d.ComboBox2->UserSelect(chosen->type));
        if (d.SpinEdit1->Enabled()) EXPECT_TRUE(d.SpinEdit1->UserSetText(std::to_string(chosen->address)));
        EXPECT_TRUE(d.ComboBox3->UserSelect(chosen->protocol));
        EXPECT_TRUE(d.ComboBox4->UserSelect(chosen->baud));
        EXPECT_TRUE(d.BitBtn1->UserClick());
    });
}

TEST_P(BothFormsTest, ShowsTheCamerasInTheEditorsLanguage) {
    const auto cameras = SampleCameras(IsKX());
    for (const std::uint16_t language : {1033, 2052}) {
        SCOPED_TRACE(language);
        Open(
            [&](TServerEditorForm& f) {
                auto& list = f.Get<ui::ListView>("ListView2");
                ASSERT_EQ(list.Count(), f.ChannelCount);
                for (int n = 0; n < list.Count(); ++n)
                    EXPECT_EQ(Row(f, n), RowOf(n, cameras[static_cast<std::size_t>(n)])) << n;
                EXPECT_EQ(f.Get<ui::ComboBox>("PTZComboBox").Text(), IsKX() ? "COM3" : "COM7");
                EXPECT_EQ(list.Columns()[1].caption, language == 1033 ? "Camera type" : "摄像机类型");
                EXPECT_FALSE(ApplyEnabled(f));
            },
            language);
        EXPECT_EQ(quenmar::CamTypes[1], language == 1033 ? "Indoor camera" : "室内摄像机");
    }
}

// Every camera and the port changed through the page: the whole file is what the page shows.
TEST_P(BothFormsTest, EditsEveryCameraAndThePort) {
    auto cameras = SampleCameras(IsKX());
    std::string after_edits, after_apply;
    bool apply_after_edits = true;
    Open([&](TServerEditorForm& f) {
        auto& list = f.Get<ui::ListView>("ListView2");
        for (int n = 0; n < list.Count(); ++n) {
            const Camera old = cameras[static_cast<std::size_t>(n)];
            const Camera next{(old.type + 1) % 3, old.address + 1, (old.protocol + 1) % 17,
                              (old.baud + 1) % 5};
            AnswerCameraDialog(
                [&, n, old](TCamSetForm& d) {
                    EXPECT_EQ(d.ComboBox1->Text(), std::to_string(n + 1));
                    EXPECT_FALSE(d.ComboBox1->Enabled());
                    EXPECT_EQ(d.ComboBox2->Items(),
                              std::vector<std::string>(quenmar::CamTypes.begin(),
                                                       quenmar::CamTypes.end()));
                    EXPECT_EQ(d.ComboBox3->Count(), 17);
                    EXPECT_EQ(d.ComboBox2->ItemIndex(), old.type);
                    EXPECT_EQ(d.SpinEdit1->Text(), std::to_string(old.address));
                    EXPECT_EQ(d.ComboBox3->ItemIndex(), old.protocol);
                    EXPECT_EQ(d.ComboBox4->ItemIndex(), old.baud);
                },
                next);
            ShowPageOf(list);
            ASSERT_TRUE(list.UserSelect(n));
            // Odd rows through the double click, even ones through the button.
            if (n % 2)
                EXPECT_TRUE(list.UserDblClick());
            else
                Click(f, "BitBtn15");
            EXPECT_EQ(Row(f, n), RowOf(n, next));
            cameras[static_cast<std::size_t>(n)] = next;
        }
        EXPECT_EQ(uit::PendingDrivers(), 0u);
        // The camera edits are in the staged copy at once; they are no edit for Apply.
        after_edits = Staged("CameraSet.Ext");
        apply_after_edits = ApplyEnabled(f);
        Pick(f, "PTZComboBox", f.Get<ui::ComboBox>("PTZComboBox").IndexOf("COM5"));
        Click(f, "ApplyBitBtn");
        after_apply = Staged("CameraSet.Ext");
    });
    const int port = IsKX() ? 2 : 6;
    EXPECT_EQ(after_edits, CameraSetText(port, cameras));
    EXPECT_FALSE(apply_after_edits);
    EXPECT_EQ(after_apply, CameraSetText(4, cameras));
    EXPECT_TRUE(uit::Messages().empty());
}

// The QZ form's language switch renames the rows from their positions, an edited row included.
TEST_F(EditorTest, LanguageSwitchRenamesTheCameraRows) {
    UseSite("qz");
    Open([&](TServerEditorForm& f) {
        AnswerCameraDialog(nullptr, Camera{2, 9, 16, 4});
        auto& list = Shown<ui::ListView>(f, "ListView2");
        ASSERT_TRUE(list.UserSelect(3));
        Click(f, "BitBtn15");
        EXPECT_EQ(Row(f, 3)[1], "Outdoor camera");
        Click(f, "CnRadioBtn");
        EXPECT_EQ(Row(f, 3), (std::vector<std::string>{"4", "室外摄像机", "9", "PELCO-D-3协议",
                                                       "19200", "2", "16", "4"}));
        EXPECT_EQ(Row(f, 0)[1], "室内摄像机");
        EXPECT_EQ(f.Get<ui::ListView>("ListView2").Columns()[3].caption, "控制协议");
        EXPECT_FALSE(ApplyEnabled(f));
    });
}

TEST_P(BothFormsTest, EditsSeveralCamerasKeepingTheirAddresses) {
    auto cameras = SampleCameras(IsKX());
    const std::string before = ReadText(SiteFile("CameraSet.Ext"));
    std::string after;
    Open([&](TServerEditorForm& f) {
        auto& list = f.Get<ui::ListView>("ListView2");
        AnswerCameraDialog(
            [](TCamSetForm& d) {
                for (ui::ComboBox* c : {d.ComboBox1, d.ComboBox2, d.ComboBox3, d.ComboBox4})
                    EXPECT_EQ(c->ItemIndex(), -1) << c->Name();
                EXPECT_FALSE(d.SpinEdit1->Enabled());
                EXPECT_EQ(d.SpinEdit1->Text(), "");
            },
            Camera{2, 0, 9, 4});
        ShowPageOf(list);
        for (int row : {0, 1, 3}) list.SetSelected(row, true);
        Click(f, "BitBtn15");
        for (int row : {0, 1, 3}) {
            Camera& c = cameras[static_cast<std::size_t>(row)];
            c = {2, c.address, 9, 4};
            EXPECT_EQ(Row(f, row), RowOf(row, c)) << row;
        }
        EXPECT_EQ(Row(f, 2), RowOf(2, cameras[2]));
        after = Staged("CameraSet.Ext");
    });
    EXPECT_EQ(after, CameraSetText(IsKX() ? 2 : 6, cameras));
    EXPECT_NE(after, before);
}

TEST_P(BothFormsTest, CameraEditWithoutSelectionOrCancelledChangesNothing) {
    const std::string before = ReadText(SiteFile("CameraSet.Ext"));
    std::string after;
    Open([&](TServerEditorForm& f) {
        auto& list = f.Get<ui::ListView>("ListView2");
        ShowPageOf(list);
        // No row selected: neither the button nor a double click opens the dialog.
        AnswerCameraDialog([](TCamSetForm&) { ADD_FAILURE() << "dialog shown"; }, std::nullopt);
        Click(f, "BitBtn15");
        EXPECT_TRUE(list.UserDblClick());
        EXPECT_EQ(uit::PendingDrivers(), 1u);
        uit::Reset();
        const auto row = Row(f, 1);
        AnswerCameraDialog(
            [](TCamSetForm& d) {
                EXPECT_TRUE(d.ComboBox2->UserSelect(0));
                EXPECT_TRUE(d.ComboBox3->UserSelect(0));
            },
            std::nullopt);
        ASSERT_TRUE(list.UserSelect(1));
        Click(f, "BitBtn15");
        EXPECT_EQ(Row(f, 1), row);
        after = Staged("CameraSet.Ext");
    });
    EXPECT_EQ(after, before);
}

// A site without CameraSet.Ext: every row shows the defaults, Apply adds only the port, and a
// camera edit adds only its own section.
TEST_P(BothFormsTest, MissingFileShowsTheDefaults) {
    fs::remove(SiteFile("CameraSet.Ext"));
    std::vector<std::string> staged;
    Open([&](TServerEditorForm& f) {
        for (int n = 0; n < f.ChannelCount; ++n)
            EXPECT_EQ(Row(f, n), RowOf(n, {0, n + 1, 0, 3})) << n;
        EXPECT_EQ(f.Get<ui::ComboBox>("PTZComboBox").Text(), "COM1");
        ApplyUnchanged(f);
        // The writer's name for the file that it creates.
        staged.push_back(Staged("CameraSet.ext"));
        AnswerCameraDialog(
            [](TCamSetForm& d) { EXPECT_EQ(d.SpinEdit1->Text(), "2"); }, Camera{1, 2, 3, 2});
        auto& list = f.Get<ui::ListView>("ListView2");
        ShowPageOf(list);
        ASSERT_TRUE(list.UserSelect(1));
        Click(f, "BitBtn15");
        staged.push_back(Staged("CameraSet.ext"));
    });
    ASSERT_EQ(staged.size(), 2u);
    EXPECT_EQ(staged[0], "[Camera Ctrl]\r\nCtrlPort=0\r\n");
    EXPECT_EQ(staged[1],
              "[Camera Ctrl]\r\nCtrlPort=0\r\n[ENCODER1]\r\nCamNo=2\r\nCamType=1\r\nProtocol=3\r\n"
              "Baudrate=2\r\n");
}

// Stored values the page cannot show as they are, through load and Apply.
TEST_F(EditorTest, DamagedCameraValues) {
    struct Case {
        const char* name;
        std::vector<std::array<const char*, 3>> stored;  // section, key, value
        std::vector<std::string> row0;                   // what row 0 shows
        const char* port;
        std::vector<std::pair<std::string, std::string>> written;  // by an unchanged Apply
    };
    const Case cases[] = {
        {"port above COM10",
         {{"Camera Ctrl", "CtrlPort", "12"}},
         {"1", "Indoor camera", "12", "PELCO-D-1 protocol", "4800", "1", "4", "2"},
         "COM1",
         {{"CtrlPort=12", "CtrlPort=0"}}},
        {"negative port",
         {{"Camera Ctrl", "CtrlPort", "-1"}},
         {"1", "Indoor camera", "12", "PELCO-D-1 protocol", "4800", "1", "4", "2"},
         "COM1",
         {{"CtrlPort=-1", "CtrlPort=0"}}},
        {"positions outside the name tables",
         {{"ENCODER0", "CamType", "3"}, {"ENCODER0", "Protocol", "-2"}, {"ENCODER0", "Baudrate", "9"}},
         {"1", "", "12", "", "", "3", "-2", "9"},
         "COM3",
         {}},
        {"address outside 1 .. 127 and no number",
         {{"ENCODER0", "CamNo", "300"}, {"ENCODER0", "CamType", "1z"}},
         {"1", "Fixed camera", "300", "PELCO-D-1 protocol", "4800", "0", "4", "2"},
         "COM3",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Site());
        UseSite("kx");
        for (const auto& [section, key, value] : c.stored)
            SetSiteKey(section, key, value, "CameraSet.Ext");
        const std::string before = ReadText(SiteFile("CameraSet.Ext"));
        std::string after;
        Open([&](TServerEditorForm& f) {
            EXPECT_EQ(Row(f, 0), c.row0);
            EXPECT_EQ(f.Get<ui::ComboBox>("PTZComboBox").Text(), c.port);
            ApplyUnchanged(f);
            after = Staged("CameraSet.Ext");
        });
        EXPECT_EQ(after, WithLines(before, c.written));
    }
}

// A one-row edit shows a stored address clamped into the dialog's range, and OK writes what
// the dialog showed.
TEST_F(EditorTest, OneRowEditClampsTheAddress) {
    UseSite("kx");
    SetSiteKey("ENCODER2", "CamNo", "300", "CameraSet.Ext");
    const std::string before = ReadText(SiteFile("CameraSet.Ext"));
    std::string after;
    Open([&](TServerEditorForm& f) {
        uit::PushDriver([](ui::Form& shown) {
            auto& d = dynamic_cast<TCamSetForm&>(shown);
            EXPECT_EQ(d.SpinEdit1->Text(), "127");
            EXPECT_TRUE(d.BitBtn1->UserClick());
        });
        auto& list = f.Get<ui::ListView>("ListView2");
        ShowPageOf(list);
        ASSERT_TRUE(list.UserSelect(2));
        EXPECT_TRUE(list.UserDblClick());
        EXPECT_EQ(list.SubItem(2, 1), "127");
        after = Staged("CameraSet.Ext");
    });
    EXPECT_EQ(after, WithLines(before, {{"CamNo=300", "CamNo=127"}}));
}

// OK uploads the camera edits with the other files, also when nothing waits for Apply; closing
// without OK leaves them in the staged copy only.
TEST_P(BothFormsTest, CameraEditsReachTheServerWithOk) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        const std::string before = ReadText(SiteFile("CameraSet.Ext"));
        std::string staged;
        Open([&](TServerEditorForm& f) {
            AnswerCameraDialog(nullptr, Camera{0, 99, 1, 1});
            auto& list = f.Get<ui::ListView>("ListView2");
            ShowPageOf(list);
            ASSERT_TRUE(list.UserSelect(0));
            Click(f, "BitBtn15");
            staged = Staged("CameraSet.Ext");
            if (ok) Click(f, "BitBtn1");
        });
        ASSERT_NE(staged, before);
        EXPECT_EQ(ReadText(SiteFile("CameraSet.Ext")), ok ? staged : before);
    }
}

TEST_P(BothFormsTest, AFailedCameraWriteIsShownAndKeepsTheRow) {
    Open([&](TServerEditorForm& f) {
        fs::remove(StagedFile("CameraSet.Ext"));
        fs::create_directory(StagedFile("CameraSet.Ext"));
        const auto row = Row(f, 0);
        AnswerCameraDialog(nullptr, Camera{0, 99, 1, 1});
        auto& list = f.Get<ui::ListView>("ListView2");
        ShowPageOf(list);
        ASSERT_TRUE(list.UserSelect(0));
        Click(f, "BitBtn15");
        EXPECT_EQ(Row(f, 0), row);
        ASSERT_EQ(uit::Messages().size(), 1u);
        EXPECT_EQ(uit::Messages()[0].text,
                  "Cannot write the file: " + quenmar::StagingFolder + "CameraSet.ext");
        EXPECT_EQ(uit::Messages()[0].owner, f.Name());
    });
}

// Without an alarm box model the PTZ list offers every port, and each PTZ port chosen leaves
// the (disabled) alarm list.
TEST_F(EditorTest, PtzPortLeavesTheAlarmListWithoutAModel) {
    UseSite("kx");  // BaseType 0, CtrlPort 2
    std::string sysset_before = ReadText(SiteFile("SysSet.Ext")), sysset_after;
    Open([&](TServerEditorForm& f) {
        EXPECT_EQ(Items(f, "PTZComboBox"), PortsWithout({}));
        EXPECT_EQ(Items(f, "AlarmComboBox"), PortsWithout({3}));
        EXPECT_FALSE(f.Get<ui::Control>("AlarmComboBox").Enabled());
        for (int pick : {0, 9, 4}) {
            Pick(f, "PTZComboBox", pick);
            EXPECT_EQ(Items(f, "PTZComboBox"), PortsWithout({}));
            EXPECT_EQ(Items(f, "AlarmComboBox"), PortsWithout({pick + 1}));
            EXPECT_EQ(f.Get<ui::ComboBox>("AlarmComboBox").ItemIndex(), -1);
            EXPECT_TRUE(ApplyEnabled(f));
        }
        Click(f, "ApplyBitBtn");
        sysset_after = Staged("SysSet.Ext");
    });
    // The disabled alarm list writes no port.
    EXPECT_EQ(sysset_after, sysset_before);
}

}  // namespace
}  // namespace editor_test
