#include "server_editor/captions.h"

#include <string>

#include "common/call_state.h"

namespace quenmar {

void SetCaptions(ui::Control& root, std::span<const CaptionRow> rows, BoardFamily family) {
    for (const CaptionRow& row : rows) {
        if (!Uses(row.forms, family)) continue;
        ui::Control* c = *row.control ? root.FindControl(row.control) : &root;
        if (!c) throw std::logic_error(std::string("no control ") + row.control);
        const char* text = Tr(row.chinese, row.english);
        switch (row.what) {
            case CaptionRow::What::Caption:
                c->SetCaption(text);
                break;
            case CaptionRow::What::Column: {
                // The list view has no column setter: put the column back renamed, as wide.
                auto& list = dynamic_cast<ui::ListView&>(*c);
                std::vector<ui::ListColumn> columns = list.Columns();
                columns.at(static_cast<std::size_t>(row.index)).caption = text;
                while (list.ColumnCount() > 0) list.DeleteColumn(0);
                for (const auto& column : columns) list.AddColumn(column.caption, column.width);
                break;
            }
            case CaptionRow::What::Item:
                dynamic_cast<ui::ItemList&>(*c).SetItem(row.index, text);
                break;
        }
    }
}

}  // namespace quenmar
