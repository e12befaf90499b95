// Extended controls: panels, shapes, images, tab sets and notebooks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/controls.h"

namespace ui {

class Panel : public Control {
public:
    using Control::Control;
    enum class Bevel { None, Raised, Lowered };
    Property<Bevel, Change::Style> BevelOuter{this, Bevel::Raised};
};

// Drawn by its parent, like a label: no window of its own.
class Shape : public Control {
public:
    using Control::Control;
    enum class Kind { Rectangle, Circle };
    Property<Kind, Change::Style> ShapeKind{this, Kind::Rectangle};
    Property<Color, Change::Style> PenColor{this, clBlack};
    Property<Color, Change::Style> BrushColor{this, clWhite};
    // A hatch draws its lines in BrushColor over BrushBackColor.
    Property<Brush::Style, Change::Style> BrushStyle{this, Brush::Style::Solid};
    Property<Color, Change::Style> BrushBackColor{this, clBlack};
};

// Drawn by its parent; without a picture it shows what is behind it.
class Image : public Control {
public:
    using Control::Control;
};

// Tabs without pages. OnTabChange receives the new index before the switch and may refuse it.
class TabSet : public Control {
public:
    using Control::Control;
    std::function<void(TabSet&, int new_index, bool& allow)> OnTabChange;
    const std::vector<std::string>& Tabs() const { return tabs_; }
    int Count() const { return static_cast<int>(tabs_.size()); }
    void AddTab(std::string text);
    void ClearTabs();
    void SetTabs(std::vector<std::string> tabs);
    int TabIndex() const { return tab_index_; }
    // Fires OnTabChange when the index changes; an index outside the tabs changes nothing.
    void SetTabIndex(int index);
    bool UserSelect(int index);

private:
    std::vector<std::string> tabs_;
    int tab_index_ = -1;
};

// A container that shows one of its pages (its children) at a time.
class Notebook : public Control {
public:
    using Control::Control;
    int PageIndex() const { return page_index_; }
    void SetPageIndex(int index);
    int PageCount() const { return static_cast<int>(Children().size()); }
    Control* Page(int index) const;

protected:
    void ChildRemoved(int index) override;

private:
    int page_index_ = 0;
};

}  // namespace ui
