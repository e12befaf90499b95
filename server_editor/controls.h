// Small helpers for building the pages' controls.
#pragma once

#include <initializer_list>

#include "common/layout.h"
#include "platform/ui/ui.h"

namespace quenmar {

// The limits are set before the value, so min already lies inside them when it becomes the
// starting value.
inline ui::SpinEdit* PlaceSpinEdit(ui::Control* parent, const char* name, int left, int top,
                                   int width, int min, int max) {
    auto* e = Place<ui::SpinEdit>(parent, name, left, top, width, 22);
    e->SetMinValue(min);
    e->SetMaxValue(max);
    e->SetValue(min);
    return e;
}

// The entries must not be null, as each is dereferenced.
inline void SetEnabled(std::initializer_list<ui::Control*> controls, bool enabled) {
    for (ui::Control* c : controls) c->SetEnabled(enabled);
}

}  // namespace quenmar
