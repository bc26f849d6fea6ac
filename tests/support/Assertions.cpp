#include "support/Assertions.h"

ExpectedAssertions::ExpectedAssertions(bool letGoOn)
    : previous(SSM_SetAssertHandler([this, letGoOn](const char* message, const char*, int) {
          messages.emplace_back(message);
          return letGoOn;
      }))
{}

ExpectedAssertions::~ExpectedAssertions()
{
    SSM_SetAssertHandler(std::move(previous));
}
