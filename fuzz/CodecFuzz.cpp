// Feeds arbitrary bytes to the lobby codec's receive side, cut where the input says.
//
// Input: byte 0 gives the number n of chunk sizes (0 to 31) that follow in bytes 1 to n; the
// rest is the byte stream, handed over in chunks of those sizes, one each (a size of 0 hands over
// an empty chunk), and what is left in one last chunk. Every decoded record is encoded again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "buildGlobals/config.h"
#include "platform/core/Log.h"
#include "qorFW/PacketCodec.h"
#include "qorFW/PacketDefine.h"

// The build global the codec reads; the fuzz build links none of the app's settings.
int app::DEBUG = 0;

namespace {

// Records that nest through lists, to reach the depth limit, and a type the schema lacks.
constexpr std::string_view kExtraSchema = R"({
  "packetDefine": {
    "FuzzNode": [{"name": "opcode", "option": "required", "type": "short"},
                 {"name": "f_", "option": "required", "type": "float"},
                 {"name": "kids_", "option": "repeated", "type": "FuzzNode"}],
    "fuzz_tree": [{"name": "opcode", "option": "required", "type": "short"},
                  {"name": "kids_", "option": "repeated", "type": "FuzzNode"},
                  {"name": "odd_", "option": "required", "type": "Missing"},
                  {"name": "odds_", "option": "repeated", "type": "Missing"}]
  },
  "opcodeDefine": {"fuzz_tree": 1}
})";

qorFW::PacketDefine& schema() {
    static qorFW::PacketDefine tables;
    return tables;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::setConsoleEnabled(false);
    if (!schema().reload() || !schema().merge(kExtraSchema)) {
        __builtin_trap();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t count = std::min<std::size_t>(data[0] % 32, size - 1);
    const std::span<const std::uint8_t> sizes(data + 1, count);
    std::string_view stream(reinterpret_cast<const char*>(data + 1 + count), size - 1 - count);

    qorFW::PacketCodec codec(schema());
    qorFW::PacketCodec encoder(schema());
    const auto deliver = [&](const qor::Value& record) { encoder.PackPacket(record); };
    for (const std::uint8_t take : sizes) {
        const std::string_view chunk = stream.substr(0, take);
        stream.remove_prefix(chunk.size());
        codec.onRecv_(chunk, deliver);
    }
    if (!stream.empty()) {
        codec.onRecv_(stream, deliver);
    }
    qor::Value::collectGarbage();
    return 0;
}
