// Decode and encode throughput of the lobby codec on a mix of lobby messages (a ticket answer
// with items, a rank list of 50 rows, chat lines), beside a plain copy of the same bytes, a JSON
// parse of the same records, and protocol buffers (dynamic messages built from the same schema,
// and generated classes). Run in a Release build.
#include <benchmark/benchmark.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "CodecBench.pb.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "qorFW/PacketCodec.h"
#include "qorFW/PacketDefine.h"

namespace {

namespace pb = google::protobuf;
using qor::Value;
using qorFW::FieldType;

// The position in this list is the kind of a message: Mix::kinds stores it, DynamicSchema keeps
// its prototypes in this order, and the switch in generated() repeats it by hand. Reordering or
// adding a name means changing all of them together.
const char* const kMessages[] = {"pt_lc_verity_ticket_ack", "pt_lc_get_rank_list_mj_ack",
                                 "pt_lc_trumpet_not"};

// Drops one trailing underscore, so "param_2_" becomes "param_2" and "opcode" stays as it is. The
// schema builder and fill() both use it, which is what makes their field names meet. The name must
// not be empty, since back() reads its last character.
std::string protoName(const std::string& name) {
    return name.back() == '_' ? name.substr(0, name.size() - 1) : name;
}

Value item(int i) {
    return Value::record({{"index_", i},
                          {"num_", 1000 * i + 7},
                          {"name_", "道具" + std::to_string(i)},
                          {"url_", "http://img.example.com/items/" + std::to_string(i) + ".png"}});
}

Value ticketAnswer() {
    Value items = Value::table();
    // Items are numbered from 0 to 11 in index_, while the days below count from 1 to 7.
    for (int i = 0; i < 12; ++i) {
        items.push(item(i));
    }
    Value days = Value::table();
    for (int d = 1; d <= 7; ++d) {
        days.push(Value::record({{"login_days_", d}, {"money_", 500 * d}}));
    }
    return Value::record(
        {{"opcode", "pt_lc_verity_ticket_ack"},
         {"ret_", 0},
         {"ply_lobby_data_", Value::record({{"ply_guid_", 10000234567LL},
                                            {"nickname_", "快乐的玩家"},
                                            {"sex_", 1},
                                            {"money_", 123456789},
                                            {"gift_", 3200},
                                            {"param_2_", 12}})},
         {"ply_status_",
          Value::record({{"ply_status_", 0}, {"game_id_", 41}, {"game_server_id_", 0}})},
         {"ply_items_", items},
         {"ply_login_award2_", Value::record({{"today_", 3}, {"login_award_", days}})},
         {"ply_vip_",
          Value::record(
              {{"level_", 3}, {"status_", 1}, {"remain_due_days_", 20}, {"login_award_", 2000}})}});
}

// Rows vary with i so that numbers of different sizes and texts of different lengths occur. Row 3
// has ply_guid_ 10000023757, server_id_ 103, table_id_ 9, param1_ about 333333.33 and param2_ 1.5;
// the double literals keep the last two from being cut to whole numbers.
Value rankList() {
    Value rows = Value::table();
    for (int i = 1; i <= 50; ++i) {
        rows.push(Value::record({{"index_", i},
                                 {"ply_guid_", 10000000000LL + i * 7919},
                                 {"ply_nickname_", "玩家昵称" + std::to_string(i)},
                                 {"ply_status_", i % 3},
                                 {"server_id_", 100 + i % 9},
                                 {"table_id_", i * 3},
                                 {"param1_", 1000000.0 / i},
                                 {"param2_", i * 0.5}}));
    }
    return Value::record({{"opcode", "pt_lc_get_rank_list_mj_ack"},
                          {"ret_", 0},
                          {"type_", 1},
                          {"rank_data_", rows}});
}

// The LL suffix is needed because the id does not fit in 32 bits. With i from 0 to 9, as the mix
// uses it, user_level_ is simply i.
Value chatLine(int i) {
    return Value::record({{"opcode", "pt_lc_trumpet_not"},
                          {"message_", "【系统】：恭喜玩家在捕鱼达人中赢得" + std::to_string(i) +
                                           "万金币，快来一起玩吧！"},
                          {"ply_guid_", 10000001234LL + i},
                          {"game_id_", 108},
                          {"ply_nickname_", "聊天的人" + std::to_string(i)},
                          {"user_level_", i % 20}});
}

// Writes a record into a protocol buffer message by field name, through reflection.
void fill(pb::Message& message, const Value& record) {
    const pb::Descriptor* d = message.GetDescriptor();
    const pb::Reflection* r = message.GetReflection();
    // Driven by the record, not by the descriptor: a key without a matching field is skipped, and
    // a field the record does not name keeps its default.
    for (const auto& [key, value] : record.entries()) {
        const pb::FieldDescriptor* f = d->FindFieldByName(protoName(key.asText()));
        if (f == nullptr) {
            continue;
        }
        // Records carry the opcode as a name, while the protocol buffer field is an integer, so
        // the name is looked up in the packet tables. Other keys get 0, which the last branch
        // takes to mean "use the value itself".
        const int number =
            key.asText() == "opcode" ? qorFW::PacketDefine::shared().number(value.asText()) : 0;
        // Tested before the type, because a list of records also has TYPE_MESSAGE, and
        // MutableMessage may not be called on a repeated field. AddMessage in turn accepts message
        // fields only, so this branch serves lists of records, not lists of plain numbers or
        // texts.
        if (f->is_repeated()) {
            // Value lists are indexed from 1, so the loop runs up to and including length().
            for (std::int64_t i = 1; i <= value.length(); ++i) {
                fill(*r->AddMessage(&message, f), value[i]);
            }
        } else if (f->type() == pb::FieldDescriptor::TYPE_MESSAGE) {
            // MutableMessage creates the nested message on first use and leaves it owned by its
            // parent, so nothing is freed here.
            fill(*r->MutableMessage(&message, f), value);
        } else if (f->type() == pb::FieldDescriptor::TYPE_BYTES) {
            r->SetString(&message, f, value.asText());
        } else if (f->type() == pb::FieldDescriptor::TYPE_DOUBLE) {
            r->SetDouble(&message, f, value.asNumber());
        } else if (f->type() == pb::FieldDescriptor::TYPE_INT64) {
            r->SetInt64(&message, f, value.asInteger());
        } else {
            // The cast narrows to 32 bits. An id such as 10000234567 fits only through the
            // TYPE_INT64 branch, so typeOf() has to give such fields the wide type.
            r->SetInt32(&message, f,
                        static_cast<std::int32_t>(number != 0 ? number : value.asInteger()));
        }
    }
}

// The messages of the mix as protocol buffer types built at run time from the lobby schema.
class DynamicSchema {
  public:
    // Collects the three messages and the record types they use in one file description, has the
    // pool build it, then takes one prototype per entry of kMessages. The packet tables must be
    // loaded before this runs.
    DynamicSchema() {
        pb::FileDescriptorProto file;
        file.set_name("lobby_dynamic.proto");
        file.set_package("codecdyn");
        // Under proto3 a plain field without explicit presence is left out of the encoded bytes
        // when it is zero, so a ret_ of 0 adds nothing to the size of the message.
        file.set_syntax("proto3");
        // Shared by all three calls, so a record type used by several messages is described once;
        // a second definition of the same name would make the pool reject the file.
        std::set<std::string> added;
        for (const char* name : kMessages) {
            add(file, name, added);
        }
        file_ = pool_.BuildFile(file);
        for (const char* name : kMessages) {
            prototypes_.push_back(factory_.GetPrototype(file_->FindMessageTypeByName(name)));
        }
    }
    // The index is a position in kMessages. The prototype stays owned by the factory; callers use
    // New() on it to get a message of their own.
    const pb::Message& prototype(std::size_t i) const { return *prototypes_[i]; }

