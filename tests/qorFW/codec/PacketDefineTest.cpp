/*
 * Checks the tables that map message names to numbers, numbers back to names, and names to field
 * lists. The fixture loads the lobby schema afresh for each of its tests, which then check its
 * contents or merge a game module's schema into it. Merging must keep the lobby's entries, and a
 * reload must remove what a merge added. The later tests load small schemas written in place, to
 * show which ones are refused and that a refused load leaves the tables empty.
 */
#include "qorFW/PacketDefine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "qorFW/PacketCodec.h"
#include "support/LogCapture.h"

using qor::Value;
using qorFW::FieldType;
using qorFW::PacketDefine;

namespace {

// Writes each field as name:option:type with a space after it, in schema order. The expected
// strings therefore end in a space, and a reordered field fails the comparison.
std::string fieldsOf(const qorFW::RecordDefine& record) {
    std::string out;
    for (const auto& field : record) {
        out += field.name + ":" + field.option + ":" + field.type + " ";
    }
    return out;
}

// A game module's schema: one message of its own, a redefinition of a lobby message, one more
// field for a lobby record, and a number in the range that removeOpcodes drops.
constexpr std::string_view kModuleSchema = R"({
  "packetDefine": {
    "pt_cb_ready_req": [{"name": "opcode", "option": "required", "type": "short"},
                        {"name": "seat_", "option": "required", "type": "int"}],
    "pt_ping": [{"name": "opcode", "option": "required", "type": "short"},
                {"name": "other_", "option": "required", "type": "string"},
                {"name": "extra_", "option": "required", "type": "int"}],
    "pt_cb_game_not": [{"name": "opcode", "option": "required", "type": "short"}]
  },
  "opcodeDefine": {"pt_cb_ready_req": 5001, "pt_ping": 7000, "pt_cb_game_not": 8950}
})";

// The log capture is declared before the schema, so it is already in place when loading starts.
class LobbySchema : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(schema.reload()); }

    testing_support::LogCapture log;
    PacketDefine schema;
};

TEST_F(LobbySchema, NumbersAreDistinctAndOutsideTheReservedRanges) {
    std::set<int> seen;
    for (const auto& [name, number] : schema.opcodeDefine()) {
        EXPECT_GE(number, 1) << name;
        EXPECT_LE(number, 32767) << name;
        // Loading refuses 999 as reserved.
        EXPECT_NE(number, 999) << name;
        // These are the bounds that removeOpcodes is called with below; a lobby number between
        // them would vanish with the game's.
        EXPECT_FALSE(number >= 8910 && number <= 8999) << name;
        // insert reports false in second when the number was already there, which exposes two
        // names with one number.
        EXPECT_TRUE(seen.insert(number).second) << name;
        EXPECT_NE(schema.record(name), nullptr) << name;
        ASSERT_NE(schema.name(number), nullptr);
        EXPECT_EQ(*schema.name(number), name);
    }
    // Each name was found through its number above, so equal sizes mean that the reverse table has
    // no extra entries.
    EXPECT_EQ(schema.opcodeReverse().size(), schema.opcodeDefine().size());
}

// Covers nested records as well as messages: all of them begin with a short opcode.
TEST_F(LobbySchema, EveryTypeResolves) {
    for (const auto& [name, record] : schema.packetDefine()) {
        // Has to stop the test here, because front() on an empty list is undefined.
        ASSERT_FALSE(record.empty()) << name;
        EXPECT_TRUE(record.front().isOpcode) << name;
        EXPECT_EQ(record.front().kind, FieldType::Short) << name;
        for (const auto& field : record) {
            // A field stays Unknown when its type is neither a basic type nor a defined record.
            EXPECT_NE(field.kind, FieldType::Unknown) << name << "." << field.name;
            EXPECT_NE(field.opt, qorFW::FieldOption::Skipped) << name << "." << field.name;
        }
    }
}

// Bodies carry values without field names, so the order of the fields is part of the format.
// Swapping two ints here would still decode, but into the wrong keys.
TEST_F(LobbySchema, SharedRecordsAreAsGiven) {
    const std::string opcode = "opcode:required:short ";
    EXPECT_EQ(fieldsOf(*schema.record("RankItem")),
              opcode +
                  "index_:required:int ply_guid_:required:guid ply_nickname_:required:string "
                  "ply_status_:required:char server_id_:required:int table_id_:required:int "
                  "param1_:required:float param2_:required:float ");
    // Both achievement records share this beginning and the closing texts; AchieveData2 puts five
    // award fields between them.
    const std::string head =
        "index_:required:int value_:required:int max_:required:int status_:required:int "
        "money_award_:required:int gift_award_:required:int ";
    const std::string texts = "name_:required:string desc_:required:string ";
    EXPECT_EQ(fieldsOf(*schema.record("AchieveData")), opcode + head + texts);
    EXPECT_EQ(fieldsOf(*schema.record("AchieveData2")),
              opcode + head +
                  "prop_1_award_:required:int prop_2_award_:required:int "
                  "prop_3_award_:required:int prop_4_award_:required:int "
                  "prop_5_award_:required:int " +
                  texts);
    EXPECT_EQ(fieldsOf(*schema.record("MergedAchieveData")),
              opcode +
                  "game_id_:required:int type_:required:int index_:required:int "
                  "cond_:required:int value_:required:int max_:required:int "
                  "status_:required:int money_award_:required:int gift_award_:required:int "
                  "award_0_:required:int award_1_:required:int award_2_:required:int "
                  "award_3_:required:int award_4_:required:int " +
                  texts);
}

