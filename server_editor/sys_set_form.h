// The recording-server editor: one frame shared by the two board families' forms. Where the
// forms differ, the difference is a parameter of the frame (EditorFamily); each page is a unit of
// its own that the frame builds, loads and writes in fixed orders.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "server_editor/board_family.h"
#include "server_editor/channel_copy.h"

namespace quenmar {

class SystemPage;
class VideoPage;
class MotionPage;
class SensorPage;
class ControlDevicesPage;
class UserPage;
class NoticePage;
class ScheduleEditor;
class OverlayPage;

// Apply's checks of entries that no writer could store.
enum class ApplyCheck { None, Title, Date, MotionArea, Centre, Mask };

// What sets the two forms apart, besides the pages' own key tables.
struct EditorFamily {
    BoardFamily id;
    const char* form_name;
    // PageControl1's pages by index: name and design caption.
    std::array<std::array<const char*, 2>, 8> pages;
    const char* ok_caption;
    bool cancel_button;
    // Apply's checks in this form's order.
    std::array<ApplyCheck, 5> checks;
    // OK's uploads: remote folder and name, and the pause after each.
    std::vector<std::array<const char*, 2>> uploads;
    std::uint32_t upload_pause_ms;
    int motion_rows, motion_columns, motion_cell_width, motion_cell_height;
};

class TServerEditorForm : public ui::Form {
  public:
    ~TServerEditorForm() override;

    const EditorFamily& Family() const { return family_; }
    BoardFamily FamilyId() const { return family_.id; }

    // PageControl1's pages that the frame shows by index.
    static constexpr int kVideoPage = 2, kMotionPage = 3, kPortPage = 6;

    ui::PageControl* PageControl1;
    ui::TabSheet* Page(int index) const { return PageControl1->Page(index); }
    ui::BitBtn* BitBtn1;  // OK
    ui::BitBtn* BitBtn2;  // QZ: cancel; KX: invisible
    ui::BitBtn* ApplyBitBtn;
    ui::Timer* ChangeShapeTimer;

    SystemPage& System() const { return *system_; }
    VideoPage& Video() const { return *video_; }
    MotionPage& Motion() const { return *motion_; }
    SensorPage& Sensor() const { return *sensor_; }
    ControlDevicesPage& ControlDevices() const { return *control_devices_; }
    UserPage& Users() const { return *user_; }
    NoticePage* Notice() const { return notice_.get(); }    // QZ only
    OverlayPage* Overlay() const { return overlay_.get(); }  // KX only

    // The form's own fields.
    std::uint8_t MotionMarkSet = 0, MotionMarkClear = 0;
    std::int32_t CurVideoChn = 0;
    std::uint8_t VideoCopyPending = 0;
    std::int32_t CurMotionChn = 0;
    std::uint8_t MotionCopyPending = 0;
    std::int32_t CurSensor = 0;
    std::uint8_t SensorCopyPending = 0;
    // Set while a loader fills controls: their change events then leave Apply alone.
    std::uint8_t Loading = 0;
    std::vector<std::uint8_t> VideoCopyTargets, MotionCopyTargets, SensorCopyTargets;
    std::int32_t SensorCount = 0;
    std::string ProfileFileName;  // QZ only
    std::int32_t ChannelCount = 0;

    // Every schedule editor of the pages, as each registers itself.
    std::vector<ScheduleEditor*> ScheduleEditors;

    ChannelCopyMask VideoCopy() { return {VideoCopyPending, VideoCopyTargets}; }
    ChannelCopyMask MotionCopy() { return {MotionCopyPending, MotionCopyTargets}; }
    ChannelCopyMask SensorCopy() { return {SensorCopyPending, SensorCopyTargets}; }