  private:
    static void add(pb::FileDescriptorProto& file, const std::string& name,
                    std::set<std::string>& added) {
        // The name is entered before its fields are walked, so a record type that contains itself,
        // directly or through others, ends the recursion here.
        if (!added.insert(name).second) {
            return;
        }
        // The lookup result is dereferenced at once, so the name must be present in the loaded
        // tables.
        const auto& fields = *qorFW::PacketDefine::shared().record(name);
        for (const auto& field : fields) {
            if (field.kind == FieldType::Record) {
                add(file, field.type, added);
            }
        }
        pb::DescriptorProto* message = file.add_message_type();
        message->set_name(name);
        // Fields are numbered from 1 in schema order. The generated classes parse the bytes
        // written with these numbers, so their definition has to keep the same numbers and
        // compatible types.
        int number = 1;
        for (const auto& field : fields) {
            pb::FieldDescriptorProto* f = message->add_field();
            f->set_name(protoName(field.name));
            f->set_number(number++);
            // Every option other than Repeated becomes optional, as proto3 has no required fields.
            f->set_label(field.opt == qorFW::FieldOption::Repeated
                             ? pb::FieldDescriptorProto::LABEL_REPEATED
                             : pb::FieldDescriptorProto::LABEL_OPTIONAL);
            f->set_type(typeOf(field));
            if (field.kind == FieldType::Record) {
                // The leading dot marks a fully qualified name, and the middle part must equal the
                // package set in the constructor.
                f->set_type_name(".codecdyn." + field.type);
            }
        }
    }
    // UInt is widened to 64 bits because values above 2147483647 do not fit in an INT32. Texts
    // become bytes, not string, so no UTF-8 check is part of the parsing. Kinds not listed fall
    // back to INT32.
    static pb::FieldDescriptorProto::Type typeOf(const qorFW::FieldDefine& field) {
        switch (field.kind) {
            case FieldType::Guid:
            case FieldType::Int64:
            case FieldType::UInt:
                return pb::FieldDescriptorProto::TYPE_INT64;
            case FieldType::String:
                return pb::FieldDescriptorProto::TYPE_BYTES;
            case FieldType::Float:
                return pb::FieldDescriptorProto::TYPE_DOUBLE;
            case FieldType::Record:
                return pb::FieldDescriptorProto::TYPE_MESSAGE;
            default:
                return pb::FieldDescriptorProto::TYPE_INT32;
        }
    }

