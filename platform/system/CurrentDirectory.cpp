/*
 * Enters a folder and returns to the earlier one through an open descriptor.
 */
#include "system/CurrentDirectory.h"

#include "system/Assert.h"
#include "system/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

CurrentDirectoryScope::CurrentDirectoryScope(const std::string& folder)
    : previous(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC))
{
    if (previous >= 0 && chdir(NativePath(folder).c_str()) == 0)
        return;
    // Saved first, because close may overwrite errno. The destructor does not run after a throwing
    // constructor, so the descriptor is closed here.
    const int error = errno;
    if (previous >= 0)
        close(previous);
    throw std::system_error(error, std::generic_category(), folder);
}

CurrentDirectoryScope::~CurrentDirectoryScope()
{
    if (fchdir(previous) != 0)
        SSM_FAIL("The current directory cannot be restored");
    close(previous);
}
