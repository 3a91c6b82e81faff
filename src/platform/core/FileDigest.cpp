/*
 * Hashes a file over repeated calls of step(), with the stream and the OpenSSL context holding the
 * progress between them. The first call opens the file and starts the digest, and the one that
 * meets the end of the file finishes it and stores the text. A filled hex_ marks the work as done.
 */
#include "platform/core/FileDigest.h"

#include <openssl/evp.h>

#include <vector>

namespace platform {

struct FileDigest::Context {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
};

namespace {

std::string toHex(const unsigned char* bytes, unsigned int length) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2u);
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kDigits[bytes[i] >> 4]);
        hex.push_back(kDigits[bytes[i] & 0x0f]);
    }
    return hex;
}

}  // namespace

FileDigest::FileDigest(std::string path)
    : path_(std::move(path)), context_(std::make_unique<Context>()) {}

// Defined here because destroying the unique_ptr needs the complete Context, which the header only
// declares.
FileDigest::~FileDigest() = default;

SliceState FileDigest::step(std::size_t maxBytes) {
    // The digest can be finished only once, so later calls answer from the stored text.
    if (!hex_.empty()) {
        return SliceState::Done;
    }
    if (!opened_) {
        in_.open(path_, std::ios::binary);
        if (!in_ || context_->ctx == nullptr ||
            EVP_DigestInit_ex(context_->ctx.get(), EVP_md5(), nullptr) != 1) {
            return SliceState::Failed;
        }
        opened_ = true;
    }
    // A slice of 0 bytes would never reach the end of the file, so at least 1 is read.
    std::vector<char> buffer(maxBytes == 0 ? 1 : maxBytes);
    in_.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = in_.gcount();
    if (in_.bad()) {
        return SliceState::Failed;
    }
    if (got > 0) {
        EVP_DigestUpdate(context_->ctx.get(), buffer.data(), static_cast<std::size_t>(got));
    }
    // The end shows only when a read asks for more than is left. A file of 8 bytes read 4 at a
    // time takes three steps, the third reading nothing.
    if (!in_.eof()) {
        return SliceState::Running;
    }
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_->ctx.get(), out, &length);
    hex_ = toHex(out, length);
    return SliceState::Done;
}

}  // namespace platform
