#include "support/Assertions.h"

ExpectedAssertions::ExpectedAssertions()
    : previous(SSM_SetAssertHandler([this](const char* message, const char*, int) {
          messages.emplace_back(message);
          return true;
      }))
{}

ExpectedAssertions::~ExpectedAssertions()
{
    SSM_SetAssertHandler(std::move(previous));
}
