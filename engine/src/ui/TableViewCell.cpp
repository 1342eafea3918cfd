// SPDX-License-Identifier: MIT
#include "engine/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    return autoreleased(new TableViewCell(), &TableViewCell::init);
}

}  // namespace engine
