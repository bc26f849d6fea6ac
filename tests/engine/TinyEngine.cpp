#include "verify/custom/ODEngine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace
{

// Writes the paths that it was given into result.txt, in the folder in which it runs. The design's name can make
// it fail, and the name "wander" for its rules makes it end in another folder.
class TinyEngine final : public OD_PureInterface
{
public:
    void SetDrc(const char* path) override { drc = path; }
    void SetDesign(const char* path) override { design = path; }
    void SetModels(const char* path) override { models = path; }

    bool Execute(ODEngine_Logger* logger) override
    {
        if (design == "throw")
            throw std::runtime_error("the engine broke down");
        logger->Log("tiny engine at work\n");
        std::ofstream("result.txt") << design << '\n' << drc << '\n' << models << '\n';
        if (drc == "wander")
            std::filesystem::current_path(std::filesystem::temp_directory_path());
        return design != "fail";
    }

private:
    std::string drc;
    std::string design;
    std::string models;
};

} // namespace

OD_PureInterface* ODEngineFactory()
{
    static TinyEngine engine;
    return std::getenv("TINY_ENGINE_ABSENT") ? nullptr : &engine;
}
