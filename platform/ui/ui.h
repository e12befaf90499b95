// The form and control library the editors and dialogs are written in, all units at once.
//
// A retained-mode control tree: each control object owns its state and events and is the truth;
// a backend mirrors it (platform/ui/backend.h). The native build uses the headless backend (no
// windows; modal forms go to a test driver), the Windows build real common controls.
//
// Setter rules that the forms rely on:
//  - CheckBox/RadioButton::SetChecked, Edit::SetText, SpinEdit::SetValue, TrackBar::SetPosition
//    and list-view row changes fire OnClick/OnChange as a user edit would, and only when the
//    value really changes.
//  - ComboBox::SetItemIndex fires nothing; an index outside the list selects nothing (-1, "").
//  - SpinEdit::SetValue clamps to MinValue..MaxValue unless both are equal.
//  - Disabling or hiding a control never changes its value; its setters keep working.
// User input (the User* methods, and the Win32 backend's notifications) goes through the same
// setters, inside a dispatch boundary that lets no exception escape (see Dispatch).
//
// Units: controls.h (core, events), std_controls.h, ext_controls.h, com_controls.h, forms.h,
// graphics.h.
#pragma once

#include "platform/ui/com_controls.h"
#include "platform/ui/controls.h"
#include "platform/ui/ext_controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/graphics.h"
#include "platform/ui/std_controls.h"