    // The operations of pages that arrive as units of their own, in the places where the frame
    // runs them; a page that is built sets its own, and the frame skips one left empty.
    struct PageOperations {
        // The user list: the administrator entry, the user file's names, no current entry.
        std::function<void()> LoadUsers;
        std::function<void()> LoadVideoChannelSettings, LoadMotionSettings, LoadAlarmDevices,
            LoadSensorSettings, LoadCameraCtrl, LoadEventSettings;
        // Takes each port list's port out of the other list once both are loaded.
        std::function<void()> ExcludePorts;
        // Each with the enabling of its page's controls.
        std::function<void()> LoadSmsSettings, LoadMailSettings;
        std::function<void()> RefreshCameraListNames;
        std::function<void()> WriteVideoChannelSettings, WriteMotionSettings,
            WriteAlarmCardSettings, WriteSensorSettings, WriteCameraCtrlPort, WriteEventSettings,
            WriteSmsSettings, WriteMailSettings;
    } Operations;

    // Handlers of the frame.
    void FormShow();
    void FormClose();
    void PageControl1Change();
    void SelectChnTabSetChange(int index);
    void AlarmChnTabSetChange(int index);
    void SensorChnTabSetChange(int index);
    void ChangeShapeTimerTimer();
    void ApplyBitBtnClick();
    void BitBtn1Click();
    // The shared change handler of every editable control: any edit outside a loader's run
    // enables Apply.
    void MarkModified();
    // Key release in a spin edit (QZ: the edit's range without its minimum; KX: nothing) and
    // the edit losing the focus (both forms: the whole range, so that the edit shows what Apply
    // will check and write).
    void SpinEdit2KeyUp(ui::SpinEdit& edit);
    void SpinEditExit(ui::SpinEdit& edit);

    // Wiring used by the pages.
    void MarksModifiedOnClick(std::initializer_list<ui::Control*> controls);
    void MarksModifiedOnChange(std::initializer_list<ui::Control*> controls);
    void ClampsOnKeyUp(std::initializer_list<ui::SpinEdit*> edits);

    using PositionTexts = std::array<std::array<const char*, 2>, 2>;

    // A message box of the editor: information icon, OK, caption by language.
    void Inform(const std::string& text);
    // The message of a staged copy that could not be written.
    void InformWriteFailed(const std::string& path);

    // Sets the texts of the frame and of every built page for LanguageChinese.
    void SetLanguage();
    // The QZ form's language choice: switches the texts, never a value or the Apply state.
    void CnRadioBtnClick();

  protected:
    explicit TServerEditorForm(const EditorFamily& family);

  private:
    // Runs a page's operation if the page has set it.
    static void Run(const std::function<void()>& operation);
    static void FillSelector(ui::TabSet& tabs, int count);
    void SwitchChannel(std::int32_t& current, int index, const std::function<void()>& load,
                       ChannelCopyMask copy);
    void BringSpinEditsIntoRange(ui::Control& root);
    bool RunChecks();
    bool CheckPosition(ui::Edit& x, ui::Edit& y, const PositionTexts& texts);
    void FailAt(ui::Control* focus, int page, const char* chinese, const char* english);
    void RunWriters();
    void SetScheduleTexts();
    void SetListRowTexts();

    const EditorFamily& family_;
    std::unique_ptr<SystemPage> system_;
    std::unique_ptr<VideoPage> video_;
    std::unique_ptr<MotionPage> motion_;
    std::unique_ptr<SensorPage> sensor_;
    std::unique_ptr<ControlDevicesPage> control_devices_;
    std::unique_ptr<UserPage> user_;
    std::unique_ptr<NoticePage> notice_;
    std::unique_ptr<OverlayPage> overlay_;
};

// Sets the form's Loading flag for a page loader's run and puts back what it was however the
// load ends, so that a load that stops early never leaves the form's edits unable to enable
// Apply.
class LoadingScope {
  public:
    explicit LoadingScope(TServerEditorForm& form) : form_(form), before_(form.Loading) {
        form_.Loading = 1;
    }
    ~LoadingScope() { form_.Loading = before_; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

  private:
    TServerEditorForm& form_;
    const std::uint8_t before_;
};

// Board types 1 and 2.
class TKXSysSetForm : public TServerEditorForm {
  public:
    TKXSysSetForm();
};

// Board type 3.
class TQZSysSetForm : public TServerEditorForm {
  public:
    TQZSysSetForm();
};

// The open editor of each family while it is shown; none otherwise.
extern TKXSysSetForm* KXSysSetForm;
extern TQZSysSetForm* QZSysSetForm;

}  // namespace quenmar
