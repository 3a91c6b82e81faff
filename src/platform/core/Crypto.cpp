/*
 * Wraps OpenSSL's digests and its Base64 block functions in calls that take and give strings. Data
 * in memory is hashed in one call, while a file goes through a context in pieces, so its size does
 * not set the memory needed. Base64 input is stripped and checked here before OpenSSL decodes it,
 * and the padding is taken off afterwards.
 */
#include "platform/core/Crypto.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <vector>

namespace platform::crypto {
namespace {

struct DigestContext {
    // The deleter frees the context on every way out, early returns included.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
};

std::string toHex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // The bytes must be read as unsigned: a negative char would give a negative index into the
    // digits.
    for (const unsigned char c : bytes) {
        hex.push_back(kDigits[c >> 4]);
        hex.push_back(kDigits[c & 0x0f]);
    }
    return hex;
}

std::string digest(const EVP_MD* md, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), out, &length, md, nullptr);
    return std::string(reinterpret_cast<const char*>(out), length);
}

}  // namespace

std::string md5Hex(std::string_view data) {
    return toHex(digest(EVP_md5(), data));
}

std::string sha1Hex(std::string_view data) {
    return toHex(digest(EVP_sha1(), data));
}

std::string sha1(std::string_view data) {
    return digest(EVP_sha1(), data);
}

std::optional<std::string> md5FileHex(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    DigestContext context;
    EVP_DigestInit_ex(context.ctx.get(), EVP_md5(), nullptr);
    std::vector<char> buffer(64 * 1024);
    while (in) {
        // The last read usually asks for more than is left, which sets the fail state and ends the
        // loop. gcount() still tells how many bytes arrived, so they are hashed before the state
        // is tested again.
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = in.gcount();
        if (got > 0) {
            EVP_DigestUpdate(context.ctx.get(), buffer.data(), static_cast<size_t>(got));
        }
    }
    // Reaching the end also leaves the stream failed, so only bad() tells a read error from a
    // normal finish.
    if (in.bad()) {
        return std::nullopt;
    }
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.ctx.get(), out, &length);
    return toHex(std::string(reinterpret_cast<const char*>(out), length));
}

std::string base64Encode(std::string_view data) {
    // Each group of up to 3 bytes becomes 4 characters: 4 bytes make 2 groups and so 8 characters.
    // EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator.
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(data.data()),
                                        static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    // White space has to go first, since the length and padding tests below count characters by
    // position.
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            clean.push_back(c);
        }
    }
    if (clean.size() % 4 != 0) {
        return std::nullopt;
    }
    for (size_t i = 0; i < clean.size(); ++i) {
        const char c = clean[i];
        const bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '+' || c == '/';
        // A '=' may stand only in the last two places, and in the last but one only when another
        // follows. So "TQ==" passes and "TQ=A" does not.
        const bool pad =
            c == '=' && i + 2 >= clean.size() && (i + 1 == clean.size() || clean[i + 1] == '=');
        if (!alpha && !pad) {
            return std::nullopt;
        }
    }
    std::string out(3 * clean.size() / 4, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(clean.data()),
                                        static_cast<int>(clean.size()));
    if (written < 0) {
        return std::nullopt;
    }
    // EVP_DecodeBlock counts the padding as zero bytes.
    size_t length = static_cast<size_t>(written);
    // "TQ==" decodes to 3 bytes, of which the two '=' take off 2, leaving 1; "TWE=" leaves 2.
    if (!clean.empty() && clean.back() == '=') {
        --length;
        if (clean.size() >= 2 && clean[clean.size() - 2] == '=') {
            --length;
        }
    }
    out.resize(length);
    return out;
}

}  // namespace platform::crypto
