/*
 * Turns PNG and JPEG files into premultiplied images and back. Reading loads the whole file and
 * picks the decoder by its first byte, not by the file name. Writing takes the alpha out of the
 * colours, encodes in memory and passes the finished bytes to writeFileAtomically, so a failed
 * encoding leaves the target untouched. The JPEG work runs in inner functions guarded by setjmp,
 * while their callers install the error handlers and release the libjpeg state after success and
 * failure alike.
 */
#include "platform/render/ImageFile.h"

#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <cstdio>

#include <csetjmp>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/AtomicWrite.h"

namespace platform {
namespace {

constexpr mode_t kFileMode = 0644;
// Pictures come from downloaded packages too: one with a larger side is refused rather than
// given gigabytes of memory.
constexpr unsigned kMaxSide = 8192;
constexpr unsigned char kPngFirstByte = 0x89;
constexpr unsigned char kJpegFirstByte = 0xFF;

std::optional<std::string> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Works in place and rounds to nearest: 200 at alpha 128 becomes 100. Precision is lost on the
// way, as straightPixel turns that 100 into 199. Opaque pixels would come out unchanged and are
// skipped.
void premultiply(Image& image) {
    for (int y = 0; y < image.height(); ++y) {
        std::uint8_t* p = image.row(y);
        for (int x = 0; x < image.width(); ++x, p += 4) {
            const int a = p[3];
            if (a != 255) {
                for (int c = 0; c < 3; ++c) {
                    p[c] = static_cast<std::uint8_t>((p[c] * a + 127) / 255);
                }
            }
        }
    }
}

std::vector<std::uint8_t> straightPixels(const Image& image) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(image.width()) *
                                  static_cast<std::size_t>(image.height()) * 4);
    std::size_t i = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Color4B c = image.straightPixel(x, y);
            out[i++] = c.r;
            out[i++] = c.g;
            out[i++] = c.b;
            out[i++] = c.a;
        }
    }
    return out;
}

std::optional<Image> decodePng(const std::string& bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
        return std::nullopt;
    }
    // The header alone gives the size, so the limit is applied before Image allocates. The reading
    // state is still open here and has to be freed.
    if (png.width > kMaxSide || png.height > kMaxSide) {
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    // A row stride of 0 means tightly packed rows, which is how Image stores them. The colours
    // arrive straight, hence the premultiply step after it.
    if (png_image_finish_read(&png, nullptr, image.data(), 0, nullptr) == 0) {
        png_image_free(&png);
        return std::nullopt;
    }
    premultiply(image);
    return image;
}

// libjpeg reports a fatal error by calling error_exit, which jumps back to the decoder.
struct JpegErrors {
    // Has to stay the first member: jpegFailed casts the manager's address, which is all libjpeg
    // keeps, back to the whole struct.
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
};

// error_exit must not return, since libjpeg would carry on after a fatal error. The jump makes the
// setjmp of the running decode or encode return 1.
void jpegFailed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Replaces the default handler, which prints to stderr.
void quietJpegMessage(j_common_ptr) {}

// longjmp runs no destructors, so the image and the libjpeg state live in the caller's frame,
// where they stay valid and can be released after a jump.
bool decodeJpegInto(const std::string& bytes, jpeg_decompress_struct& info, JpegErrors& errors,
                    Image& image) {
    if (setjmp(errors.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width > kMaxSide ||
        info.image_height > kMaxSide) {
        return false;
    }
    // jpeg_read_header sets a default output colour space, so this has to follow it and precede
    // jpeg_start_decompress. The decoder fills alpha with 255, so the pixels need no
    // premultiplying.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    image = Image(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.row(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

std::optional<Image> decodeJpeg(const std::string& bytes) {
    // Starts zeroed, so that destroying it is harmless even if its creation fails.
    jpeg_decompress_struct info{};
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    errors.manager.output_message = quietJpegMessage;
    Image image;
    const bool decoded = decodeJpegInto(bytes, info, errors, image);
    jpeg_destroy_decompress(&info);
    if (!decoded) {
        return std::nullopt;
    }
    return image;
}

bool encodeJpegInto(const std::vector<std::uint8_t>& rgba, int width, int height, int quality,
                    jpeg_compress_struct& info, JpegErrors& errors, unsigned char** out,
                    unsigned long* size) {
    if (setjmp(errors.jump) != 0) {
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    // The defaults depend on in_color_space and include a quality of their own, so this call comes
    // after the input fields and before jpeg_set_quality.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    while (info.next_scanline < info.image_height) {
        // libjpeg takes rows as non-const pointers but only reads them.
        JSAMPROW row = const_cast<JSAMPROW>(rgba.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

}  // namespace

std::optional<Image> readImageFile(const std::string& path) {
    const auto bytes = readBytes(path);
    std::optional<Image> image;
    if (bytes && !bytes->empty()) {
        const auto first = static_cast<unsigned char>((*bytes)[0]);
        if (first == kPngFirstByte) {
            image = decodePng(*bytes);
        } else if (first == kJpegFirstByte) {
            image = decodeJpeg(*bytes);
        }
    }
    if (!image) {
        Log::error("image not decodable: " + path);
    }
    return image;
}

bool writePng(const Image& image, const std::string& path) {
    if (image.isEmpty()) {
        Log::error("writePng: the image is empty: " + path);
        return false;
    }
    const auto rgba = straightPixels(image);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width());
    png.height = static_cast<png_uint_32>(image.height());
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Without a buffer this pass only reports the size needed; the second pass writes the bytes.
    if (png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr) == 0) {
        Log::error("writePng: cannot encode: " + path);
        return false;
    }
    std::string bytes(size, '\0');
    if (png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.data(), 0, nullptr) == 0) {
        Log::error("writePng: cannot encode: " + path);
        return false;
    }
    bytes.resize(size);
    return writeFileAtomically(path, bytes, kFileMode);
}

bool writeJpeg(const Image& image, const std::string& path, int quality) {
    if (image.isEmpty()) {
        Log::error("writeJpeg: the image is empty: " + path);
        return false;
    }
    const auto rgba = straightPixels(image);
    jpeg_compress_struct info{};
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    errors.manager.output_message = quietJpegMessage;
    // A null buffer makes jpeg_mem_dest allocate one with malloc, which passes to this function;
    // hence std::free below, after the bytes are copied out.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const bool encoded =
        encodeJpegInto(rgba, image.width(), image.height(), quality, info, errors, &out, &size);
    jpeg_destroy_compress(&info);
    std::string bytes;
    if (encoded && out != nullptr) {
        bytes.assign(reinterpret_cast<const char*>(out), size);
    }
    std::free(out);
    if (!encoded) {
        Log::error("writeJpeg: cannot encode: " + path);
        return false;
    }
    return writeFileAtomically(path, bytes, kFileMode);
}

}  // namespace platform
