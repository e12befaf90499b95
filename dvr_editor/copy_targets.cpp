#include "dvr_editor/copy_targets.h"

#include <algorithm>

#include "dialogs/chn_select_form.h"

namespace quenmar {

namespace {

int Bounded(int count) {
    return std::clamp(count, 0, CopyTargetSet::kSize);
}

void End(CopyTargetSet& set) {
    set.Pending = 0;
    set.Targets.fill(0);
    set.Source = -1;
}

}  // namespace

bool PickCopyTargets(ui::Form& owner, CopyTargetSet& set, int count, int shown) {
    count = Bounded(count);
    TChnSelectForm dialog(&owner);
    dialog.ItemCount = count;
    dialog.WeekdayMode = 0;
    set.Targets.fill(0);
    set.Source = -1;
    if (dialog.ShowModal() != ui::mrOk) {
        set.Pending = 0;
        return false;
    }
    set.Pending = 1;
    set.Source = shown;
    for (int i = 0; i < count; ++i)
        set.Targets[static_cast<std::size_t>(i)] = i == shown || dialog.ChnListView->Checked(i);
    return true;
}

void ForEachStoreTarget(CopyTargetSet& set, int count, int shown,
                        const std::function<void(int)>& store) {
    count = Bounded(count);
    if (!set.Pending) {
        if (shown >= 0 && shown < count) store(shown);
        return;
    }
    for (int i = 0; i < count; ++i)
        if (set.Marks(i)) store(i);
    End(set);
}

void ShownItemChanged(CopyTargetSet& set, int shown) {
    if (set.Pending && shown != set.Source) End(set);
}

}  // namespace quenmar
