#pragma once

#include "drc/DRCManager.h"

// Runs a step that answers whether it succeeded. One that throws has failed; only the user's cancel passes through.
template <class Step>
bool Completes(Step step)
{
    try
    {
        return step();
    }
    catch (CDRCManager::eDRCManagerExceptions)
    {
        throw;
    }
    catch (...)
    {
        return false;
    }
}
