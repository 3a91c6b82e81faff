#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/KeyName.h"
#include "platform/core/RecordKeys.h"
#include "platform/core/Value.h"

namespace qorFW {

// Wire type of a field: a scalar, a record of the schema, or a name the schema does not define.
enum class FieldType : std::uint8_t {
    Short,
    UShort,
    Int,
    UInt,
    Byte,
    Char,
    Guid,
    Int64,
    String,
    Float,
    Record,
    Unknown,
};

// "required" is one value, "repeated" a list; any other option is neither written nor read.
enum class FieldOption : std::uint8_t { Required, Repeated, Skipped };

struct FieldDefine;
// The ordered field descriptors of one record; the first is always `opcode`.
using RecordDefine = std::vector<FieldDefine>;

// One field descriptor as the schema file gives it, with its type resolved against the schema.
struct FieldDefine {
    std::string name;
    std::string option;
    std::string type;

    FieldOption opt = FieldOption::Skipped;
    FieldType kind = FieldType::Unknown;
    bool isOpcode = false;
    // The record a Record field names, and the keys of the fields it reads; valid until the
    // schema next changes.
    const RecordDefine* record = nullptr;
    const qor::RecordKeys* recordKeys = nullptr;
    // The name as a table key, made once.
    qor::KeyName key{std::string_view()};
};

// The message schema shared with the servers: `packetDefine` (record name to descriptors),
// `opcodeDefine` (message name to number) and `opcodeReverse` (number to name). The lobby's part
// is the file baseRes/schema/lobby.json; game modules merge schema files of the same format.
// Main thread only.
class PacketDefine {
  public:
    // Nesting depth of records that the codec writes and reads; a message is level 1.
    static constexpr int kMaxLevel = 32;
    // Number of nested records that name no message.
    static constexpr int kNestedOpcode = 999;

    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Records = std::unordered_map<std::string, RecordDefine, StringHash, std::equal_to<>>;
    using Numbers = std::unordered_map<std::string, int, StringHash, std::equal_to<>>;
    using Names = std::unordered_map<int, std::string>;

    // The tables the client's codec uses, holding the lobby's schema from the first use on.
    static PacketDefine& shared();
    // The lobby's schema file, schema/lobby.json in the resource search folders (the build
    // tree's baseRes when none holds it).
    static std::string lobbySchemaPath();

    // Builds the tables afresh with the lobby's entries only, dropping whatever game modules
    // added. Run at every framework start and when the screen returns to portrait. False (and
    // the tables emptied) when the lobby's file cannot be read or is refused.
    bool reload();
    // Replaces the tables by a schema text; false, with an error line and the tables unchanged,
    // when the text is refused.
    bool load(std::string_view jsonText);
    // Adds the entries of a game module's schema text that the tables lack; entries already
    // present keep their values. False, with the tables unchanged, when the text or the merged
    // result is refused.
    bool merge(std::string_view jsonText);
    // Drops the messages whose numbers lie in [first, last] from opcodeDefine and opcodeReverse.
    void removeOpcodes(int first, int last);
    void clear();

    const Records& packetDefine() const noexcept { return packetDefine_; }
    const Numbers& opcodeDefine() const noexcept { return opcodeDefine_; }
    const Names& opcodeReverse() const noexcept { return opcodeReverse_; }

    const RecordDefine* record(std::string_view name) const;
    // The number of a message name, or -1.
    int number(std::string_view name) const;
    // The name of a message number, or nullptr.
    const std::string* name(int number) const;

    // A message as the decoder meets it: the fields of its record, the keys of those it reads,
    // and its name as a value, made once at each change of the tables.
    struct Message {
        const RecordDefine* fields = nullptr;
        const qor::RecordKeys* keys = nullptr;
        qor::Value name;
    };
    // Whether a field is read from a body (and written to one): the opcode, a required value or
    // a repeated list.
    static bool isRead(const FieldDefine& field) noexcept {
        return field.isOpcode || field.opt != FieldOption::Skipped;
    }
    // The message of a number that both names it and has its record defined, or nullptr.
    const Message* message(int number) const;

    // The table of item and counter type ids offered to game modules.
    static qor::Value itemDefine();

  private:
    struct Parsed;
    static bool parse(std::string_view jsonText, Parsed& out, std::string& error);
    static bool validate(const Records& records, const Numbers& numbers, std::string& error);
    void resolve();
    // The keys each record reads, for the decoder to fill its tables by.
    void indexKeys();
    void indexMessages();

    Records packetDefine_;
    Numbers opcodeDefine_;
    Names opcodeReverse_;
    std::unordered_map<int, Message> messages_;
    // The keys of the fields each record reads, in order.
    std::unordered_map<const RecordDefine*, qor::RecordKeys> recordKeys_;
};

}  // namespace qorFW
