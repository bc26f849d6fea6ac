#pragma once

class CGXGridWnd;

// Gives every new grid the controls that it knows from the start: text cells and check boxes.
class CGXControlFactory
{
public:
    virtual ~CGXControlFactory() = default;

    virtual void RegisterAllControls(CGXGridWnd& grid);
};

// Readies the kit for a program on the given version of the window framework. The kit takes the factory. It has no
// texts or resources but its own, so the language library and the resource folder must be null.
void InitGridKit(unsigned version, CGXControlFactory* factory, const char* languageLibrary, const char* resourcePath);

// 0 and null until the kit is readied.
unsigned GetGridKitVersion();
CGXControlFactory* GetGridControlFactory();