    // The order of these members matters: the factory holds a pointer to the pool, so the pool is
    // built first and destroyed last. The file descriptor and the prototypes are borrowed from the
    // pool and the factory.
    pb::DescriptorPool pool_;
    pb::DynamicMessageFactory factory_{&pool_};
    const pb::FileDescriptor* file_ = nullptr;
    std::vector<const pb::Message*> prototypes_;
};

// One batch of the mix in every form: 1 ticket answer, 1 rank list, 10 chat lines.
struct Mix {
    // By the time this body runs, the schema is loaded and the dynamic types exist, as both are
    // member initializers. Each record adds one entry to json, kinds and proto, so the same index
    // means the same message in all of them.
    Mix() {
        records.push_back(ticketAnswer());
        records.push_back(rankList());
        for (int i = 0; i < 10; ++i) {
            records.push_back(chatLine(i));
        }
        qorFW::PacketCodec codec;
        for (const Value& record : records) {
            codec.PackPacket(record);
            // The packet is copied out before the next PackPacket call; frames ends up as one
            // unbroken byte stream of all 12 records.
            frames.append(codec.sendPack().bytes());
            json.push_back(qor::toJson(record).text);
            // Anything that is neither of the first two names counts as kind 2, so a fourth
            // message type needs its own case here.
            kinds.push_back(record["opcode"].asText() == kMessages[0]   ? 0
                            : record["opcode"].asText() == kMessages[1] ? 1
                                                                        : 2);
            std::unique_ptr<pb::Message> dynamicMessage(dynamic.prototype(kinds.back()).New());
            fill(*dynamicMessage, record);
            proto.push_back(dynamicMessage->SerializeAsString());
        }
        for (const auto& text : json) {
            jsonBytes += text.size();
        }
        for (const auto& bytes : proto) {
            protoBytes += bytes.size();
        }
    }

