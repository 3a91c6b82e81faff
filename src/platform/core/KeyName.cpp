#include "platform/core/KeyName.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace qor {
namespace {

// The texts of all keys. A text no key uses stays a while, since the same keys come back with
// every record of a kind; the unused ones are swept once they outnumber a threshold.
struct Pool {
    std::unordered_map<std::string_view, std::unique_ptr<KeyName::Shared>> texts;
    std::size_t unused = 0;
    std::size_t sweepFrom = 4096;

    void sweep() {
        std::erase_if(texts, [](const auto& entry) { return entry.second->refs == 0; });
        unused = 0;
        sweepFrom = std::max<std::size_t>(4096, texts.size());
    }
};

Pool& pool() {
    static Pool* p = new Pool;  // outlives every static key
    return *p;
}

}  // namespace

KeyName::KeyName(std::string_view text) {
    auto& texts = pool().texts;
    auto found = texts.find(text);
    if (found == texts.end()) {
        auto shared = std::make_unique<Shared>();
        shared->hash = std::hash<std::string_view>{}(text);
        shared->text = std::string(text);
        const std::string_view key = shared->text;
        found = texts.emplace(key, std::move(shared)).first;
    }
    shared_ = found->second.get();
    ++shared_->refs;
}

KeyName& KeyName::operator=(const KeyName& other) noexcept {
    other.retain();
    release();
    shared_ = other.shared_;
    return *this;
}

KeyName& KeyName::operator=(KeyName&& other) noexcept {
    if (this != &other) {
        release();
        shared_ = other.shared_;
        other.shared_ = nullptr;
    }
    return *this;
}

const std::string& KeyName::text() const noexcept {
    static const std::string none;
    return shared_ != nullptr ? shared_->text : none;
}

std::size_t KeyName::pooledTexts() {
    return pool().texts.size();
}

void KeyName::noteUnused() noexcept {
    auto& p = pool();
    if (++p.unused >= p.sweepFrom) {
        p.sweep();
    }
}

}  // namespace qor
