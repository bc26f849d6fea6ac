#pragma once

#include "app/files/FileError.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <span>

// The main function of a benchmark whose arguments are board files. `add` gets each board's name and path.
template <class Add>
int RunBoardBenchmarks(int argc, char** argv, Add add)
try
{
    benchmark::Initialize(&argc, argv);
    for (const std::filesystem::path path : std::span(argv + 1, argv + argc))
        add(path.stem().stem().string(), path);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
catch (const FileError& error)
{
    std::cerr << error.what() << '\n';
    return 2;
}
