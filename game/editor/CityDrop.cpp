// SPDX-License-Identifier: MIT
#include "editor/CityDrop.h"

#include "base/Navigation.h"
#include "base/Notice.h"
#include "editor/EditorSession.h"
#include "engine/Log.h"
#include "pilot/PilotEyes.h"

namespace vandrell {

namespace {

void refuse(const std::string& line) {
    engine::Log::debug("dropped file %s", line.c_str());
    Notice::show(line);
}

}  // namespace

void CityDrop::take(const std::string& path) {
    // A run given up for a file would lose what it was playing for.
    if (RowCheck::isAnyRunning()) {
        refuse("not imported: the pilot is checking a row; drop it again when it is done");
        return;
    }
    if (PilotEyes::runOnScreen()) {
        refuse("not imported: drop it again when the run is over");
        return;
    }
    import_ = std::make_unique<CityImport>(path, [this](const CityImport::Outcome& outcome) {
        done(outcome);
    });
    import_->start();
}

void CityDrop::done(const CityImport::Outcome& outcome) {
    if (!outcome.check) {
        refuse(outcome.line);
        return;
    }
    EditorSession& session = EditorSession::get();
    session.takeImport(outcome.row, *outcome.check);  // a row the reader took passes the rules
    session.message = outcome.line;
    Navigation::get().openEditor();
}

}  // namespace vandrell
