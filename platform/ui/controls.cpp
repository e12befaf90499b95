/*
 * Implements the base behaviour that controls share: a tree in which a parent owns its children,
 * state setters that tell the backend's peer about real changes, and the entry points for user
 * input. Setters store the new value first and then call Notify, so a peer reading the control
 * back sees the new state. Input takes the opposite path: a User method checks Operable, then runs
 * the handler inside Dispatch, which turns exceptions into a message box and a false result. Font,
 * visibility and enabled queries are answered by walking up the parents.
 */
#include "platform/ui/controls.h"

#include <algorithm>

#include "platform/profile.h"
#include "platform/ui/backend.h"
#include "platform/ui/com_controls.h"
#include "platform/ui/ext_controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/hooks.h"

namespace ui {

// ---------------------------------------------------------------------------------------------
// Control

Control::Control(Control* parent, std::string name) : name_(std::move(name)), parent_(parent) {
    // A parent takes ownership here and deletes the child in its own destructor, so a parented
    // control must come from new. Derived constructors have not run yet, so virtual calls made
    // during ControlAdded still resolve to Control.
    if (parent_) {
        parent_->Adopt(this);
        backend::ControlAdded(*this);
    }
}

Control::~Control() {
    // Each child's destructor calls Release on this object, which shrinks children_ and ends the
    // loop below. Deleting from the back keeps the indexes of the remaining children unchanged.
    backend::ControlRemoved(*this);
    while (!children_.empty()) delete children_.back();
    // When the form itself is being destroyed, its Form part is already gone and the cast in
    // ParentForm gives null, so active_ is not touched.
    if (Form* f = ParentForm(); f && f != this && f->active_ == this) f->active_ = nullptr;
    if (parent_) parent_->Release(this);
    if (detail::Hooks* hooks = detail::InstalledHooks()) hooks->ControlGone(*this);
    peer_.reset();
}

void Control::Adopt(Control* child) { children_.push_back(child); }

void Control::Release(Control* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    const int index = static_cast<int>(it - children_.begin());
    children_.erase(it);
    // Called after the erase, so overrides see the reduced child count along with the old index.
    // For example, a Notebook showing page 2 of three that loses page 0 gets index 0 and moves to
    // page 1, which is the same page as before.
    ChildRemoved(index);
}

Form* Control::ParentForm() {
    Control* c = this;
    while (c->parent_) c = c->parent_;
    return dynamic_cast<Form*>(c);
}

Control* Control::FindControl(std::string_view name) {
    if (name_ == name) return this;
    // Depth-first in order of creation: with duplicate names, a match deep inside an earlier child
    // wins over a later sibling.
    for (Control* c : children_)
        if (Control* found = c->FindControl(name)) return found;
    return nullptr;
}

void Control::Notify(Change what, int index) {
    if (peer_) peer_->Changed(what, index);
}

void Control::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Notify(Change::Bounds);
}

void Control::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Notify(Change::Text);
}

void Control::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Notify(Change::Enabled);
}

void Control::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    Notify(Change::Visible);
}

bool Control::Showing() const {
    // A form ends the recursion, so a control counts as showing only while its form is modal and
    // visible.
    if (const auto* f = dynamic_cast<const Form*>(this)) return f->Modal() && visible_;
    if (!visible_ || !parent_) return false;
    if (auto* nb = dynamic_cast<const Notebook*>(parent_); nb && nb->Page(nb->PageIndex()) != this)
        return false;
    if (auto* ts = dynamic_cast<const TabSheet*>(this); ts && ts->Owner()->ActivePage() != ts)
        return false;
    return parent_->Showing();
}

bool Control::EffectivelyEnabled() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

bool Control::Operable() const {
    // Stops below the root, so unlike EffectivelyEnabled it ignores the root's flags when asked
    // about a descendant. The final return matters for a control without a parent, which is judged
    // by its own enabled flag alone.
    for (const Control* c = this; c && c->parent_; c = c->parent_) {
        if (!c->enabled_ || !c->visible_) return false;
        if (auto* nb = dynamic_cast<const Notebook*>(c->parent_);
            nb && nb->Page(nb->PageIndex()) != c)
            return false;
        if (auto* ts = dynamic_cast<const TabSheet*>(c); ts && ts->Owner()->ActivePage() != ts)
            return false;
    }
    return enabled_;
}

