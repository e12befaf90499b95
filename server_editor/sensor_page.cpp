#include "server_editor/sensor_page.h"

#include <string>

#include "server_editor/controls.h"
#include "server_editor/sys_set_form.h"

namespace quenmar {

SensorPage::SensorPage(TServerEditorForm& form, ui::TabSheet& page) {
    Label45 = Place<ui::Label>(&page, "Label45", 8, 10, 90, 13, "报警探头选择");
    SensorChnTabSet = Place<ui::TabSet>(&page, "SensorChnTabSet", 100, 6, 0, 21);
    BitBtn17 = Place<ui::BitBtn>(&page, "BitBtn17", 690, 552, 130, 25, "当前设置复制到...");

    LinkChnListView = Place<ui::ListView>(&page, "LinkChnListView", 16, 60, 220, 300);
    LinkChnListView->Checkboxes = true;
    LinkChnListView->RowSelect = true;
    LinkChnListView->AddColumn("联动通道", 100);
    LinkChnListView->AddColumn("联动预置位", 100);
    OutputChnListView = Place<ui::ListView>(&page, "OutputChnListView", 250, 60, 180, 300);
    OutputChnListView->Checkboxes = true;
    OutputChnListView->AddColumn("关联报警输出通道", 150);

    GroupBox17 = Place<ui::GroupBox>(&page, "GroupBox17", 450, 380, 370, 90, "报警设备选择");
    Place<ui::Label>(GroupBox17, "Label41", 12, 26, 70, 13, "设备类型：");
    ComboBox3 = Place<ui::ComboBox>(GroupBox17, "ComboBox3", 84, 22, 150, 21);
    ComboBox3->DropDownCount = 10;
    Label46 = Place<ui::Label>(GroupBox17, "Label46", 12, 58, 70, 13, "通讯端口：");
    AlarmComboBox = Place<ui::ComboBox>(GroupBox17, "AlarmComboBox", 84, 54, 90, 21);
    for (int port = 1; port <= 10; ++port) AlarmComboBox->Add("COM" + std::to_string(port));

    CheckBox66 = Place<ui::CheckBox>(&page, "CheckBox66", 450, 480, 300, 17,
                                     "报警探头手动布、撤防，取消时间表");
    CheckBox66->SetVisible(false);

    form.MarksModifiedOnChange({LinkChnListView, OutputChnListView});
    form.MarksModifiedOnClick({CheckBox66});
}

}  // namespace quenmar
