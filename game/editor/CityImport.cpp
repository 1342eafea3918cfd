// SPDX-License-Identifier: MIT
#include "editor/CityImport.h"

#include "play/CityLibrary.h"

namespace vandrell {

// Takes a city file through reading, the pilot's check and saving, and reports one Outcome. A file
// the reader refuses ends inside start; otherwise RowCheck calls back later, and the library's
// save decides from the number of wins. Both ways meet in end, and the import must stay alive
// until then.
CityImport::CityImport(std::string path, Done done)
    : path_(std::move(path)), done_(std::move(done)) {}

void CityImport::start() {
    CityRow row;
    if (Refusal r = CityLibrary::readFile(path_, row)) {
        end(Outcome{kRefused, "not imported: " + r.message, CityRow(), std::nullopt});
        return;
    }
    check_ = std::make_unique<RowCheck>(row, CityLibrary::kCheckSeeds,
                                        [this, row](const RowCheck::Summary& s) {
                                            std::string message;
                                            const bool saved = CityLibrary::save(row, s.won, message);
                                            end(Outcome{saved ? kOk : kLost,
                                                        saved ? "imported " + row.name +
                                                                    ": pilot " + s.text()
                                                              : "not imported: " + message,
                                                        row, s});
                                        });
    check_->start();
}

void CityImport::end(Outcome outcome) {
    // Set before done is called, since no member may be touched once done has possibly destroyed
    // the import.
    status_ = outcome.status;
    // A copy: done may destroy this import.
    const Done done = done_;
    if (done) done(outcome);
}

}  // namespace vandrell
