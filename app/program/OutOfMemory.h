#pragma once

// Says "drchost: out of memory" on standard error and ends the process at once with EXIT_UNUSABLE: an exception thrown
// from within the allocator, or on a helper thread, would end it without a word. The rules file is replaced in one
// step, so it stays as it was. Of threads that run out together, one says so and the others wait for the end. Fit to
// be the new-handler.
[[noreturn]] void ReportOutOfMemory();