TEST_F(LobbySchema, MessagesTheLobbyReliesOn) {
    EXPECT_EQ(fieldsOf(*schema.record("pt_cl_verify_ticket_req")),
              "opcode:required:short ply_guid_:required:guid ply_nickname_:required:string "
              "ply_ticket_:required:string game_id_:required:int version_:required:int "
              "sex_:required:int packet_name_:required:string ext_param_:required:string ");
    // The result is spelled ret here and ret_ in the chat answer. Code that reads these records
    // has to use the exact key.
    EXPECT_EQ(fieldsOf(*schema.record("pt_lc_get_user_signin_days_ack")),
              "opcode:required:short ret:required:int signin_info_:required:SigninInfo ");
    EXPECT_EQ(fieldsOf(*schema.record("pt_bc_chat_ack")),
              "opcode:required:short ret_:required:int msg_:required:string ");
    // An unknown name gives -1, so a positive number shows that the message exists.
    EXPECT_GT(schema.number("pt_ping"), 0);
    EXPECT_GT(schema.number("pt_pong"), 0);
}

TEST_F(LobbySchema, ReloadDropsWhatAGameModuleAdded) {
    const int ping = schema.number("pt_ping");
    ASSERT_TRUE(schema.merge(kModuleSchema));
    EXPECT_EQ(schema.number("pt_cb_ready_req"), 5001);
    EXPECT_EQ(*schema.name(5001), "pt_cb_ready_req");
    ASSERT_NE(schema.message(5001), nullptr);
    EXPECT_EQ(schema.message(5001)->name.asText(), "pt_cb_ready_req");
    // Compares pointers: the entry found by number must lead to the same field list as the one
    // found by name, not to a copy.
    EXPECT_EQ(schema.message(5001)->fields, schema.record("pt_cb_ready_req"));
    // The lobby's own entries keep their values; the record only gains what it lacked.
    EXPECT_EQ(schema.number("pt_ping"), ping);
    // The module's number is still entered in the reverse table, so 7000 leads to pt_ping although
    // pt_ping itself keeps its old number.
    EXPECT_EQ(*schema.name(7000), "pt_ping");
    // The lists are merged by position. The lobby already has fields 0 and 1, so now_ stays and
    // other_ is passed over; only extra_, at position 2, is appended.
    EXPECT_EQ(fieldsOf(*schema.record("pt_ping")),
              "opcode:required:short now_:required:int64 extra_:required:int ");

    ASSERT_TRUE(schema.reload());
    // A removed name gives -1, while the lookups by number and of the record give null.
    EXPECT_EQ(schema.number("pt_cb_ready_req"), -1);
    EXPECT_EQ(schema.name(5001), nullptr);
    EXPECT_EQ(schema.message(5001), nullptr);
    EXPECT_EQ(schema.name(7000), nullptr);
    EXPECT_EQ(schema.record("pt_cb_ready_req"), nullptr);
    EXPECT_EQ(fieldsOf(*schema.record("pt_ping")), "opcode:required:short now_:required:int64 ");
    EXPECT_EQ(schema.number("pt_ping"), ping);
}

// The number 8950 lies inside the range and must disappear from all three lookups, since an entry
// left in one would make them disagree. The number 5001 lies outside and stays.
TEST_F(LobbySchema, RemoveOpcodesDropsTheGameRange) {
    ASSERT_TRUE(schema.merge(kModuleSchema));
    schema.removeOpcodes(8910, 8999);
    EXPECT_EQ(schema.number("pt_cb_game_not"), -1);
    EXPECT_EQ(schema.name(8950), nullptr);
    EXPECT_EQ(schema.message(8950), nullptr);
    EXPECT_EQ(schema.number("pt_cb_ready_req"), 5001);
    EXPECT_NE(schema.message(5001), nullptr);
}

