// SPDX-License-Identifier: MIT
#include "base/Notice.h"

#include "base/TextPlate.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"

namespace vandrell {

namespace {

// Above every screen's popups.
constexpr int kZ = 10000;

// Asked for anew on each call, because the running scene changes; null before the first one runs.
engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }

}  // namespace

engine::Label* Notice::show(const std::string& text) {
    engine::Scene* on = scene();
    if (!on) return nullptr;
    // The clean-up also stops the old label's timer. The old notice goes even when the new label
    // then cannot be made.
    if (engine::Node* old = on->getChildByName(kName)) old->removeFromParent(true);
    engine::Label* label = engine::Label::createWithTTF(text, "icielpanton-light.otf", 24,
                                                        engine::TextHAlignment::Center);
    if (!label) return nullptr;
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->setName(kName);
    label->setPosition(0.5f * engine::Director::getInstance()->getVisibleSize().width, kY);
    TextPlate::fit(label, TextPlate::kDarkFill, TextPlate::kDarkEdge);
    on->addChild(label, kZ);
    // The timer runs on the label itself, so the bare pointer it captures cannot outlive the
    // label: a notice removed early takes its timer along.
    label->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kSeconds),
         engine::CallFunc::create([label] { label->removeFromParent(true); })}));
    return label;
}

engine::Label* Notice::showing() {
    engine::Scene* on = scene();
    // A node of that name that is not a label also gives null.
    return on ? dynamic_cast<engine::Label*>(on->getChildByName(kName)) : nullptr;
}

}  // namespace vandrell
