#pragma once
/// ZipUtil: the archive operations of the toolbox. The game ships no archives, so they do
/// nothing: unpacking and packing leave every file as it is, and packing a folder gives no
/// archive path.
#include <optional>
#include <string>
#include <vector>

class ZipUtil {
public:
    ZipUtil() = delete;
    static void Unzip(const std::string& zipFilePath, const std::string& location);
    static void Zip(const std::string& zipFileName, const std::vector<std::string>& files);
    /// Always empty: no archive is written.
    static std::optional<std::string> ZipDirectoryContents(const std::string& zipFileName,
                                                           const std::string& directoryPath);
};
