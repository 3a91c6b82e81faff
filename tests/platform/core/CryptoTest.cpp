/*
 * Checks the digests and Base64 functions of platform::crypto against known vectors, and that file
 * hashing agrees with hashing the same text. Failure is reported through an empty optional, so a
 * missing file or malformed input cannot be mistaken for an empty result.
 */
#include "platform/core/Crypto.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace crypto = platform::crypto;

TEST(Crypto, Md5OfRfc1321Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, hex] : cases) {
        EXPECT_EQ(crypto::md5Hex(text), hex) << text;
    }
}

TEST(Crypto, Md5OfAFileEqualsMd5OfItsText) {
    testing_support::TempDir dir;
    // At 200003 bytes the length is odd, so reading in even-sized blocks ends on a partial one.
    const std::string text = std::string(200000, 'x') + "end";
    std::ofstream(dir.file("f.bin"), std::ios::binary) << text;
    EXPECT_EQ(crypto::md5FileHex(dir.file("f.bin")), crypto::md5Hex(text));
    EXPECT_FALSE(crypto::md5FileHex(dir.file("missing")).has_value());
}

TEST(Crypto, Sha1) {
    EXPECT_EQ(crypto::sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The raw digest is 20 bytes, half the length of its 40 hex digits.
    EXPECT_EQ(crypto::sha1("abc").size(), 20u);
}

TEST(Crypto, Base64OfRfc4648Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(crypto::base64Encode(plain), encoded);
        EXPECT_EQ(crypto::base64Decode(encoded), std::string(plain));
    }
    // The length is given because the literal starts with a zero byte, which would otherwise end
    // it at once.
    const std::string bytes("\0\xff\x10", 3);
    EXPECT_EQ(crypto::base64Decode(crypto::base64Encode(bytes)), bytes);
    // In order: a length that is not a multiple of four, too much padding, a character outside the
    // alphabet, and padding before the data.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "=Zm9"}) {
        EXPECT_FALSE(crypto::base64Decode(bad).has_value()) << bad;
    }
}
