#pragma once

#include <stdexcept>
#include <string>

// Says why a library or one of its functions cannot be had.
class DynamicLibraryError : public std::runtime_error
{
public:
    using runtime_error::runtime_error;
};

// A shared library, loaded at run time. It stays loaded until the program ends, so whatever it hands out stays valid.
class DynamicLibrary
{
public:
    // A name without a folder is searched for as the system searches for libraries. Throws DynamicLibraryError.
    explicit DynamicLibrary(const std::string& path);

    // A decorated name, "?Name@@...", stands for the plain C symbol Name. Throws DynamicLibraryError.
    template <class Function>
    Function* GetFunction(const std::string& name) const
    {
        return reinterpret_cast<Function*>(GetSymbol(name));
    }

private:
    void* GetSymbol(const std::string& name) const;

    std::string path;
    void* handle;
};
