// The texts of the editor's controls in both languages. Each page lists its own rows; SetLanguage
// sets the rows of every page that is built for the language of LanguageChinese.
#pragma once

#include <span>

#include "platform/ui/ui.h"
#include "server_editor/board_family.h"

namespace quenmar {

struct CaptionRow {
    enum class What { Caption, Column, Item };
    const char* control;  // "" for the window itself
    const char* chinese;
    const char* english;
    What what = What::Caption;
    int index = 0;  // the column or item
    Families forms = Families::Both;
};

void SetCaptions(ui::Control& root, std::span<const CaptionRow> rows, BoardFamily family);

}  // namespace quenmar
