// Small helpers for building the pages' controls.
#pragma once

#include <initializer_list>

#include "platform/ui/ui.h"

namespace quenmar {

// A control at its design place, with its design caption.
template <class T>
T* Place(ui::Control* parent, const char* name, int left, int top, int width, int height,
         const char* caption = nullptr) {
    auto* c = new T(parent, name);
    c->SetBounds(left, top, width, height);
    if (caption) c->SetCaption(caption);
    return c;
}

inline ui::SpinEdit* PlaceSpinEdit(ui::Control* parent, const char* name, int left, int top,
                                   int width, int min, int max) {
    auto* e = Place<ui::SpinEdit>(parent, name, left, top, width, 22);
    e->SetMinValue(min);
    e->SetMaxValue(max);
    e->SetValue(min);
    return e;
}

inline void SetEnabled(std::initializer_list<ui::Control*> controls, bool enabled) {
    for (ui::Control* c : controls) c->SetEnabled(enabled);
}

}  // namespace quenmar
