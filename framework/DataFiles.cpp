#include "framework/DataFiles.h"

#include "framework/Platform.h"
#include "framework/Utf8Path.h"
#include "res/BuildConfig.h"

#include <system_error>

namespace {

namespace fs = std::filesystem;

// True when `path` lies inside `folder` (both lexically normal).
bool IsInside(const fs::path& path, const fs::path& folder) {
    if (folder.empty())
        return false;
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// True for "C:" and the like: a Windows path that begins with its drive.
bool BeginsWithDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

bool IsUnreserved(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
           byte == '~' || byte == '/';
}

} // namespace

std::vector<fs::path> DataFileCandidates(const DataFileSearch& search, std::string_view relative) {
    std::vector<fs::path> candidates;
    const fs::path file = PathFromUtf8(relative);
    const fs::path programDir = search.programDir.lexically_normal();
    if (!programDir.empty() && IsInside(programDir, search.buildTree.lexically_normal()))
        candidates.push_back(search.buildTreeData / file);
    if (!programDir.empty())
        candidates.push_back((programDir / search.dataFromBinDir / file).lexically_normal());
    candidates.push_back(search.installedData / file);
    return candidates;
}

std::optional<fs::path> FindDataFile(const DataFileSearch& search, std::string_view relative) {
    for (const fs::path& candidate : DataFileCandidates(search, relative)) {
        std::error_code error;
        if (fs::is_regular_file(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

DataFileSearch ProgramDataFileSearch() {
    return DataFileSearch{ProgramFolder(), PathFromUtf8(g_buildTree),
                          PathFromUtf8(g_buildTreeDataDir), PathFromUtf8(g_dataDirFromBinDir),
                          PathFromUtf8(g_installedDataDir)};
}

std::string FileUrl(const fs::path& absolute) {
    return FileUrlOfGenericPath(GenericUtf8FromPath(absolute));
}

std::string FileUrlOfGenericPath(std::string_view absolute) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    if (BeginsWithDrive(absolute)) {
        // file:///C:/x: the drive is the path's first part, its colon kept.
        url += '/';
        url += absolute.substr(0, 2);
        absolute.remove_prefix(2);
    }
    for (const char c : absolute) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            url += c;
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 0x0F];
        }
    }
    return url;
}
