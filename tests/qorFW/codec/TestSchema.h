#pragma once

#include <string_view>

namespace codec_test {

// A small schema with one message per wire type; numbers 257 to 264.
inline constexpr std::string_view kTestSchema = R"({
  "packetDefine": {
    "Inner": [{"name": "opcode", "option": "required", "type": "short"},
              {"name": "v_", "option": "required", "type": "int"}],
    "t_int": [{"name": "opcode", "option": "required", "type": "short"},
              {"name": "v_", "option": "required", "type": "int"}],
    "t_string": [{"name": "opcode", "option": "required", "type": "short"},
                 {"name": "s_", "option": "required", "type": "string"}],
    "t_float": [{"name": "opcode", "option": "required", "type": "short"},
                {"name": "f_", "option": "required", "type": "float"}],
    "t_guid": [{"name": "opcode", "option": "required", "type": "short"},
               {"name": "g_", "option": "required", "type": "guid"}],
    "t_int64": [{"name": "opcode", "option": "required", "type": "short"},
                {"name": "x_", "option": "required", "type": "int64"}],
    "t_nested": [{"name": "opcode", "option": "required", "type": "short"},
                 {"name": "inner_", "option": "required", "type": "Inner"}],
    "t_list": [{"name": "opcode", "option": "required", "type": "short"},
               {"name": "list_", "option": "repeated", "type": "Inner"}],
    "t_small": [{"name": "opcode", "option": "required", "type": "short"},
                {"name": "u_", "option": "required", "type": "ushort"},
                {"name": "w_", "option": "required", "type": "uint"},
                {"name": "b_", "option": "required", "type": "byte"},
                {"name": "c_", "option": "required", "type": "char"},
                {"name": "skip_", "option": "optional", "type": "int"}]
  },
  "opcodeDefine": {"t_int": 257, "t_string": 258, "t_float": 259, "t_guid": 260,
                   "t_int64": 261, "t_nested": 262, "t_list": 263, "t_small": 264}
})";

}  // namespace codec_test
