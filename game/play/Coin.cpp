// SPDX-License-Identifier: MIT
#include "play/Coin.h"

#include "base/Common.h"

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <locale>
#include <sstream>

namespace vandrell {

namespace {

// Distance a coin moves per magnet step, in points, along the line to the target.
constexpr float kMagnetStep = 4.0f;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

size_t skipSpaces(const std::string& text, size_t i) {
    while (i < text.size() && isSpace(text[i])) ++i;
    return i;
}

size_t skipDigits(const std::string& text, size_t i, size_t& count) {
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++count;
    }
    return i;
}

}  // namespace

Coin* Coin::createWithFileName(const std::string& fileName) {
    Coin* pattern = new Coin();
    pattern->loadData(fileName);
    return pattern;
}

void Coin::loadData(const std::string& fileName) {
    scale_ = 0.0f;
    rows_.clear();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(fileName)) {
        engine::Log::error("coin pattern %s is missing: no coins from it", fileName.c_str());
        return;
    }
    std::vector<std::string> lines =
        Common::split(files->getStringFromFile(fileName, kMaxFileBytes), "\n");
    if (lines.empty()) {
        engine::Log::error("coin pattern %s is empty or unreadable: no coins from it",
                           fileName.c_str());
        return;
    }
    // A file saved with CR LF line ends reads exactly like one with LF.
    for (std::string& line : lines) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    std::string why;
    if (!readPattern(lines, why)) {
        scale_ = 0.0f;
        rows_.clear();
        engine::Log::warning("coin pattern %s is refused: %s; no coins from it", fileName.c_str(),
                             why.c_str());
    }
}

// A scale that is no number above 0 would put every coin on one point; a huge grid would
// cost every frame dearly.
bool Coin::readPattern(const std::vector<std::string>& lines, std::string& why) {
    if (!readScale(lines[0], scale_) || !(scale_ > 0.0f)) {
        why = "line 1 is not a scale above 0";
        return false;
    }
    if (lines.size() - 1 > kMaxRows) {
        why = std::to_string(lines.size() - 1) + " rows, more than " + std::to_string(kMaxRows);
        return false;
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<int> row;
        for (const std::string& piece : Common::split(lines[i], " ")) {
            row.push_back(readEntry(piece));
        }
        if (row.size() > kMaxColumns) {
            why = "line " + std::to_string(i + 1) + " has " + std::to_string(row.size()) +
                  " entries, more than " + std::to_string(kMaxColumns);
            return false;
        }
        rows_.push_back(std::move(row));
    }
    return true;
}

void Coin::show(bool create, engine::Node* parent, const engine::Vec2& point) {
    float cell = kCellSize * scale_;
    size_t columns = rows_.empty() ? 0 : rows_[0].size();
    area_ = engine::Rect(point.x, point.y, cell * static_cast<float>(columns),
                         cell * static_cast<float>(rows_.size()));
    if (create && sprites_.empty() && parent != nullptr) createSprites(parent, point, cell);
}

void Coin::createSprites(engine::Node* parent, const engine::Vec2& point, float cell) {
    for (size_t r = 0; r < rows_.size(); ++r) {
        for (size_t k = 0; k < rows_[r].size(); ++k) {
            if (rows_[r][k] == 0) continue;
            engine::Sprite* coin = engine::Sprite::create("icon_coin_small.png");
            coin->setPosition(point.x + (static_cast<float>(k) + 0.5f) * cell,
                              point.y + area_.size.height - (static_cast<float>(r) + 0.5f) * cell);
            parent->addChild(coin, kCoinZOrder);
            sprites_.emplace_back(coin);
        }
    }
}

int Coin::checkWithPoint(const engine::Vec2& /*point*/, const engine::Rect& rect,
                         const Collected& onCollected) {
    int collected = 0;
    for (size_t i = sprites_.size(); i-- > 0;) {
        engine::Sprite* coin = sprites_[i].get();
        const engine::Vec2& p = coin->getPosition();
        const engine::Size& size = coin->getContentSize();
        engine::Rect box(p.x - size.width / 2, p.y - size.height / 2, size.width, size.height);
        if (!box.intersectsRect(rect)) continue;
        playCollectSound();
        ++collected;
        if (onCollected) onCollected(p);
        coin->removeFromParent(true);
        sprites_.erase(sprites_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return collected;
}

bool Coin::moveToPoint(const engine::Vec2& target) {
    if (!attracted_) {
        const engine::Size& size = area_.size;
        engine::Rect reach(area_.origin.x - size.width, area_.origin.y - size.height,
                           3 * size.width, 3 * size.height);
        attracted_ = reach.containsPoint(target);
    }
    if (attracted_) {
        for (const auto& coin : sprites_) stepToward(coin.get(), target);
    }
    return attracted_;
}

// Four points along the line in every direction: four points across with the line's slope
// would throw a coin just beside the head thousands of points up or down.
void Coin::stepToward(engine::Sprite* coin, const engine::Vec2& target) {
    const engine::Vec2 toTarget = target - coin->getPosition();
    const float distance = toTarget.length();
    if (distance <= kMagnetStep) {
        coin->setPosition(target);
        return;
    }
    coin->setPosition(coin->getPosition() + toTarget * (kMagnetStep / distance));
}

void Coin::playCollectSound() {
    engine::AudioEngine::getInstance()->playEffect("sound/coin_collect.mp3", false, 1.0f, 0.0f,
                                                   1.0f);
}

// A decimal number from the start of the line (spaces skipped, reading stops at the first
// character that cannot continue it). False for no number, or one too large for a float.
bool Coin::readScale(const std::string& line, float& out) {
    size_t i = skipSpaces(line, 0);
    bool negative = i < line.size() && line[i] == '-';
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
    const size_t start = i;
    size_t digits = 0;
    i = skipDigits(line, i, digits);
    if (i < line.size() && line[i] == '.') i = skipDigits(line, i + 1, digits);
    if (digits == 0) return false;
    if (i < line.size() && (line[i] == 'e' || line[i] == 'E')) {
        size_t j = i + 1;
        if (j < line.size() && (line[j] == '+' || line[j] == '-')) ++j;
        size_t exponentDigits = 0;
        j = skipDigits(line, j, exponentDigits);
        if (exponentDigits > 0) i = j;
    }
    // The classic locale reads a '.' point whatever the process locale says (from_chars would
    // too, but the browser build's C++ library has none for floating point).
    std::istringstream number(line.substr(start, i - start));
    number.imbue(std::locale::classic());
    double value = 0.0;
    number >> value;
    out = static_cast<float>(negative ? -value : value);
    return !number.fail() && std::isfinite(out);
}

// A decimal integer: spaces and a sign allowed in front, reading stops at the first non-digit,
// nothing gives 0. Values beyond the int range saturate.
int Coin::readEntry(const std::string& piece) {
    size_t i = skipSpaces(piece, 0);
    bool negative = i < piece.size() && piece[i] == '-';
    if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) ++i;
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    long long value = 0;
    for (; i < piece.size() && isDigit(piece[i]); ++i) {
        value = std::min(kLimit, value * 10 + (piece[i] - '0'));
    }
    if (negative) return static_cast<int>(std::max(-value, static_cast<long long>(INT_MIN)));
    return static_cast<int>(std::min(value, static_cast<long long>(INT_MAX)));
}

}  // namespace vandrell
