// Graphics: colours, fonts, rectangles, brushes, and the canvas that draws onto a control.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

using Color = std::uint32_t;  // 0x00BBGGRR, or a system colour below
constexpr Color MakeColor(int r, int g, int b) {
    return static_cast<Color>(r) | (static_cast<Color>(g) << 8) | (static_cast<Color>(b) << 16);
}
constexpr Color clSystem = 0x80000000u;
constexpr Color clBtnFace = clSystem | 15;    // COLOR_BTNFACE
constexpr Color clWindow = clSystem | 5;      // COLOR_WINDOW
constexpr Color clWindowText = clSystem | 8;  // COLOR_WINDOWTEXT
constexpr Color clBlack = MakeColor(0, 0, 0);
constexpr Color clNavy = MakeColor(0, 0, 128);
constexpr Color clMaroon = MakeColor(128, 0, 0);
constexpr Color clRed = MakeColor(255, 0, 0);
constexpr Color clLime = MakeColor(0, 255, 0);
constexpr Color clWhite = MakeColor(255, 255, 255);

// The forms' design font unless a control says otherwise.
struct Font {
    std::string name = "宋体";
    int height = 12;  // pixels
    bool bold = false;
    Color color = clWindowText;
    bool operator==(const Font&) const = default;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

class Control;

// Drawing straight onto a control's window, outside the paint cycle.
struct Brush {
    enum class Style { Solid, DiagCross, Cross, Horizontal, Vertical, FDiagonal, BDiagonal };
    Style style = Style::Solid;
    Color color = clBlack;
    bool operator==(const Brush&) const = default;
};

class Canvas {
public:
    struct Op {
        enum class Kind { Fill, Frame, BkColor } kind;
        Rect rect;
        Brush brush;
        Color color = 0;
        bool operator==(const Op&) const = default;
    };
    explicit Canvas(Control& target);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    void SetBkColor(Color c);
    void FillRect(const Rect& r, const Brush& b);
    void FrameRect(const Rect& r, const Brush& b);

private:
    Control& target_;
    void* state_ = nullptr;
};

}  // namespace ui
