#include "drc/support/FatalError.h"

#include "system/String.h"
#include "window/dialogs/MessageBox.h"

#include <cstdlib>

void ReportFatalError(const char* fileDate, const char* sourceFile, unsigned line)
{
    MessageBox(nullptr, Format("Line:%u,   File:%s   File date:%s", line, sourceFile, fileDate), "FATAL ERROR",
               MB_ICONHAND);
    std::exit(1);
}
