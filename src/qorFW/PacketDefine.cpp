/*
 * Turns schema JSON into the tables the packet codec works from: records by name, message numbers
 * both ways, and indexes built on top. load and merge build and validate local tables first and
 * only then move them into the members, so refused text changes nothing. resolve then links fields
 * to their records by pointer and rebuilds the indexes. Those pointers lead into the member maps,
 * so resolve has to follow every replacement of packetDefine_, while dropping message numbers
 * needs only indexMessages.
 */
#include "qorFW/PacketDefine.h"

#include <array>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace qorFW {

struct PacketDefine::Parsed {
    Records records;
    Numbers numbers;
};

namespace {

struct TypeName {
    std::string_view name;
    FieldType kind;
};

constexpr std::array<TypeName, 10> kScalarTypes = {{
    {"short", FieldType::Short},
    {"ushort", FieldType::UShort},
    {"int", FieldType::Int},
    {"uint", FieldType::UInt},
    {"byte", FieldType::Byte},
    {"char", FieldType::Char},
    {"guid", FieldType::Guid},
    {"int64", FieldType::Int64},
    {"string", FieldType::String},
    {"float", FieldType::Float},
}};

// Unknown means only that the type is no scalar; resolve then looks for a record of that name.
// Scalars win, so a record called int is never reached as a field type.
FieldType scalarKind(std::string_view type) {
    for (const auto& t : kScalarTypes) {
        if (t.name == type) {
            return t.kind;
        }
    }
    return FieldType::Unknown;
}

// An unrecognised option is not an error: the field loads as Skipped and keeps its position, which
// merge counts by.
FieldOption optionOf(std::string_view option) {
    if (option == "required") {
        return FieldOption::Required;
    }
    if (option == "repeated") {
        return FieldOption::Repeated;
    }
    return FieldOption::Skipped;
}

bool parseField(const qor::Value& entry, FieldDefine& field) {
    if (!entry.isTable() || !entry["name"].isText() || !entry["option"].isText() ||
        !entry["type"].isText()) {
        return false;
    }
    field.name = entry["name"].asText();
    field.option = entry["option"].asText();
    field.type = entry["type"].asText();
    // Set by name alone, so isRead holds for a field called opcode whatever its option.
    field.isOpcode = field.name == "opcode";
    field.key = qor::KeyName(field.name);
    return !field.name.empty();
}

bool parseRecord(const qor::Value& list, RecordDefine& record, std::string& error) {
    // Refuses entries outside positions 1 to length(), such as a named key beside the list. An
    // empty list passes here and is refused after the loop.
    if (!list.isTable() || list.size() != static_cast<std::size_t>(list.length())) {
        error = "is not a list of fields";
        return false;
    }
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        FieldDefine field;
        if (!parseField(list[i], field)) {
            error = "has a field without name, option and type";
            return false;
        }
        record.push_back(std::move(field));
    }
    if (record.empty() || !record.front().isOpcode || record.front().type != "short") {
        error = "does not begin with the field opcode of type short";
        return false;
    }
    return true;
}

// Numbers must fit a non-negative signed 16-bit opcode: 32767 passes, 32768 does not. Duplicates
// are caught within one text only; load relies on this for a one-to-one reverse table, while merge
// has to settle clashes with earlier texts itself.
bool parseNumbers(const qor::Value& table, PacketDefine::Numbers& numbers, std::string& error) {
    std::unordered_set<std::int64_t> seen;
    for (const auto& [key, value] : table.entries()) {
        const std::string name = key.toText();
        if (!value.isInteger() || value.asInteger() < 0 || value.asInteger() > 32767 ||
            value.asInteger() == PacketDefine::kNestedOpcode) {
            error = "message " + name + " has a number outside 0 to 32767 or the reserved 999";
            return false;
        }
        if (!seen.insert(value.asInteger()).second) {
            error = "message " + name + " reuses the number " + value.toText();
            return false;
        }
        numbers.emplace(name, static_cast<int>(value.asInteger()));
    }
    return true;
}

// Colours of the depth-first search for records that hold themselves through required fields.
enum class Mark : std::uint8_t { Fresh, Open, Done };

// Open marks a record on the current path, Done one fully searched. If A requires B and B requires
// A, the search opens A, then B, then meets A still Open and reports it; no finite value could
// fill such a record. Repeated fields are not followed, because an empty list ends the nesting.
// The name must be a key of records, as the result of find is used unchecked.
bool requiredCycle(const PacketDefine::Records& records, const std::string& name,
                   std::unordered_map<std::string, Mark>& marks, std::string& error) {
    Mark& mark = marks[name];
    if (mark == Mark::Done) {
        return false;
    }
    if (mark == Mark::Open) {
        error = "record " + name + " holds itself through required fields";
        return true;
    }
    mark = Mark::Open;
    const auto& record = records.find(name)->second;
    for (const auto& field : record) {
        if (field.isOpcode || optionOf(field.option) != FieldOption::Required ||
            !records.contains(field.type)) {
            continue;
        }
        if (requiredCycle(records, field.type, marks, error)) {
            return true;
        }
    }
    marks[name] = Mark::Done;
    return false;
}

