/*
 * Takes the channels to copy to from a modal dialog and later runs the page's write over them;
 * both steps work on the page's own state through the references in the mask.
 */
#include "server_editor/channel_copy.h"

#include "dialogs/chn_select_form.h"

namespace quenmar {

bool ChooseCopyTargets(ui::Form& owner, ChannelCopyMask copy, int count, int current) {
    TChnSelectForm dialog(&owner);
    dialog.ItemCount = count;
    dialog.WeekdayMode = 0;
    if (dialog.ShowModal() != ui::mrOk) return false;
    copy.Pending = 1;
    copy.Targets.assign(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i)
        copy.Targets[static_cast<std::size_t>(i)] = i == current || dialog.ChnListView->Checked(i);
    return true;
}

void ForEachWriteTarget(ChannelCopyMask copy, int current, const std::function<void(int)>& write,
                        const std::function<void(int)>& every) {
    if (!copy.Pending) {
        write(current);
        return;
    }
    for (std::size_t i = 0; i < copy.Targets.size(); ++i) {
        ui::ProcessMessages();
        if (every) every(static_cast<int>(i));
        if (copy.Targets[i]) write(static_cast<int>(i));
    }
    // Reached only when no write raised; the mask is a copy, but its reference clears the page's
    // own byte.
    copy.Pending = 0;
}

}  // namespace quenmar
