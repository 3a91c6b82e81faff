#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/render/TextMetrics.h"

namespace platform {

// Real advances from a font file through FreeType. Every font name maps to the one face it was
// opened with (the client draws all its texts with one CJK font).
class FreeTypeTextMetrics final : public TextMetrics {
  public:
    // Nothing when the font cannot be opened.
    static std::shared_ptr<FreeTypeTextMetrics> open(const std::string& fontPath);
    // The CJK font the app uses, looked for in Debian's font folders.
    static std::string defaultFontPath();

    ~FreeTypeTextMetrics() override;

    float advance(char32_t codePoint, std::string_view font, float size) const override;
    float lineHeight(std::string_view font, float size) const override;

  private:
    struct Face;
    explicit FreeTypeTextMetrics(std::unique_ptr<Face> face);
    void setSize(float size) const;

    std::unique_ptr<Face> face_;
    mutable std::map<std::pair<char32_t, int>, float> advances_;
};

}  // namespace platform
