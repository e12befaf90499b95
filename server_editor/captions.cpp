/*
 * Applies a table of bilingual texts to a window's controls, each looked up by name, as a caption,
 * a list column or a list item.
 */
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
            case CaptionRow::What::Column:
                // A row that names a control of another kind makes the reference cast throw
                // std::bad_cast instead of writing through a wrong type.
                dynamic_cast<ui::ListView&>(*c).SetColumnCaption(row.index, text);
                break;
            case CaptionRow::What::Item:
                dynamic_cast<ui::ItemList&>(*c).SetItem(row.index, text);
                break;
        }
    }
}

}  // namespace quenmar