// The new name has a number but no record. The merge must be refused as a whole, without adding
// the number first.
TEST_F(LobbySchema, RefusedMergeLeavesTheTablesAsTheyWere) {
    const std::size_t before = schema.opcodeDefine().size();
    EXPECT_FALSE(schema.merge(R"({"packetDefine": {}, "opcodeDefine": {"pt_x_req": 4000}})"));
    EXPECT_EQ(schema.opcodeDefine().size(), before);
    EXPECT_TRUE(log.contains("has a number but no fields"));
}

TEST_F(LobbySchema, SharedTablesAreTheLobbys) {
    // The shared tables outlive a single test, so they are reloaded first to drop anything merged
    // into them earlier.
    ASSERT_TRUE(PacketDefine::shared().reload());
    EXPECT_EQ(PacketDefine::shared().opcodeDefine().size(), schema.opcodeDefine().size());
}

TEST(PacketDefineLoad, RefusesBrokenSchemas) {
    const std::string opcode = R"({"name": "opcode", "option": "required", "type": "short"})";
    // Wraps the records and numbers of a case in the outer JSON, so each case shows only the part
    // that matters.
    const auto text = [&](const std::string& records, const std::string& numbers) {
        return R"({"packetDefine": {)" + records + R"(}, "opcodeDefine": {)" + numbers + "}}";
    };
    // The smallest valid record: an opcode and nothing else.
    const std::string msg = R"("m": [)" + opcode + "]";
    struct Case {
        const char* what;
        std::string schema;
        const char* error;
    };
    // Each case breaks one rule. The limits are tested one step outside, with 32768 and -1. In the
    // last two, a required field leads back to its own record, directly or from A through B to A;
    // as such a field cannot be left out, a value of that type would have no end.
    const Case cases[] = {
        {"not JSON", "{", "not JSON"},
        {"no tables", "{}", "are missing"},
        {"number 999", text(msg, R"("m": 999)"), "reserved 999"},
        {"number too large", text(msg, R"("m": 32768)"), "outside 0 to 32767"},
        {"negative number", text(msg, R"("m": -1)"), "outside 0 to 32767"},
        {"fractional number", text(msg, R"("m": 1.5)"), "outside 0 to 32767"},
        {"two names, one number", text(msg + R"(, "n": [)" + opcode + "]", R"("m": 5, "n": 5)"),
         "reuses the number 5"},
        {"number without record", text(msg, R"("m": 5, "x": 6)"), "has a number but no fields"},
        {"first field not opcode",
         text(R"("m": [{"name": "v_", "option": "required", "type": "int"}])", R"("m": 5)"),
         "does not begin with the field opcode"},
        {"field without type",
         text(R"("m": [)" + opcode + R"(, {"name": "v_", "option": "required"}])", R"("m": 5)"),
         "has a field without name, option and type"},
        {"required self-cycle",
         text(R"("A": [)" + opcode + R"(, {"name": "a_", "option": "required", "type": "A"}])", ""),
         "record A holds itself"},
        {"required cycle of two",
         text(R"("A": [)" + opcode + R"(, {"name": "b_", "option": "required", "type": "B"}],)" +
                  R"("B": [)" + opcode + R"(, {"name": "a_", "option": "required", "type": "A"}])",
              ""),
         "holds itself through required fields"},
    };
    for (const auto& c : cases) {
        // A new capture and a new schema for each case, so an error or a table from one cannot
        // affect the next.
        testing_support::LogCapture log;
        PacketDefine schema;
        EXPECT_FALSE(schema.load(c.schema)) << c.what;
        EXPECT_TRUE(log.contains(c.error)) << c.what << "\n" << log.text();
        // Records read before the error was found must not remain.
        EXPECT_TRUE(schema.packetDefine().empty()) << c.what;
    }
}

// Unlike a required field, a list may be empty, so a record that repeats itself can still come to
// an end.
TEST(PacketDefineLoad, RepeatedSelfReferenceIsAllowed) {
    PacketDefine schema;
    EXPECT_TRUE(schema.load(R"({"packetDefine": {"A": [
        {"name": "opcode", "option": "required", "type": "short"},
        {"name": "a_", "option": "repeated", "type": "A"}]}, "opcodeDefine": {"A": 5}})"));
    // The field points to the very record that contains it, so the type is resolved without a
    // copy.
    EXPECT_EQ(schema.record("A")->at(1).record, schema.record("A"));
}

TEST(PacketDefineLoad, ItemDefine) {
    const Value items = PacketDefine::itemDefine();
    // The count is exact, so adding or removing an item means changing it here too.
    EXPECT_EQ(items.size(), 16u);
    EXPECT_EQ(items["ITEM_TRUMPET"].asInteger(), 1);
    EXPECT_EQ(items["ITEM_EGG"].asInteger(), 8);
    EXPECT_EQ(items["ITEM_CONTINUE_VICTORY"].asInteger(), 53);
    EXPECT_EQ(items["CONTINUE_WIN_ROUND_TYPE"].asInteger(), 3);
}

}  // namespace
