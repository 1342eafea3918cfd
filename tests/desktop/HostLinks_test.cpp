// SPDX-License-Identifier: MIT
#include "HostLinks.h"

#include <gtest/gtest.h>

using desktop::HostLinks;

// Parses one text holding good and bad lines, then checks both results, the map of links and the
// warnings.
TEST(HostLinks, ConfigLinesBecomeAddressesAndOnlyWebAddressesAreTaken) {
    std::string warnings;
    auto links = HostLinks::parse(
        "# pages\n"
        "openRate = https://example.org/rate\n"
        "  openPolicy=http://example.org/privacy  \n"
        "\n"
        "openShell = file:///bin/sh\n"
        "nothing here\n"
        "= https://example.org/no-name\n"
        "openSpace = https://example.org/a b\n",
        warnings);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links["openRate"], "https://example.org/rate");
    EXPECT_EQ(links["openPolicy"], "http://example.org/privacy");
    for (const char* line : {"line 5", "line 6", "line 7", "line 8"}) {
        EXPECT_NE(warnings.find(line), std::string::npos) << line << "\n" << warnings;
    }
}
