#pragma once

// What drchost's exit status tells the one who started it.
enum eExitStatus
{
    EXIT_NO_FINDING = 0,
    EXIT_FINDINGS = 1,
    EXIT_UNUSABLE = 2
};
