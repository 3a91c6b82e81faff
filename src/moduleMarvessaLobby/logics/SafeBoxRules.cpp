#include "moduleMarvessaLobby/logics/SafeBoxRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/core/Crypto.h"
#include "platform/time/Clock.h"

namespace moduleMarvessaLobby::safebox {
namespace {

constexpr std::string_view kUnknown = "未知错误";
constexpr std::string_view kInGame = "您正在游戏中,无法存取游戏币!请游戏结束后再尝试。";

struct CodeText {
    std::int64_t code;
    std::string_view text;
};

constexpr std::array<CodeText, 9> kByCode{{{-92, "输入格式有误"},
                                           {-93, "设置失败"},
                                           {-94, "成功"},
                                           {-95, "设置失败"},
                                           {-96, "设置失败"},
                                           {-97, "短信发送失败"},
                                           {-98, "手机号与绑定手机号不一致"},
                                           {-99, "已发送短信,请查收"},
                                           {-100, "操作失败,网络超时"}}};

struct TypeCodeText {
    std::string_view type;
    std::int64_t code;
    std::string_view text;
};

constexpr std::array<TypeCodeText, 14> kByType{{
    {"updateInLayer", 0, "存入成功"},
    {"updateInLayer", -1, "存入有误,请稍后重试"},
    {"updateInLayer", -2, "存入金额有误"},
    {"updateInLayer", -3, "非VIP用户不能存入"},
    {"updateInLayer", -4, kInGame},
    {"updateOutLayer", 0, "领取成功"},
    {"updateOutLayer", -1, "领取有误,请稍后重试"},
    {"updateOutLayer", -2, "取出金额有误"},
    {"updateOutLayer", -3, "取现密码有误"},
    {"updateOutLayer", -4, kInGame},
    {"updateRecordLayer", -1, "记录为空"},
    {"updateModifyLayer", 0, "修改成功"},
    {"updateModifyLayer", -1, "修改有误,请稍后重试"},
    {"updateModifyLayer", -2, "原密码有误"},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kProgress{
    {{"save", "正在存入金币，请稍后..."},
     {"remove", "正在取出金币，请稍后..."},
     {"modify", "正在获取数据，请稍后..."},
     {"his", "正在获取数据，请稍后..."},
     {"bind", "正在绑定手机号，请稍后..."}}};

constexpr std::string_view kProgressDefault = "正在处理，请稍后...";

// The code as a whole number; nothing for anything else.
std::optional<std::int64_t> wholeCode(const qor::Value& code) {
    const qor::Value number = code.toNumber();
    if (!number.isInteger()) {
        return std::nullopt;
    }
    return number.asInteger();
}

bool allDigits(std::string_view text, std::size_t length) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::int64_t unitsOf(const qor::Value& coins) {
    const qor::Value number = coins.toNumber();
    if (!number.isInteger() || number.asInteger() < cSaveMoenyUnit) {
        return 0;
    }
    return number.asInteger() / cSaveMoenyUnit;
}

std::optional<std::int64_t> typedUnits(std::string_view text, std::int64_t most) {
    const qor::Value number = qor::Value(text).toNumber();
    if (number.isNil()) {
        return std::nullopt;
    }
    if (number.isInteger()) {
        const std::int64_t whole = number.asInteger();
        if (whole < 0) {
            return std::nullopt;
        }
        return std::min(whole, most);
    }
    const double value = std::trunc(number.asNumber());
    if (std::isnan(value) || value < 0) {
        return std::nullopt;
    }
    if (value >= static_cast<double>(most)) {
        return most;
    }
    return static_cast<std::int64_t>(value);
}

bool isSafePassword(std::string_view text) {
    return allDigits(text, cPWDLength);
}

bool isPhoneNumber(std::string_view text) {
    return allDigits(text, cPhoneNumLength);
}

std::string_view progressText(std::string_view kind) {
    for (const auto& [name, text] : kProgress) {
        if (name == kind) {
            return text;
        }
    }
    return kProgressDefault;
}

std::string_view resultText(std::string_view type, const qor::Value& code) {
    const auto whole = wholeCode(code);
    if (!whole) {
        return kUnknown;
    }
    for (const auto& entry : kByCode) {
        if (entry.code == *whole) {
            return entry.text;
        }
    }
    for (const auto& entry : kByType) {
        if (entry.type == type && entry.code == *whole) {
            return entry.text;
        }
    }
    return kUnknown;
}

qor::Value setPasswordCode(const qor::Value& ret) {
    switch (wholeCode(ret).value_or(1)) {
        case 0:
            return cOperateSetPWDSuccess;
        case -2:
            return cOperateSetPWDErrorFormat;
        case -1:
            return cOperateSetPWDErrorUnknown;
        default:
            return ret;
    }
}

qor::Value getbackCode(const qor::Value& result) {
    switch (wholeCode(result).value_or(1)) {
        case 0:
            return cOperateGetPWDSuccess;
        case -2:
            return cOperateGetPWDErrorPhone;
        case -3:
            return cOperateGetPWDErrorMsg;
        case -1:
            return cOperateGetPWDErrorDefault;
        case -4:
            return cOperateGetPWDErrorParam;
        default:
            return result;
    }
}

std::string recordTime(const qor::Value& seconds) {
    const platform::LocalTime t =
        platform::Clock::current().localTime(seconds.toNumber().asNumber());
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

std::string getbackSignature(std::string_view pid, std::string_view phone, std::string_view ticket,
                             std::string_view key) {
    std::string text = "pid=";
    text.append(pid).append("&phoneno=").append(phone).append("&ticket=").append(ticket);
    text.append("&Key=").append(key);
    return platform::crypto::md5Hex(text);
}

}  // namespace moduleMarvessaLobby::safebox
