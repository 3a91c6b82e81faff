#include "platform/storage/Unzip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <zip.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/FileDescriptor.h"
#include "platform/storage/PathChecks.h"

namespace platform {
namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using EntryReader = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

struct Entry {
    zip_uint64_t index = 0;
    std::string name;
    std::vector<std::string> parts;
    bool folder = false;
};

// The file type an entry made on a Unix system records; 0 when it records none.
mode_t recordedType(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0 ||
        system != ZIP_OPSYS_UNIX) {
        return 0;
    }
    return static_cast<mode_t>(attributes >> 16) & S_IFMT;
}

std::optional<Entry> checkEntry(zip_t* archive, zip_uint64_t index, const std::string& zipPath) {
    const char* name = zip_get_name(archive, index, 0);
    if (name == nullptr) {
        Log::error("unzip " + zipPath + ": an entry has no readable name");
        return std::nullopt;
    }
    Entry entry{index, name, {}, false};
    const auto refuse = [&](std::string_view why) {
        Log::error("unzip " + zipPath + ": entry \"" + entry.name + "\" refused, " +
                   std::string(why));
        return std::nullopt;
    };
    if (!confinedParts(entry.name, &entry.parts)) {
        return refuse("its path leaves the target folder");
    }
    const mode_t type = recordedType(archive, index);
    if (type == S_IFLNK) {
        return refuse("it is a link");
    }
    if (type != 0 && type != S_IFREG && type != S_IFDIR) {
        return refuse("it is a special file");
    }
    entry.folder = type == S_IFDIR || entry.name.back() == '/';
    if (entry.parts.empty() && !entry.folder) {
        return refuse("it names no file");
    }
    return entry;
}

std::optional<std::vector<Entry>> checkEntries(zip_t* archive, const std::string& zipPath) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::vector<Entry> entries;
    for (zip_int64_t i = 0; i < count; ++i) {
        auto entry = checkEntry(archive, static_cast<zip_uint64_t>(i), zipPath);
        if (!entry) {
            return std::nullopt;
        }
        entries.push_back(std::move(*entry));
    }
    return entries;
}

// Makes the first `count` folders of `parts` below `base`; a link or a file in their place
// stops it, so nothing is ever made outside `base`.
bool makeFolders(const std::string& base, const std::vector<std::string>& parts, size_t count) {
    std::string path = base;
    for (size_t i = 0; i < count; ++i) {
        path += "/" + parts[i];
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                Log::error("unzip: " + path + " is in the way (not a folder)");
                return false;
            }
            continue;
        }
        if (::mkdir(path.c_str(), 0755) != 0) {
            Log::error("unzip: cannot make " + path + ": " + std::strerror(errno));
            return false;
        }
    }
    return true;
}

bool copyEntry(zip_t* archive, const Entry& entry, const std::string& target) {
    const EntryReader reader(zip_fopen_index(archive, entry.index, 0), &zip_fclose);
    const FileDescriptor out = FileDescriptor::openForWriting(target, O_TRUNC, 0644);
    if (!reader || !out.valid()) {
        Log::error("unzip: cannot unpack \"" + entry.name + "\" to " + target);
        return false;
    }
    std::array<char, 64 * 1024> buffer{};
    while (true) {
        const zip_int64_t n = zip_fread(reader.get(), buffer.data(), buffer.size());
        if (n < 0) {
            Log::error("unzip: entry \"" + entry.name +
                       "\" is damaged: " + zip_file_strerror(reader.get()));
            return false;
        }
        if (n == 0) {
            return true;
        }
        if (!out.writeAll(std::string_view(buffer.data(), static_cast<size_t>(n)))) {
            Log::error("unzip: cannot write " + target + ": " + std::strerror(errno));
            return false;
        }
    }
}

bool unpackEntry(zip_t* archive, const Entry& entry, const std::string& base) {
    const size_t folders = entry.folder ? entry.parts.size() : entry.parts.size() - 1;
    if (!makeFolders(base, entry.parts, folders)) {
        return false;
    }
    if (entry.folder) {
        return true;
    }
    std::string target = base;
    for (const auto& part : entry.parts) {
        target += "/" + part;
    }
    return copyEntry(archive, entry, target);
}

}  // namespace

bool unzipInto(const std::string& zipPath, const std::string& folder) {
    int error = 0;
    const Archive archive(zip_open(zipPath.c_str(), ZIP_RDONLY, &error), &zip_discard);
    if (!archive) {
        zip_error_t details;
        zip_error_init_with_code(&details, error);
        Log::error("unzip: cannot open " + zipPath + ": " + zip_error_strerror(&details));
        zip_error_fini(&details);
        return false;
    }
    const auto entries = checkEntries(archive.get(), zipPath);
    if (!entries) {
        return false;
    }
    const std::string base = withoutTrailingSlash(folder);
    for (const auto& entry : *entries) {
        if (!unpackEntry(archive.get(), entry, base)) {
            Log::error("unzip: " + zipPath + " unpacked only in part into " + base);
            return false;
        }
    }
    return true;
}

}  // namespace platform
