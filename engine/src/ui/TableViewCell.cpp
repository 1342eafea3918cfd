// SPDX-License-Identifier: MIT
#include "engine/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    TableViewCell* cell = new TableViewCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

}  // namespace engine