    // Logging to the console is switched off before the tables are read, and stays off for the
    // benchmarks that follow.
    static bool loadSchema() {
        platform::Log::setConsoleEnabled(false);
        return qorFW::PacketDefine::shared().reload();
    }

    // First, since the dynamic protocol buffer types are built from the schema.
    bool schemaLoaded = loadSchema();
    std::vector<Value> records;
    std::string frames;
    std::vector<std::string> json;
    std::vector<std::string> proto;
    std::vector<std::size_t> kinds;
    std::size_t jsonBytes = 0;
    std::size_t protoBytes = 0;
    // Although declared last, it is built before the constructor body, which needs its prototypes,
    // and after schemaLoaded, which it needs itself.
    DynamicSchema dynamic;
};

// Built once, on the first call, and then shared by the benchmarks, which only read it.
Mix& mix() {
    static Mix m;
    return m;
}

// Items are records, 12 per iteration, and bytes are those of the form being measured. Since the
// forms differ in size, items per second is the figure to compare across them.
void count(benchmark::State& state, std::size_t bytes) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mix().records.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

std::unique_ptr<pb::Message> generated(std::size_t kind) {
    switch (kind) {
        case 0:
            return std::make_unique<codecbench::pt_lc_verity_ticket_ack>();
        case 1:
            return std::make_unique<codecbench::pt_lc_get_rank_list_mj_ack>();
        default:
            return std::make_unique<codecbench::pt_lc_trumpet_not>();
    }
}

void BM_PlainCopy(benchmark::State& state) {
    const std::string& frames = mix().frames;
    std::string target(frames.size(), '\0');
    for (auto _ : state) {
        std::memcpy(target.data(), frames.data(), frames.size());
        // Exposing the pointer and then clobbering memory makes the copy count as observed;
        // otherwise the compiler could drop it.
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    count(state, frames.size());
}
BENCHMARK(BM_PlainCopy);

void BM_DecodeRecords(benchmark::State& state) {
    qorFW::PacketCodec codec;
    std::size_t delivered = 0;
    const qorFW::PacketCodec::Deliver deliver = [&](const Value&) { ++delivered; };
    for (auto _ : state) {
        // The same codec serves every iteration. The input ends on a packet boundary, so no
        // partial packet is carried into the next round.
        codec.onRecv_(mix().frames, deliver);
    }
    benchmark::DoNotOptimize(delivered);
    count(state, mix().frames.size());
}
BENCHMARK(BM_DecodeRecords);

// The mix repeated 100 times, arriving in chunks of one Ethernet segment's payload.
void BM_DecodeLongStreamInSegments(benchmark::State& state) {
    std::string stream;
    for (int i = 0; i < 100; ++i) {
        stream += mix().frames;
    }
    constexpr std::size_t kSegment = 1460;
    qorFW::PacketCodec codec;
    std::size_t delivered = 0;
    const qorFW::PacketCodec::Deliver deliver = [&](const Value&) { ++delivered; };
    for (auto _ : state) {
        for (std::size_t at = 0; at < stream.size(); at += kSegment) {
            // Chunks are views, so cutting copies nothing, and substr shortens the last one: 3000
            // bytes would give 1460, 1460 and 80. Packets may straddle two chunks, so the codec
            // has to see them in order.
            codec.onRecv_(std::string_view(stream).substr(at, kSegment), deliver);
        }
    }
    benchmark::DoNotOptimize(delivered);
    // One iteration covers 100 mixes, or 1200 records, so count(), which assumes a single mix, is
    // not used.
    state.SetItemsProcessed(state.iterations() * 100 *
                            static_cast<std::int64_t>(mix().records.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
}
BENCHMARK(BM_DecodeLongStreamInSegments);

void BM_EncodeRecords(benchmark::State& state) {
    qorFW::PacketCodec codec;
    for (auto _ : state) {
        for (const Value& record : mix().records) {
            codec.PackPacket(record);
            benchmark::DoNotOptimize(codec.sendPack().bytes().data());
        }
    }
    // Uses the size of the frames packed from these same records in Mix, so encoding and decoding
    // are rated against the same number of bytes.
    count(state, mix().frames.size());
}
BENCHMARK(BM_EncodeRecords);

void BM_JsonParse(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& text : mix().json) {
            // Stops at the library's own document tree; BM_JsonParseToRecords goes on to Value
            // records, the form the lobby codec delivers.
            nlohmann::json parsed = nlohmann::json::parse(text);
            benchmark::DoNotOptimize(parsed);
        }
    }
    count(state, mix().jsonBytes);
}
BENCHMARK(BM_JsonParse);

void BM_JsonParseToRecords(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& text : mix().json) {
            qor::JsonRead read = qor::fromJson(text);
            benchmark::DoNotOptimize(read);
        }
    }
    count(state, mix().jsonBytes);
}
BENCHMARK(BM_JsonParseToRecords);

