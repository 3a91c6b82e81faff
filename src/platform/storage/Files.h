#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The client's file services: the writable folder, the resource search folders, and the file
// operations the system needs. Everything that writes or removes stays inside the writable
// folder: a path whose real location (links among its folders resolved) lies elsewhere is
// refused with a log line. Failures are results (false or nothing), never exceptions.
class Files {
  public:
    // The desktop's writable folder: $XDG_DATA_HOME/marvessa-lobby, or ~/.local/share/...
    Files();
    explicit Files(std::string writablePath);

    // Without a trailing "/"; callers join names with "/".
    const std::string& writablePath() const { return writablePath_; }
    // Makes the folder when it is missing; false, with a log line, when that fails.
    bool setWritablePath(std::string path);
    // Makes the writable folder, and the folders above it, when they are missing; done before
    // the first write into it.
    bool makeWritableFolder() const;

    // The folder a relative search folder lies in (the app's folder); empty, the default,
    // leaves relative search folders relative to the working folder.
    void setResourceRoot(std::string_view folder);
    // Resource search folders, searched in order.
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    // A folder already listed moves to the new place. A relative folder is taken inside the
    // resource root, when one is set, for both calls.
    void addSearchPath(std::string_view folder, bool atFront = false);
    void removeSearchPath(std::string_view folder);
    // An absolute name that exists, as it is; a relative one as the absolute path of the entry
    // (file or folder) in the first search folder that holds it. Nothing when no folder does,
    // or when the name climbs out of its folder ("..").
    std::optional<std::string> fullPathFor(std::string_view name) const;

    bool fileExists(const std::string& path) const;
    bool folderExists(const std::string& path) const;

    // Makes one folder level (the parent must exist); true when the folder is there after.
    bool makeFolder(const std::string& path) const;
    // Copies a regular file, replacing `to` as a whole.
    bool copyFile(const std::string& from, const std::string& to) const;
    // Removes a file or a link (never what it points at); true when nothing is left there.
    bool removeFile(const std::string& path) const;
    // Removes a folder and everything in it. Only strictly inside the writable folder; links
    // in the tree are removed as links, their targets untouched. True when nothing is left.
    bool removeFolder(const std::string& path) const;

    std::optional<std::string> readFile(const std::string& path) const;
    // Replaces the file as a whole (atomically).
    bool writeFile(const std::string& path, std::string_view bytes) const;
    bool appendFile(const std::string& path, std::string_view bytes) const;

    // Unpacks a zip into `folder` (made when missing). The archive is refused, and nothing
    // written, when an entry's name is absolute or climbs out of the folder, or an entry is a
    // link or another special file.
    bool unzip(const std::string& zipPath, const std::string& folder) const;

    // Whether `path` may be written: its real location is the writable folder or inside it.
    bool isWritableLocation(const std::string& path) const;

    // The client's file services.
    static Files& shared();

  private:
    bool checkWritable(const std::string& path, std::string_view operation) const;
    std::string searchEntry(std::string_view folder) const;

    std::string writablePath_;
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
};

}  // namespace platform
