// The two board families whose servers the editor configures: KX (board types 1 and 2) and QZ
// (board type 3). Most of the editor is shared; what differs is keyed by this.
#pragma once

namespace quenmar {

enum class BoardFamily { KX, QZ };

// Which families use a key or a control.
enum class Families { KX = 1, QZ = 2, Both = 3 };

constexpr bool Uses(Families forms, BoardFamily family) {
    return (static_cast<int>(forms) & (family == BoardFamily::KX ? 1 : 2)) != 0;
}

}  // namespace quenmar
