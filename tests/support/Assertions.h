#pragma once

#include "system/Assert.h"

#include <string>
#include <vector>

// A broken invariant fails the test that meets it, unless one of these is alive to collect it.
class ExpectedAssertions
{
public:
    // Answers the handler's question with `letGoOn`.
    explicit ExpectedAssertions(bool letGoOn = true);
    ~ExpectedAssertions();

    ExpectedAssertions(const ExpectedAssertions&) = delete;
    ExpectedAssertions& operator=(const ExpectedAssertions&) = delete;

    const std::vector<std::string>& Messages() const { return messages; }
    // The source file of each, in the same order.
    const std::vector<std::string>& Files() const { return files; }

private:
    std::vector<std::string> messages;
    std::vector<std::string> files;
    SSM_AssertHandler previous;
};