const Font& Control::GetFont() const {
    if (parent_font_ && parent_) return parent_->GetFont();
    return font_;
}

namespace {
void NotifyFontTree(Control& c, void (*notify)(Control&)) {
    notify(c);
    // A child with its own font ends the descent, because controls below it inherit from that
    // child and not from here.
    for (Control* child : c.Children())
        if (child->ParentFont()) NotifyFontTree(*child, notify);
}
}  // namespace

void Control::SetFont(Font f) {
    font_ = std::move(f);
    parent_font_ = false;
    NotifyFontTree(*this, [](Control& c) {
        if (c.GetPeer()) c.GetPeer()->Changed(Change::Font, -1);
    });
}

void Control::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    Notify(Change::Color);
}

void Control::SetCursor(Cursor c) {
    if (c == cursor_) return;
    cursor_ = c;
    Notify(Change::Cursor);
}

void Control::SetFocus() {
    if (Form* f = ParentForm()) f->SetActiveControl(this);
}

bool Control::Focused() const {
    // Repeats the walk of ParentForm, which is not const.
    const Control* c = this;
    while (c->parent_) c = c->parent_;
    auto* f = dynamic_cast<const Form*>(c);
    return f && f->ActiveControl() == this;
}

bool Control::UserClick() {
    if (!Operable()) return false;
    // True means that the handler did not throw; it is also the result when no handler is set.
    return Dispatch([&] { Fire(OnClick); });
}

bool Control::UserDblClick() {
    if (!Operable()) return false;
    return Dispatch([&] { Fire(OnDblClick); });
}

bool Control::UserKeyDown(int key, unsigned shift) {
    if (!Operable()) return false;
    return Dispatch([&] {
        if (OnKeyDown) OnKeyDown(*this, key, shift);
    });
}

bool Control::UserKeyUp(int key, unsigned shift) {
    if (!Operable()) return false;
    return Dispatch([&] {
        if (OnKeyUp) OnKeyUp(*this, key, shift);
    });
}

bool Control::UserMouseDown(MouseButton b, int x, int y, unsigned shift) {
    if (!Operable()) return false;
    return Dispatch([&] {
        // Handlers take shift before the coordinates, while the User methods take it last.
        if (OnMouseDown) OnMouseDown(*this, b, shift, x, y);
    });
}

bool Control::UserMouseMove(int x, int y, unsigned shift) {
    if (!Operable()) return false;
    return Dispatch([&] {
        if (OnMouseMove) OnMouseMove(*this, shift, x, y);
    });
}

bool Control::UserMouseUp(MouseButton b, int x, int y, unsigned shift) {
    if (!Operable()) return false;
    return Dispatch([&] {
        if (OnMouseUp) OnMouseUp(*this, b, shift, x, y);
    });
}

bool Control::UserCaptureLost() {
    return Dispatch([&] {
        if (OnMouseCaptureLost) OnMouseCaptureLost(*this);
    });
}

// ---------------------------------------------------------------------------------------------
// Dispatch and the conversion error

ConvertError::ConvertError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value"), offending_(text) {}

std::int32_t StrToInt(std::string_view text) {
    if (auto v = platform::ParseInt32(text)) return *v;
    throw ConvertError(std::string(text));
}

void ShowConvertError(const std::string& text) {
    ShowMessageBox(nullptr, "'" + text + "' is not a valid integer value", ApplicationTitle(),
               MsgIcon::Error, MsgButtons::Ok);
}

bool Dispatch(const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const ConvertError& e) {
        // Showing the box may itself throw; swallowing that keeps the promise that no exception
        // leaves Dispatch.
        try {
            ShowConvertError(e.Offending());
        } catch (...) {
        }
    } catch (const std::exception& e) {
        try {
            ShowMessageBox(nullptr, e.what(), ApplicationTitle(), MsgIcon::Error, MsgButtons::Ok);
        } catch (...) {
        }
    } catch (...) {
    }
    return false;
}

}  // namespace ui
