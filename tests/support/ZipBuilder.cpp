/*
 * Collects entries in call order and hands them to libzip in write(). The archive reaches the disk
 * only when it is closed, so one refused entry discards the whole of it.
 */
#include "support/ZipBuilder.h"

#include <zip.h>

namespace testing_support {

ZipBuilder& ZipBuilder::file(std::string name, std::string content, unsigned unixMode) {
    items_.push_back(Item{std::move(name), std::move(content), unixMode, false});
    return *this;
}

ZipBuilder& ZipBuilder::folder(std::string name) {
    items_.push_back(Item{std::move(name), {}, 0, true});
    return *this;
}

bool ZipBuilder::write(const std::string& path) const {
    int error = 0;
    // An archive already at this path is replaced, not extended.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        return false;
    }
    bool ok = true;
    for (const auto& item : items_) {
        zip_int64_t index = -1;
        if (item.isFolder) {
            index = zip_dir_add(archive, item.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The items outlive the archive's close, which is when libzip reads the buffers.
            zip_source_t* source =
                zip_source_buffer(archive, item.content.data(), item.content.size(), 0);
            // A file named like an earlier entry replaces that entry.
            index = source == nullptr ? -1
                                      : zip_file_add(archive, item.name.c_str(), source,
                                                     ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
            // libzip takes over the source only when the add succeeds.
            if (index < 0 && source != nullptr) {
                zip_source_free(source);
            }
        }
        if (index < 0) {
            ok = false;
            continue;
        }
        if (item.unixMode != 0) {
            // The Unix mode sits in the upper 16 bits of the attributes: a link with 0777 is
            // 0xA1FF, stored as 0xA1FF0000. The trailing "&& ok" keeps an earlier failure.
            ok = zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0,
                                                  ZIP_OPSYS_UNIX, item.unixMode << 16) == 0 &&
                 ok;
        }
    }
    if (!ok) {
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

}  // namespace testing_support
