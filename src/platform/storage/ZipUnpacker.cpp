#include "platform/storage/ZipUnpacker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/FileDescriptor.h"
#include "platform/storage/PathChecks.h"

namespace platform {
namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using EntryReader = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

constexpr std::size_t kChunk = 64 * 1024;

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

std::string targetOf(const std::string& base, const Entry& entry) {
    std::string target = base;
    for (const auto& part : entry.parts) {
        target += "/" + part;
    }
    return target;
}

}  // namespace

struct ZipUnpacker::State {
    Archive archive{nullptr, &zip_discard};
    std::vector<Entry> entries;
    std::size_t next = 0;
    // The file entry being copied, when one is under way.
    EntryReader reader{nullptr, &zip_fclose};
    FileDescriptor out;
    std::string target;
    bool failed = false;
};

ZipUnpacker::ZipUnpacker(std::string zipPath, std::string folder)
    : zipPath_(std::move(zipPath)), folder_(withoutTrailingSlash(folder)) {}

ZipUnpacker::~ZipUnpacker() = default;

bool ZipUnpacker::open() {
    int error = 0;
    Archive archive(zip_open(zipPath_.c_str(), ZIP_RDONLY, &error), &zip_discard);
    if (!archive) {
        zip_error_t details;
        zip_error_init_with_code(&details, error);
        Log::error("unzip: cannot open " + zipPath_ + ": " + zip_error_strerror(&details));
        zip_error_fini(&details);
        return false;
    }
    auto entries = checkEntries(archive.get(), zipPath_);
    if (!entries) {
        return false;
    }
    state_ = std::make_unique<State>();
    state_->archive = std::move(archive);
    state_->entries = std::move(*entries);
    return true;
}

SliceState ZipUnpacker::step(std::size_t maxBytes) {
    if (!state_ || state_->failed) {
        return SliceState::Failed;
    }
    State& s = *state_;
    maxBytes = std::max<std::size_t>(maxBytes, 1);
    const auto fail = [&] {
        s.failed = true;
        s.reader.reset();
        s.out = FileDescriptor();
        Log::error("unzip: " + zipPath_ + " unpacked only in part into " + folder_);
        return SliceState::Failed;
    };
    std::size_t written = 0;
    std::array<char, kChunk> buffer{};
    while (written < maxBytes) {
        if (!s.reader) {
            if (s.next == s.entries.size()) {
                return SliceState::Done;
            }
            const Entry& entry = s.entries[s.next++];
            const size_t folders = entry.folder ? entry.parts.size() : entry.parts.size() - 1;
            if (!makeFolders(folder_, entry.parts, folders)) {
                return fail();
            }
            if (entry.folder) {
                continue;
            }
            s.target = targetOf(folder_, entry);
            s.reader.reset(zip_fopen_index(s.archive.get(), entry.index, 0));
            s.out = FileDescriptor::openForWriting(s.target, O_TRUNC, 0644);
            if (!s.reader || !s.out.valid()) {
                Log::error("unzip: cannot unpack \"" + entry.name + "\" to " + s.target);
                return fail();
            }
        }
        const std::size_t want = std::min(buffer.size(), maxBytes - written);
        const zip_int64_t n = zip_fread(s.reader.get(), buffer.data(), want);
        if (n < 0) {
            Log::error("unzip: an entry of " + zipPath_ +
                       " is damaged: " + zip_file_strerror(s.reader.get()));
            return fail();
        }
        if (n == 0) {
            s.reader.reset();
            if (!s.out.close()) {
                Log::error("unzip: cannot write " + s.target + ": " + std::strerror(errno));
                return fail();
            }
            continue;
        }
        if (!s.out.writeAll(std::string_view(buffer.data(), static_cast<size_t>(n)))) {
            Log::error("unzip: cannot write " + s.target + ": " + std::strerror(errno));
            return fail();
        }
        written += static_cast<std::size_t>(n);
    }
    return s.reader || s.next < s.entries.size() ? SliceState::Running : SliceState::Done;
}

}  // namespace platform
