// The control-devices page (CameraSet.Ext): the serial port on which the server sends PTZ
// commands, and per video channel the camera type, decoder address, PTZ protocol and baud rate.
// The cameras are edited through the camera dialog and written to the staged file at once; only
// the port waits for Apply.
//
// The PTZ port list and the alarm box's port list on the alarm-input page never offer the port
// that the other one uses: the show handler takes each list's port out of the other once both
// are loaded, and every change of either port (or of the alarm box model) refills the list it
// affects without the other's port.
#pragma once

#include <optional>
#include <span>

#include "platform/ui/ui.h"
#include "server_editor/captions.h"

namespace quenmar {

class TServerEditorForm;

// One row of ListView2 for video channel n: caption n + 1; sub-items 0 to 3 the shown camera
// type, decoder address, protocol and baud rate; sub-items 4 to 6 (hidden columns) the positions
// in CamTypes, PtzProtocols and BaudRates that the names are shown from.
struct CameraCtrlEntry {
    enum SubItem { TypeName, Address, ProtocolName, BaudName, Type, Protocol, Baud };
};

class ControlDevicesPage {
  public:
    ControlDevicesPage(TServerEditorForm& form, ui::TabSheet& page);

    std::span<const CaptionRow> Captions() const;

    void LoadCameraCtrl();
    void WriteCameraCtrlPort();
    // The shown names of every camera row in the language of the name tables.
    void RefreshCameraListNames();
    // The show handler's step once the alarm box and the cameras are loaded.
    void ExcludePorts();

    void BitBtn15Click();
    void ListView2DblClick();
    void PTZComboBoxChange();
    void AlarmComboBoxChange();

    ui::GroupBox* GroupBox7;
    ui::Label* Label26;
    ui::ComboBox* PTZComboBox;
    ui::Label* Label44;
    ui::ListView* ListView2;
    ui::BitBtn* BitBtn15;

  private:
    ui::ComboBox& AlarmComboBox() const;
    // The alarm box's port while a model is chosen; none otherwise.
    std::optional<int> AlarmPort() const;
    // Writes one camera's four keys, then shows them in its row.
    void StoreCamera(int row, const std::string& address, int type, int protocol, int baud);

    TServerEditorForm& form_;
};

}  // namespace quenmar