// ok tells only whether the file opened; an empty file gives ok and empty text, so judging the
// content is left to load.
std::string readFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

PacketDefine& PacketDefine::shared() {
    static PacketDefine tables;
    // Runs reload once, on the first call. After a failure the tables stay empty and later calls
    // do not retry; that takes an explicit reload.
    [[maybe_unused]] static const bool loaded = tables.reload();
    return tables;
}

std::string PacketDefine::lobbySchemaPath() {
    if (const auto found = platform::Files::shared().fullPathFor("schema/lobby.json")) {
        return *found;
    }
    return std::string(QOR_RESOURCE_ROOT) + "/baseRes/schema/lobby.json";
}

bool PacketDefine::reload() {
    bool ok = false;
    const std::string path = lobbySchemaPath();
    const std::string text = readFile(path, ok);
    if (!ok) {
        platform::Log::error("PacketDefine: cannot read " + path);
        clear();
        return false;
    }
    if (!load(text)) {
        // load keeps the old tables when it fails, so without this step entries merged by game
        // modules would outlive the reload.
        clear();
        return false;
    }
    return true;
}

bool PacketDefine::load(std::string_view jsonText) {
    Parsed parsed;
    std::string error;
    if (!parse(jsonText, parsed, error) || !validate(parsed.records, parsed.numbers, error)) {
        platform::Log::error("PacketDefine: schema refused: " + error);
        return false;
    }
    packetDefine_ = std::move(parsed.records);
    opcodeDefine_ = std::move(parsed.numbers);
    opcodeReverse_.clear();
    for (const auto& [name, number] : opcodeDefine_) {
        opcodeReverse_.emplace(number, name);
    }
    resolve();
    return true;
}

bool PacketDefine::merge(std::string_view jsonText) {
    Parsed parsed;
    std::string error;
    if (!parse(jsonText, parsed, error)) {
        platform::Log::error("PacketDefine: schema refused: " + error);
        return false;
    }
    // The copied fields still point into the current packetDefine_ until resolve, after the move,
    // replaces those pointers.
    Records records = packetDefine_;
    Numbers numbers = opcodeDefine_;
    Names names = opcodeReverse_;
    for (auto& [name, record] : parsed.records) {
        auto [it, added] = records.try_emplace(name, record);
        // A record both hold gets the descriptors it lacks, position by position.
        for (std::size_t i = it->second.size(); !added && i < record.size(); ++i) {
            // With 3 fields present and 5 offered, only the fourth and fifth are appended; the
            // first three stay even where the texts differ.
            it->second.push_back(record[i]);
        }
    }
    for (const auto& [name, number] : parsed.numbers) {
        numbers.try_emplace(name, number);
        // Each table keeps its own first entry: if 7 already names A, a new message B numbered 7
        // is found by its name, but 7 still gives A.
        names.try_emplace(number, name);
    }
    // The merged result is checked, not the new text alone: a module may number a message whose
    // record is already present, and appended fields can close a new cycle.
    if (!validate(records, numbers, error)) {
        platform::Log::error("PacketDefine: schema refused: " + error);
        return false;
    }
    packetDefine_ = std::move(records);
    opcodeDefine_ = std::move(numbers);
    opcodeReverse_ = std::move(names);
    resolve();
    return true;
}

// Both bounds are inclusive. The records stay, so they can still be nested in others and
// recordKeys_ remains valid.
void PacketDefine::removeOpcodes(int first, int last) {
    std::erase_if(opcodeDefine_,
                  [&](const auto& entry) { return entry.second >= first && entry.second <= last; });
    std::erase_if(opcodeReverse_,
                  [&](const auto& entry) { return entry.first >= first && entry.first <= last; });
    indexMessages();
}

void PacketDefine::clear() {
    packetDefine_.clear();
    opcodeDefine_.clear();
    opcodeReverse_.clear();
    messages_.clear();
    recordKeys_.clear();
}

const RecordDefine* PacketDefine::record(std::string_view name) const {
    const auto it = packetDefine_.find(name);
    return it == packetDefine_.end() ? nullptr : &it->second;
}

int PacketDefine::number(std::string_view name) const {
    const auto it = opcodeDefine_.find(name);
    return it == opcodeDefine_.end() ? -1 : it->second;
}

const std::string* PacketDefine::name(int number) const {
    const auto it = opcodeReverse_.find(number);
    return it == opcodeReverse_.end() ? nullptr : &it->second;
}

