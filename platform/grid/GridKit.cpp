/*
 * Keeps the kit's version and control factory in one object for the whole program, which
 * InitGridKit fills and the getters read.
 */
#include "grid/GridKit.h"

#include "grid/GridWnd.h"
#include "system/Assert.h"

#include <memory>

namespace
{

struct GridKit
{
    unsigned version = 0;
    std::unique_ptr<CGXControlFactory> factory;
};

GridKit& Kit()
{
    // Created on first use, so it is ready even for calls made during static initialization.
    static GridKit kit;
    return kit;
}

} // namespace

void CGXControlFactory::RegisterAllControls(CGXGridWnd& grid)
{
    grid.RegisterControl(kTextControl, std::make_unique<CGXEditControl>(grid));
    grid.RegisterControl(kCheckBoxControl, std::make_unique<CGXCheckBox>(grid));
}

void InitGridKit(unsigned version, CGXControlFactory* factory, const char* languageLibrary, const char* resourcePath)
{
    SSM_ASSERT(!languageLibrary && !resourcePath, "The grid kit has only its own texts and resources");
    Kit().version = version;
    // Destroys any earlier factory, so pointers from GetGridControlFactory end with the next call.
    Kit().factory.reset(factory);
}

unsigned GetGridKitVersion()
{
    return Kit().version;
}

CGXControlFactory* GetGridControlFactory()
{
    return Kit().factory.get();
}
