// SPDX-License-Identifier: MIT
#include "base/PlatformHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/Backend.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "engine/UserDefault.h"

namespace vandrell {

namespace {

// A bare director with the log and the trace captured.
class PlatformHelperTest : public ::testing::Test {
protected:
    // The director is reset before the null backend is set, so the backend belongs to the fresh
    // instance. Both sinks capture this and append to the fixture's vectors.
    void SetUp() override {
        engine::Director::reset();
        engine::Director::getInstance()->setBackend(engine::createNullBackend());
        engine::Log::setSink([this](engine::LogLevel, const std::string& line) {
            logs.push_back(line);
        });
        engine::Trace::setEnabled(true);
        engine::Trace::setSink([this](const std::string& line) { traces.push_back(line); });
    }
    // The sinks point into this fixture, so they are dropped here, before its vectors are
    // destroyed.
    void TearDown() override {
        engine::Log::setSink(nullptr);
        engine::Trace::setSink(nullptr);
        engine::Trace::setEnabled(false);
        engine::Director::reset();
    }

    std::vector<std::string> logs;
    std::vector<std::string> traces;
};

// Pairs each static call with the host method name it should reach; both tests walk this table.
const struct {
    void (*call)();
    const char* method;
} kCalls[] = {
    {PlatformHelper::openRate, "openRate"},
    {PlatformHelper::openPolicy, "openPolicy"},
};

TEST_F(PlatformHelperTest, AMethodTheHostLacksWritesTheOneLineAndChangesNothing) {
    engine::HostBridge* bridge = engine::HostBridge::getInstance();
    int calls = 0;
    for (const auto& c : kCalls) {
        SCOPED_TRACE(c.method);
        logs.clear();
        traces.clear();
        // The host has the other method only.
        for (const auto& other : kCalls) {
            // Compares pointers, not text, which works because both names come from the same table
            // entry.
            if (other.method == c.method) continue;
            // The comma expression counts the call, then returns true as the handler's result.
            bridge->setMethod(other.method, [&] { return ++calls, true; });
        }
        // Needed from the second pass on: the openRate pass registered openPolicy, which must be
        // gone before openPolicy is tried as the lacking method.
        bridge->removeMethod(c.method);
        c.call();
        // The same line is expected for both methods, so openPolicy also logs the text that ends
        // in "rate".
        EXPECT_EQ(logs, std::vector<std::string>{"Khong tim thay ham rate"});
        EXPECT_TRUE(traces.empty()) << "no call was made";
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(engine::UserDefault::getInstance()->isDirty());
    }
}

TEST_F(PlatformHelperTest, AMethodTheHostHasRunsOnceAndIsTraced) {
    engine::HostBridge* bridge = engine::HostBridge::getInstance();
    for (const auto& c : kCalls) {
        SCOPED_TRACE(c.method);
        logs.clear();
        traces.clear();
        // The handlers hold a reference to this pass's vector, so both are registered again on
        // every pass; name is copied because it ends with the inner loop.
        std::vector<std::string> ran;
        for (const auto& any : kCalls) {
            const std::string name = any.method;
            bridge->setMethod(name, [&ran, name] { return ran.push_back(name), true; });
        }
        c.call();
        // Comparing the whole list catches a second run as well as a call to the wrong method.
        EXPECT_EQ(ran, std::vector<std::string>{c.method});
        EXPECT_EQ(traces, std::vector<std::string>{"trace: host call " + std::string(c.method)});
        EXPECT_TRUE(logs.empty());
    }
}

}  // namespace

}  // namespace vandrell
