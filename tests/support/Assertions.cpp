/*
 * Swaps in an assert handler that records each message and file while the object lives, then
 * restores the previous one.
 */
#include "support/Assertions.h"

ExpectedAssertions::ExpectedAssertions(bool letGoOn)
    : previous(SSM_SetAssertHandler([this, letGoOn](const char* message, const char* file, int) {
          messages.emplace_back(message);
          files.emplace_back(file);
          return letGoOn;
      }))
{}

ExpectedAssertions::~ExpectedAssertions()
{
    SSM_SetAssertHandler(std::move(previous));
}