// The pointer lasts only until messages_ is next rebuilt, which removeOpcodes does as well as load
// and merge.
const PacketDefine::Message* PacketDefine::message(int number) const {
    const auto it = messages_.find(number);
    return it == messages_.end() ? nullptr : &it->second;
}

// Ids repeat between groups, 1 being both WEEK_FAN_TYPE and ITEM_TRUMPET, so a name cannot be
// looked up by id alone.
qor::Value PacketDefine::itemDefine() {
    return qor::Value::record({
        {"WEEK_FAN_NUM_TYPE", 0},
        {"WEEK_FAN_TYPE", 1},
        {"CONTINUE_WIN_TYPE", 2},
        {"CONTINUE_WIN_ROUND_TYPE", 3},
        {"ITEM_TRUMPET", 1},
        {"ITEM_CARD_RECORD", 2},
        {"ITEM_MATCH_TICKET", 3},
        {"ITEM_KICK_OUT", 4},
        {"ITEM_EXPRESSION_PARCEL", 5},
        {"ITEM_RED_WINE", 6},
        {"ITEM_EGG", 8},
        {"ITEM_FLOWER", 9},
        {"ITEM_LABA_COIN", 50},
        {"ITEM_CHANGE_TASK", 51},
        {"ITEM_CHANGE_BAO", 52},
        {"ITEM_CONTINUE_VICTORY", 53},
    });
}

bool PacketDefine::parse(std::string_view jsonText, Parsed& out, std::string& error) {
    const qor::JsonRead read = qor::fromJson(jsonText, qor::JsonMode::OwnFile);
    if (!read.ok) {
        error = "not JSON: " + read.error;
        return false;
    }
    const qor::Value records = read.value["packetDefine"];
    const qor::Value numbers = read.value["opcodeDefine"];
    if (!records.isTable() || !numbers.isTable()) {
        error = "the tables packetDefine and opcodeDefine are missing";
        return false;
    }
    for (const auto& [key, list] : records.entries()) {
        RecordDefine record;
        if (!parseRecord(list, record, error)) {
            error = "record " + key.toText() + " " + error;
            return false;
        }
        out.records.emplace(key.toText(), std::move(record));
    }
    return parseNumbers(numbers, out.numbers, error);
}

// A record without a number is accepted, since a nested type needs none. The marks are shared by
// all searches, so a record already Done is not walked again.
bool PacketDefine::validate(const Records& records, const Numbers& numbers, std::string& error) {
    for (const auto& [name, number] : numbers) {
        if (!records.contains(name)) {
            error = "message " + name + " has a number but no fields";
            return false;
        }
    }
    std::unordered_map<std::string, Mark> marks;
    for (const auto& [name, record] : records) {
        if (requiredCycle(records, name, marks, error)) {
            return false;
        }
    }
    return true;
}

// Addresses of map elements can be kept because unordered_map does not move its elements when it
// grows. A type that is neither scalar nor record stays Unknown without the schema being refused.
// indexKeys must come before indexMessages, whose at() throws for a record without keys.
void PacketDefine::resolve() {
    for (auto& [name, record] : packetDefine_) {
        for (auto& field : record) {
            field.opt = optionOf(field.option);
            field.kind = scalarKind(field.type);
            field.record = nullptr;
            if (field.kind == FieldType::Unknown) {
                if (const auto it = packetDefine_.find(field.type); it != packetDefine_.end()) {
                    field.kind = FieldType::Record;
                    field.record = &it->second;
                }
            }
        }
    }
    indexKeys();
    indexMessages();
}

void PacketDefine::indexKeys() {
    recordKeys_.clear();
    for (const auto& [name, record] : packetDefine_) {
        std::vector<qor::KeyName> keys;
        for (const auto& field : record) {
            if (isRead(field)) {
                keys.push_back(field.key);
            }
        }
        recordKeys_.emplace(&record, qor::RecordKeys(std::move(keys)));
    }
    // Needs a pass of its own: a field may name a record that the first loop reaches later, and
    // at() would throw while its keys were missing.
    for (auto& [name, record] : packetDefine_) {
        for (auto& field : record) {
            field.recordKeys = field.record != nullptr ? &recordKeys_.at(field.record) : nullptr;
        }
    }
}

// The messages a body can be decoded as, so that decoding looks up no name.
void PacketDefine::indexMessages() {
    messages_.clear();
    for (const auto& [number, name] : opcodeReverse_) {
        const RecordDefine* fields = record(name);
        // The name must still have a number. If A is 5 and a merge offers A as 7, both numbers
        // name A; removing 5 alone then takes A out of opcodeDefine_, so number gives -1 and 7 is
        // not indexed. The loop variable hides the method, hence this->.
        if (fields != nullptr && this->number(name) >= 0) {
            messages_.emplace(number, Message{fields, &recordKeys_.at(fields), qor::Value(name)});
        }
    }
}

}  // namespace qorFW
