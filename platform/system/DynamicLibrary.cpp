/*
 * Loads a shared library and finds its functions by name, turning failures into exceptions.
 */
#include "system/DynamicLibrary.h"

#include "system/Files.h"

#include <dlfcn.h>

namespace
{

std::string Undecorated(const std::string& name)
{
    // In "?Open@@YAXXZ" the first '@' is at 5, so the 4 characters after the '?' remain: "Open".
    return name.starts_with('?') ? name.substr(1, name.find('@') - 1) : name;
}

} // namespace

DynamicLibrary::DynamicLibrary(const std::string& path) : path(path), handle(dlopen(NativePath(path).c_str(), RTLD_NOW))
{
    if (!handle)
        throw DynamicLibraryError(dlerror());
}

void* DynamicLibrary::GetSymbol(const std::string& name) const
{
    const std::string plainName = Undecorated(name);
    void* symbol = dlsym(handle, plainName.c_str());
    if (!symbol)
        throw DynamicLibraryError(path + " has no function " + plainName);
    return symbol;
}
