// Core of the form and control library: the control tree, its events and user input, the
// backend's peer, and the dispatch boundary events run in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/graphics.h"

namespace ui {

// Modal results.
constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7;

enum class Cursor { Default, Hand };
enum class MouseButton { Left, Right, Middle };
enum ShiftState : unsigned { ssNone = 0, ssShift = 1, ssCtrl = 2, ssAlt = 4, ssLeft = 8 };

// What changed, for the backend.
enum class Change {
    Created,
    Bounds,
    Text,
    Enabled,
    Visible,
    Font,
    Color,
    Cursor,
    Checked,
    Items,
    ItemIndex,
    Selection,
    Value,
    Range,
    Columns,
    Rows,
    Row,
    Tabs,
    Page,
    ReadOnly,
    Style,
    Focus,
    SelectAll,
};

class Control;
class Form;

// The backend's mirror of one control.
class Peer {
public:
    virtual ~Peer() = default;
    // `index` names the row/item/tab concerned for Row changes, -1 otherwise.
    virtual void Changed(Change what, int index) = 0;
};

// A field of a control that changes what its window shows: reads and assigns like the value
// itself, and a change of value tells the backend. A copy is a plain value of its own.
template <class T, Change C>
class Property {
public:
    Property(Control* owner, T value) : owner_(owner), value_(value) {}
    Property(const Property& other) : owner_(nullptr), value_(other.value_) {}
    Property& operator=(const Property& other) { return *this = other.value_; }
    Property& operator=(T value);
    operator T() const { return value_; }

private:
    Control* owner_;
    T value_;
};

class Control {
public:
    Control(Control* parent, std::string name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    Control* Parent() const { return parent_; }
    Form* ParentForm();
    const std::vector<Control*>& Children() const { return children_; }
    // The control of that name in this subtree (this one included), or nullptr.
    Control* FindControl(std::string_view name);
    template <class T>
    T* Find(std::string_view name) {
        return dynamic_cast<T*>(FindControl(name));
    }
    // Like Find, but a missing control or one of another kind is a programming error.
    template <class T>
    T& Get(std::string_view name) {
        T* c = Find<T>(name);
        if (!c) throw std::logic_error("no control " + std::string(name));
        return *c;
    }

    void SetBounds(int left, int top, int width, int height);
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    Rect BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }

    // Caption of buttons, labels, forms; text of edits. Edits override to fire OnChange.
    const std::string& Text() const { return text_; }
    virtual void SetText(std::string text);
    const std::string& Caption() const { return text_; }
    void SetCaption(std::string text) { SetText(std::move(text)); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible and every parent visible (tab sheets and notebook pages count only when active).
    bool Showing() const;
    // Enabled and every parent enabled.
    bool EffectivelyEnabled() const;

    // The font is the parent's until it is set here (ParentFont).
    const Font& GetFont() const;
    void SetFont(Font f);
    bool ParentFont() const { return parent_font_; }
    Color GetColor() const { return color_; }
    void SetColor(Color c);
    Cursor GetCursor() const { return cursor_; }
    void SetCursor(Cursor c);

    int Tag() const { return tag_; }
    void SetTag(int v) { tag_ = v; }

    // Focus within the parent form.
    virtual bool CanFocus() const { return false; }
    void SetFocus();
    bool Focused() const;

    std::function<void(Control&)> OnClick;
    std::function<void(Control&)> OnChange;
    std::function<void(Control&)> OnDblClick;
    // The control lost the focus to another control of its form.
    std::function<void(Control&)> OnExit;
    std::function<void(Control&, int key, unsigned shift)> OnKeyDown;
    std::function<void(Control&, int key, unsigned shift)> OnKeyUp;
    std::function<void(Control&, MouseButton, unsigned shift, int x, int y)> OnMouseDown;
    std::function<void(Control&, unsigned shift, int x, int y)> OnMouseMove;
    std::function<void(Control&, MouseButton, unsigned shift, int x, int y)> OnMouseUp;
    // The mouse capture that a press gave the control has ended: by the release, or because
    // another window took it, so that the release may never reach the control.
    std::function<void(Control&)> OnMouseCaptureLost;

    // User input, as the backend delivers it and tests simulate it. Each runs inside Dispatch
    // and reaches only a control the user could operate (Operable); it returns false otherwise.
    virtual bool UserClick();
    bool UserDblClick();
    bool UserKeyUp(int key, unsigned shift = ssNone);
    bool UserKeyDown(int key, unsigned shift = ssNone);
    bool UserMouseDown(MouseButton b, int x, int y, unsigned shift = ssNone);
    bool UserMouseMove(int x, int y, unsigned shift = ssNone);
    bool UserMouseUp(MouseButton b, int x, int y, unsigned shift = ssNone);
    // Reaches the control whatever its state: a drag must end even on a page that was hidden.
    bool UserCaptureLost();
    // Enabled and visible up to its form, on the shown tab sheet and notebook page.
    bool Operable() const;

    Peer* GetPeer() const { return peer_.get(); }
    void SetPeer(std::unique_ptr<Peer> p) { peer_ = std::move(p); }
    // Some backends keep a native object per control (the Win32 window handle).
    std::uintptr_t NativeHandle() const { return native_; }
    void SetNativeHandle(std::uintptr_t h) { native_ = h; }

protected:
    // A child at `index` of Children() has just been taken out.
    virtual void ChildRemoved(int index) {}
    void Notify(Change what, int index = -1);
    void Fire(const std::function<void(Control&)>& ev) {
        if (ev) ev(*this);
    }
    void FireChange() { Fire(OnChange); }

private:
    friend class Form;
    template <class T, Change C>
    friend class Property;
    void Adopt(Control* child);
    void Release(Control* child);

    std::string name_;
    Control* parent_;
    std::vector<Control*> children_;
    std::string text_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool enabled_ = true, visible_ = true;
    bool parent_font_ = true;
    Font font_;
    Color color_ = clBtnFace;
    Cursor cursor_ = Cursor::Default;
    int tag_ = 0;
    std::unique_ptr<Peer> peer_;
    std::uintptr_t native_ = 0;
};

template <class T, Change C>
Property<T, C>& Property<T, C>::operator=(T value) {
    if (value == value_) return *this;
    value_ = value;
    if (owner_) owner_->Notify(C);
    return *this;
}

// Runs fn as an event of the platform: a conversion error shows the platform's error box and
// ends the action; no other exception leaves either. Returns false when fn raised.
bool Dispatch(const std::function<void()>& fn);

// The platform's conversion error, raised by StrToInt.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const std::string& text);
    const std::string& Offending() const { return offending_; }

private:
    std::string offending_;
};
// The text as a signed 32-bit number (the INI readers' rules), else ConvertError.
std::int32_t StrToInt(std::string_view text);
// Shows "'%s' is not a valid integer value" the way the platform reports it.
void ShowConvertError(const std::string& text);

}  // namespace ui
