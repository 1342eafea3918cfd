// SPDX-License-Identifier: MIT
#include "base/Assists.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "engine/Application.h"
#include "engine/UserDefault.h"

namespace vandrell {

namespace {

// Converts a set of assists between the struct, the stored keys and a comma-separated text. forRun
// picks the source for a run: the launch option "classic" wins over "assist", and the stored set
// is the fallback. Numbers from either source must be in the same choice tables, but stored()
// drops a bad value alone while parse() refuses the whole text.
engine::UserDefault* settings() { return engine::UserDefault::getInstance(); }

template <size_t N>
bool offered(const int (&choices)[N], int value) {
    return std::find(std::begin(choices), std::end(choices), value) != std::end(choices);
}

// A whole number with nothing after it.
bool number(const std::string& text, int& out) {
    // strtol reads empty text as 0 with nothing left over, so without this test "aim=" would pass
    // as aim 0.
    if (text.empty()) return false;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Text such as "16px" stops strtol early and fails here. Overflow saturates at the ends of
    // long, which the range test refuses before the cast to int.
    if (*end != '\0' || value < 0 || value > 1000) return false;
    out = int(value);
    return true;
}

bool setOne(const std::string& item, Assists& set) {
    const size_t eq = item.find('=');
    const std::string name = item.substr(0, eq);
    // With no '=' the name is the whole item; eq + 1 would then wrap to 0 and copy the name into
    // the value.
    const std::string value = eq == std::string::npos ? "" : item.substr(eq + 1);
    int n = 0;
    if (name == "aim") {
        if (!number(value, n) || !offered(Assists::kAimRadii, n)) return false;
        set.aimRadius = n;
        return true;
    }
    if (name == "speed") {
        if (!number(value, n) || !offered(Assists::kSpeeds, n)) return false;
        set.speedPercent = n;
        return true;
    }
    if (name == "practice") {
        if (eq != std::string::npos && value != "on" && value != "off") return false;
        set.practice = value != "off";
        return true;
    }
    return false;
}

}  // namespace

Assists Assists::stored() {
    Assists set;
    const int aim = settings()->getIntegerForKey(kAimKey, 0);
    const int speed = settings()->getIntegerForKey(kSpeedKey, 100);
    if (offered(kAimRadii, aim)) set.aimRadius = aim;
    if (offered(kSpeeds, speed)) set.speedPercent = speed;
    set.practice = settings()->getBoolForKey(kPracticeKey, false);
    return set;
}

void Assists::store() const {
    settings()->setIntegerForKey(kAimKey, aimRadius);
    settings()->setIntegerForKey(kSpeedKey, speedPercent);
    settings()->setBoolForKey(kPracticeKey, practice);
}

Assists Assists::forRun() {
    engine::Application* app = engine::Application::getInstance();
    if (!app) return stored();
    if (app->hasLaunchOption("classic")) return Assists();
    if (app->hasLaunchOption("assist")) {
        Assists set;
        parse(app->getLaunchOption("assist"), set);  // checked by the command line
        return set;
    }
    return stored();
}

bool Assists::parse(const std::string& text, Assists& out) {
    if (text == "off") {
        out = Assists();
        return true;
    }
    Assists set;
    size_t from = 0;
    while (true) {
        const size_t comma = text.find(',', from);
        // "aim=8,practice" gives "aim=8", then from = 6 and the rest, since substr cuts an
        // oversized count at the end. A trailing comma leaves an empty item, which setOne refuses.
        if (!setOne(text.substr(from, comma - from), set)) return false;
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    out = set;
    return true;
}

std::string Assists::describe() const {
    if (!any()) return "off";
    std::string text;
    const auto add = [&text](const std::string& item) {
        text += (text.empty() ? "" : ",") + item;
    };
    // Aim 16 at 85 percent gives "aim=16,speed=85", which parse reads back to an equal set.
    if (aimRadius != 0) add("aim=" + std::to_string(aimRadius));
    if (speedPercent != 100) add("speed=" + std::to_string(speedPercent));
    if (practice) add("practice");
    return text;
}

std::string Assists::assistedWinKey(int level) { return "AssistedWin_" + std::to_string(level); }

}  // namespace vandrell
