#include "drc/settings/SchemeFiles.h"

#include "system/String.h"

namespace
{

const ProfileText kNoValues;

std::string DescribeProblem(const std::error_code& error)
{
    if (error == std::errc::file_too_large)
        return Format("is larger than %zu MiB", kLargestProfile >> 20);
    return DescribeReadError(error);
}

} // namespace

const ProfileText& CSchemeFiles::Read(const std::string& path)
{
    std::error_code error;
    const std::optional<FileVersion> version = GetFileVersion(path, error);
    if (!version)
    {
        // A file that is not there is no news, but a link that leads nowhere is.
        std::error_code linkError;
        if (error != std::errc::no_such_file_or_directory || std::filesystem::is_symlink(NativePath(path), linkError))
            TellOfUnreadable(path, error);
        return kNoValues;
    }

    auto found = schemes.find(path);
    if (found == schemes.end() || found->second.version != *version)
    {
        Scheme scheme{*version};
        scheme.profile = ReadProfile(path, scheme.error);
        found = schemes.insert_or_assign(path, std::move(scheme)).first;
    }
    if (found->second.error)
    {
        TellOfUnreadable(path, found->second.error);
        return kNoValues;
    }
    return found->second.profile;
}

void CSchemeFiles::PassOver(const std::string& fileName)
{
    TellOnce(fileName, Format("The file \"%s\" in the preferences folder is passed over: the name of a preference "
                              "scheme holds no slash or backslash, and is neither \".\" nor \"..\".",
                              fileName.c_str()));
}

void CSchemeFiles::TellOfUnreadable(const std::string& path, const std::error_code& error)
{
    const std::string name = NativePath(path).stem();
    TellOnce(path,
             Format("The preference scheme \"%s\" %s, and is passed over: the built-in values serve in its place.",
                    name.c_str(), DescribeProblem(error).c_str()));
}

void CSchemeFiles::TellOnce(const std::string& about, const std::string& text)
{
    if (told.insert(about).second && warn)
        warn(text);
}
