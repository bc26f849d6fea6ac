#pragma once

// The contract with an external rule engine; see docs/rule-engine.md. An engine needs no other header of ours.

class ODEngine_Logger
{
public:
    virtual void Log(const char* message) = 0;

protected:
    ~ODEngine_Logger() = default;
};

// The texts and the logger stay valid until Execute returns.
class OD_PureInterface
{
public:
    virtual void SetDrc(const char* path) = 0;
    virtual void SetDesign(const char* path) = 0;
    virtual void SetModels(const char* path) = 0;

    // True when there is a result file to be shown.
    virtual bool Execute(ODEngine_Logger* logger) = 0;

protected:
    ~OD_PureInterface() = default;
};

// The one export of an engine library. The library owns the engine; null says that there is none to be had.
extern "C" OD_PureInterface* ODEngineFactory();
