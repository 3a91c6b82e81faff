#include "qorFW/ModuleLaunch.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qorFW {
namespace {

constexpr int kGrades = 6;
constexpr double kDefaultNeed = 1000;

double priceOf(const qor::Value& box) {
    return box["price"].toNumber().asNumber();
}

double coinsOf(const qor::Value& box) {
    return box["hasMoneyInPackage"].toNumber().asNumber();
}

std::vector<qor::Value> sortedByPrice(const qor::Value& boxes) {
    std::vector<qor::Value> sorted;
    for (std::int64_t i = 1; i <= boxes.length(); ++i) {
        sorted.push_back(boxes[i]);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const qor::Value& a, const qor::Value& b) {
        return priceOf(a) < priceOf(b);
    });
    return sorted;
}

qor::Value findBox(const std::vector<qor::Value>& boxes, const qor::Value& boxId) {
    const qor::Value wanted = boxId.toNumber();
    if (wanted.isNil() || wanted == qor::Value(0)) {
        return {};
    }
    for (const qor::Value& box : boxes) {
        if (box["boxid"].toNumber() == wanted) {
            return box;
        }
    }
    return {};
}

// The first box of a grade list that gives at least `need` coins.
qor::Value firstCovering(const qor::Value& list, double need) {
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        if (coinsOf(list[i]) >= need) {
            return list[i];
        }
    }
    return {};
}

}  // namespace

int startGrade(double coins) {
    constexpr std::array<double, 5> kFloors = {7500000, 1500000, 750000, 450000, 150000};
    for (std::size_t i = 0; i < kFloors.size(); ++i) {
        if (coins > kFloors[i]) {
            return kGrades - static_cast<int>(i);
        }
    }
    return 1;
}

int priceGrade(double price) {
    constexpr std::array<double, kGrades> kCeilings = {10, 30, 50, 100, 500, 9999};
    for (std::size_t i = 0; i < kCeilings.size(); ++i) {
        if (price <= kCeilings[i]) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

BoxChoice recommendBox(const qor::Value& boxes, double coins, const qor::Value& lastBoxId,
                       const qor::Value& gameEntry) {
    BoxChoice choice;
    choice.gradeList = qor::Value::table();
    for (int grade = 1; grade <= kGrades; ++grade) {
        choice.gradeList[grade] = qor::Value::table();
    }
    const std::vector<qor::Value> sorted = sortedByPrice(boxes);
    if (sorted.empty()) {
        return choice;
    }
    const qor::Value lastBox = findBox(sorted, lastBoxId);
    for (const qor::Value& box : sorted) {
        const int grade = priceGrade(priceOf(box));
        if (grade > 0) {
            choice.gradeList[grade].value().push(box);
        }
    }
    const qor::Value initparam = gameEntry["initparam"];
    const double need =
        initparam.isTable() ? initparam["min_money_"].toNumber().asNumber() : kDefaultNeed;
    const qor::Value top = sorted.back();
    choice.box = top;
    if (coinsOf(top) > need) {
        for (int grade = startGrade(coins); grade <= kGrades; ++grade) {
            const qor::Value covering = firstCovering(choice.gradeList[grade], need);
            if (!covering.isNil()) {
                choice.box = covering;
                break;
            }
        }
    }
    if (lastBox.isTable() && priceOf(lastBox) >= priceOf(choice.box)) {
        choice.box = lastBox;
    }
    return choice;
}

}  // namespace qorFW
