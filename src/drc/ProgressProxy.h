/*
 * Forwards progress calls to the target last given to SetProgress; without one it drops texts and
 * percentages, answers Relay with 0 and reports no cancel.
 */
#pragma once

#include "host/Progress.h"

// Stands for the progress window whether or not one is open.
class CDRCProgressProxy final : public iDRCProgressSink
{
public:
    void SetProgress(iDRCProgress* target) { progress = target; }

    void SetTitle(const std::string& text) override
    {
        if (progress)
            progress->SetTitle(text);
    }

    void SetMessage(const std::string& text) override
    {
        if (progress)
            progress->SetMessage(text);
    }

    void SetPercent(int percent) override
    {
        if (progress)
            progress->SetPercent(percent);
    }

    int Relay(int code, int first, int second) override { return progress ? progress->Relay(code, first, second) : 0; }
    bool IsCancelled() override { return progress && progress->IsCancelled(); }

private:
    // Not owned: it must be set to null before the window it belongs to is destroyed.
    iDRCProgress* progress = nullptr;
};
