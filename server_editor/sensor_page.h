// The alarm-input page: one alarm input at a time from SensorSet.Ext (armed, contact type,
// linked video channels with their PTZ presets, switched alarm outputs, arming schedule), a
// copy of the shown input to others, and the alarm box: its model and serial port (BaseType and
// BaseAddr of SysSet.Ext, written by the system page) and its two input counts (AlarmCard.Ext).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile.h"
#include "platform/ui/ui.h"
#include "server_editor/board_family.h"
#include "server_editor/captions.h"
#include "server_editor/key_table.h"

namespace quenmar {

class TServerEditorForm;
class ScheduleEditor;

// LinkChnString: 36 triples, one per video channel; the first character "1" links the channel
// to the input, the other two hold its PTZ preset as two decimal digits ("00": none).
constexpr int kLinkTriples = 36;
constexpr std::size_t kLinkChnLength = 3 * kLinkTriples;

struct ChannelLink {
    bool linked = false;
    int preset = 0;  // 0 .. 99
};

// Triple `channel` of a stored value, counted in bytes of the code page; a short value reads as
// if padded with "0". Preset characters that are not two digits read as no preset.
ChannelLink DecodeChannelLink(std::string_view stored, int channel);
// The stored value with the triples of the given channels replaced; the value is padded with
// "0" to its 108 bytes of the code page, and everything past the given channels stays as
// stored. A preset
// outside 0 .. 99 keeps the stored digits.
std::string EncodeChannelLinks(std::string stored, const std::vector<ChannelLink>& links);

// The most alarm box models a file may name; a larger count is taken as this.
constexpr int kMaxAlarmDevices = 256;

// AlarmDeviceList: the empty text (no alarm box), then the models 1 .. Count of AlarmCard.Ext,
// Count raised to at least 4; a blank name gives the built-in name of its position.
std::vector<std::string> AlarmDeviceList(const platform::IniFile& alarm_card, BoardFamily family);

class SensorPage {
  public:
    SensorPage(TServerEditorForm& form, ui::TabSheet& page);
    ~SensorPage();

    std::span<const CaptionRow> Captions() const;

    void LoadAlarmDevices();
    void WriteAlarmCardSettings();
    void LoadSensorSettings();
    void WriteSensorSettings();

    // Whether an Apply of this call changed the staged AlarmCard.Ext, which OK then sends.
    bool AlarmCardWritten() const { return alarm_card_written_; }

    void ComboBox3Change();
    void LinkChnListViewDblClick();

    ui::Label* Label45;
    ui::TabSet* SensorChnTabSet;
    ui::CheckBox* CheckBox11;
    ui::GroupBox* GroupBox9;
    ui::RadioButton *RadioButton3, *RadioButton4;
    ui::ListView* LinkChnListView;
    ui::ListView* OutputChnListView;
    ui::GroupBox* GroupBox6;
    std::unique_ptr<ScheduleEditor> Schedule;  // the input's arming schedule, in GroupBox6
    ui::BitBtn* BitBtn17;
    ui::GroupBox* GroupBox17;
    ui::ComboBox* ComboBox3;
    ui::Label* Label46;
    ui::ComboBox* AlarmComboBox;
    ui::SpinEdit *SpinEdit8, *SpinEdit9;
    ui::SpinEdit* SpinEdit13;  // KX only, hidden
    ui::CheckBox* CheckBox66;

  private:
    void ShowLinks(std::string_view stored);
    // Stores the page into input n's sections; a copy to other inputs leaves out the defence
    // zone, which belongs to each input.
    void WriteInput(const platform::IniFile& ini, int n, bool copying,
                    const std::array<std::string, 7>& days);

    TServerEditorForm& form_;
    std::optional<KeyTable> armed_, zone_, outputs_, counts_;
    bool alarm_card_written_ = false;
};

}  // namespace quenmar