void BM_JsonWriteRecords(benchmark::State& state) {
    for (auto _ : state) {
        for (const Value& record : mix().records) {
            qor::JsonWrite written = qor::toJson(record);
            benchmark::DoNotOptimize(written);
        }
    }
    count(state, mix().jsonBytes);
}
BENCHMARK(BM_JsonWriteRecords);

void BM_ProtoDynamicDecode(benchmark::State& state) {
    for (auto _ : state) {
        for (std::size_t i = 0; i < mix().proto.size(); ++i) {
            // A new message is made for each parse, so its allocation and release are part of the
            // measured time, as in the generated variant.
            std::unique_ptr<pb::Message> m(mix().dynamic.prototype(mix().kinds[i]).New());
            m->ParseFromString(mix().proto[i]);
            benchmark::DoNotOptimize(m.get());
        }
    }
    count(state, mix().protoBytes);
}
BENCHMARK(BM_ProtoDynamicDecode);

void BM_ProtoGeneratedDecode(benchmark::State& state) {
    for (auto _ : state) {
        for (std::size_t i = 0; i < mix().proto.size(); ++i) {
            std::unique_ptr<pb::Message> m = generated(mix().kinds[i]);
            m->ParseFromString(mix().proto[i]);
            benchmark::DoNotOptimize(m.get());
        }
    }
    count(state, mix().protoBytes);
}
BENCHMARK(BM_ProtoGeneratedDecode);

// Encoding starts from messages already filled, as a sender holding its own types would.
void BM_ProtoDynamicEncode(benchmark::State& state) {
    std::vector<std::unique_ptr<pb::Message>> messages;
    for (std::size_t i = 0; i < mix().proto.size(); ++i) {
        messages.emplace_back(mix().dynamic.prototype(mix().kinds[i]).New());
        // The messages are filled by parsing the stored bytes before the timed loop, so only
        // serialization is measured.
        messages.back()->ParseFromString(mix().proto[i]);
    }
    // One string is reused for all messages; it keeps its capacity between calls, so growth costs
    // little after the first round.
    std::string out;
    for (auto _ : state) {
        for (const auto& m : messages) {
            m->SerializeToString(&out);
            benchmark::DoNotOptimize(out.data());
        }
    }
    count(state, mix().protoBytes);
}
BENCHMARK(BM_ProtoDynamicEncode);

void BM_ProtoGeneratedEncode(benchmark::State& state) {
    std::vector<std::unique_ptr<pb::Message>> messages;
    for (std::size_t i = 0; i < mix().proto.size(); ++i) {
        // Same steps as the dynamic variant with compiled classes, so the difference between the
        // two results comes from the message implementation.
        messages.push_back(generated(mix().kinds[i]));
        messages.back()->ParseFromString(mix().proto[i]);
    }
    std::string out;
    for (auto _ : state) {
        for (const auto& m : messages) {
            m->SerializeToString(&out);
            benchmark::DoNotOptimize(out.data());
        }
    }
    count(state, mix().protoBytes);
}
BENCHMARK(BM_ProtoGeneratedEncode);

}  // namespace
