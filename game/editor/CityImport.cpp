// SPDX-License-Identifier: MIT
#include "editor/CityImport.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "play/CityLibrary.h"

namespace vandrell {

CityImport::CityImport(std::string path, Print print)
    : path_(std::move(path)), print_(std::move(print)) {}

void CityImport::start() {
    CityRow row;
    if (Refusal r = CityLibrary::readFile(path_, row)) {
        end(kRefused, "not imported: " + r.message);
        return;
    }
    check_ = std::make_unique<RowCheck>(row, CityLibrary::kCheckSeeds,
                                        [this, row](const RowCheck::Summary& s) {
                                            std::string message;
                                            const bool saved = CityLibrary::save(row, s.won, message);
                                            end(saved ? kOk : kLost,
                                                (saved ? "imported " + row.name + ": pilot "
                                                       : "not imported: ") +
                                                    (saved ? s.text() : message));
                                        });
    check_->start();
}

void CityImport::end(int status, const std::string& line) {
    status_ = status;
    print_(line);
    if (engine::Application* app = engine::Application::getInstance()) app->setExitStatus(status);
    engine::Director::getInstance()->end();
}

}  // namespace vandrell
