/*
 * Checks what size pictures, sheets, labels and fonts take, what stays when a file is missing, and
 * how effects and off-screen drawing end. The fixture writes image headers into a temporary folder
 * and installs a resolver that looks there, so a name goes through the caches to a real file. No
 * pixels are decoded or drawn: sizes come from headers, sheet data or measured text, and a
 * recorder takes the renderer's place. The resolver, the measurer and the renderer are shared
 * settings, so the code that sets one also clears it with null.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Director.h"
#include "platform/scene/ImageHeader.h"
#include "platform/scene/Label.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/ResourceResolver.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/SceneRenderer.h"
#include "platform/scene/Sprite.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestClock.h"

using namespace platform;

namespace {

void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    // Binary mode keeps the bytes as they are; text mode would change line ends on some platforms
    // and spoil the signature.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> pngHeader(unsigned width, unsigned height) {
    std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                    0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // Width comes before height, each as four bytes with the highest first: 300 gives 0, 0, 1, 44.
    // No pixel data follows, so the result serves for reading the size and not for decoding.
    for (const unsigned v : {width, height}) {
        b.push_back(static_cast<unsigned char>(v >> 24));
        b.push_back(static_cast<unsigned char>(v >> 16));
        b.push_back(static_cast<unsigned char>(v >> 8));
        b.push_back(static_cast<unsigned char>(v));
    }
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

// SOI, an APP0 segment, then a baseline frame header.
std::vector<unsigned char> jpegHeader(unsigned width, unsigned height) {
    std::vector<unsigned char> b = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F',  'I',  'F', 0,  1, 1,
                                    0,    0,    1,    0,    1, 0,  0,   0xFF, 0xC0, 0,   17, 8};
    // Here height comes before width, the reverse of PNG, with two bytes each: 200 gives 0, 200
    // and 300 gives 1, 44. Values above 65535 would lose their upper bits.
    b.push_back(static_cast<unsigned char>(height >> 8));
    b.push_back(static_cast<unsigned char>(height));
    b.push_back(static_cast<unsigned char>(width >> 8));
    b.push_back(static_cast<unsigned char>(width));
    b.insert(b.end(), {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    return b;
}

// Resources in a temporary folder, found by their names as the search paths would.
class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each lookup opens the file anew, so files a test writes after SetUp are found too. An
        // absent file gives an empty path.
        ResourceResolver::install([this](std::string_view name) {
            const std::string path = dir.file(std::string(name));
            return std::ifstream(path).good() ? path : std::string();
        });
        // The folder has to exist first, as an output stream creates files but no folders.
        std::filesystem::create_directories(dir.file("images"));
        writeBytes(dir.file("images/bg.png"), pngHeader(64, 32));
        writeBytes(dir.file("images/photo.jpg"), jpegHeader(300, 200));
    }
    // The installed lambda holds this and reads dir, so it must go before the fixture is
    // destroyed.
    void TearDown() override { ResourceResolver::install(nullptr); }

    testing_support::TestClock time;
    testing_support::TempDir dir;
    Director& director = Director::shared();
};

}  // namespace

TEST_F(ResourcesTest, ImageSizesComeFromTheHeaders) {
    EXPECT_EQ(readImageSize(dir.file("images/bg.png")), (Size{64, 32}));
    EXPECT_EQ(readImageSize(dir.file("images/photo.jpg")), (Size{300, 200}));
    writeBytes(dir.file("images/short.png"), {0x89, 'P', 'N'});
    writeBytes(dir.file("images/text.png"), {'h', 'e', 'l', 'l', 'o'});
    // A file cut short, one with other content under a .png name and an absent one all give no
    // value, which differs from a size of zero.
    EXPECT_FALSE(readImageSize(dir.file("images/short.png")));
    EXPECT_FALSE(readImageSize(dir.file("images/text.png")));
    EXPECT_FALSE(readImageSize(dir.file("images/none.png")));
}

TEST_F(ResourcesTest, SpriteOfAMissingImageHasSizeZeroAndALogLine) {
    testing_support::LogCapture log;
    auto sprite = Sprite::create("images/none.png");
    EXPECT_EQ(sprite->contentSize(), (Size{}));
    EXPECT_EQ(sprite->spriteFrame(), nullptr);
    // The sprite remembers the name it was asked for even though it has no frame to show.
    EXPECT_EQ(sprite->pictureName(), "images/none.png");
    EXPECT_TRUE(log.contains("images/none.png"));
    // The layout or the code can still size it.
    sprite->setContentSize({100, 50});
    EXPECT_EQ(sprite->contentSize(), (Size{100, 50}));
}

TEST_F(ResourcesTest, AMissingFileIsOneInfoLineOnceAFile) {
    // One way of asking for a resource, with a file name of its own, so that the line logged for
    // one case can't silence another.
    struct Case {
        const char* file;
        std::function<void(const char*)> use;
    };
    const std::vector<Case> cases = {
        {"images/gone.png", [](const char* file) { Sprite::create(file); }},
        {"images/gone.plist",
         [&](const char* file) { director.spriteFrameCache().addSpriteFramesWithFile(file); }},
        {"gone_frame.png", [](const char* file) { Sprite::createWithSpriteFrameName(file); }},
        {"gone_slice.png", [](const char* file) { Scale9Sprite::createWithSpriteFrameName(file); }},
        {"images/gone.fnt", [](const char* file) { LabelBMFont::create("1", file); }},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the count covers its two uses alone: the first logs the
        // line and the second must add none.
        testing_support::LogCapture log;
        c.use(c.file);
        c.use(c.file);
        ASSERT_EQ(log.lines().size(), 1U) << c.file << "\n" << log.text();
        // rfind with position 0 can match only at the start, which makes this a test for the
        // prefix.
        EXPECT_EQ(log.lines()[0].rfind("[INFO] ", 0), 0U) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.file), std::string::npos) << log.lines()[0];
    }
}

TEST_F(ResourcesTest, TextureCacheReadsEachImageOnce) {
    auto& cache = director.textureCache();
    const auto first = cache.addImage("images/bg.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), (Size{64, 32}));
    EXPECT_EQ(cache.addImage("images/bg.png"), first);
    EXPECT_EQ(cache.count(), 1u);
    cache.removeAllTextures();
    EXPECT_EQ(cache.count(), 0u);
    const auto second = cache.addImage("images/bg.png");
    // first is still held, so its address can't have been used again; a different pointer means a
    // new texture was made. The same goes for second below.
    EXPECT_NE(second, first);
    // Dropping one image reads that file again on its next use.
    cache.removeTextureForKey("images/bg.png");
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_NE(cache.addImage("images/bg.png"), second);
    // Removing a key that was never loaded leaves the other entries alone.
    cache.removeTextureForKey("images/missing.png");
    EXPECT_EQ(cache.count(), 1u);
}

TEST_F(ResourcesTest, SpriteFromAFileARectangleOrAFrame) {
    auto whole = Sprite::create("images/photo.jpg");
    EXPECT_EQ(whole->contentSize(), (Size{300, 200}));
    EXPECT_EQ(whole->anchorPoint(), (Vec2{0.5, 0.5}));
    auto part = Sprite::create("images/photo.jpg", {{10, 10}, {50, 40}});
    EXPECT_EQ(part->contentSize(), (Size{50, 40}));
    EXPECT_EQ(part->textureRect(), (Rect{{10, 10}, {50, 40}}));
    // A rectangle limits what the sprite shows, but the texture is the one the whole picture uses.
    EXPECT_EQ(part->texture(), whole->texture());
}

TEST_F(ResourcesTest, NewPictureKeepsOrTakesTheSize) {
    auto sprite = Sprite::create("images/bg.png");
    sprite->setScale(2);
    const auto big = SpriteFrame::create(nullptr, {{0, 0}, {256, 16}});
    // The sprite showed 64 x 32 at scale 2, that is 128 x 64. To keep that with a 256 x 16 picture
    // the scales become 128 / 256 = 0.5 and 64 / 16 = 4.
    sprite->setSpriteFrame(big, PictureSize::KeepDisplayed);
    EXPECT_EQ(sprite->contentSize(), (Size{256, 16}));
    EXPECT_EQ(sprite->scaleX(), 0.5);
    EXPECT_EQ(sprite->scaleY(), 4);
    // Take adopts the picture's own size and leaves the scales alone, so the size on screen does
    // change.
    sprite->setTexture("images/bg.png", PictureSize::Take);
    EXPECT_EQ(sprite->contentSize(), (Size{64, 32}));
    EXPECT_EQ(sprite->scaleX(), 0.5);
    // A missing picture takes the old one away: its placeholder, at the size the sprite had,
    // names the picture asked for. Each later change shows.
    testing_support::LogCapture log;
    // With no picture there is no new size to take or to fit, so both modes must leave size and
    // scale as they were. Each round starts from a real picture again.
    for (const auto size : {PictureSize::Take, PictureSize::KeepDisplayed}) {
        sprite->setTexture("images/bg.png");
        sprite->setTexture("images/none.png", size);
        EXPECT_FALSE(sprite->spriteFrame());
        EXPECT_EQ(sprite->pictureName(), "images/none.png");
        EXPECT_EQ(sprite->contentSize(), (Size{64, 32}));
        EXPECT_EQ(sprite->scaleX(), 0.5);
        // The sprite already has no frame, yet the second missing name must still replace the
        // first.
        sprite->setTexture("images/other.png", size);
        EXPECT_EQ(sprite->pictureName(), "images/other.png");
    }
    // A screen's picture by name keeps the size shown.
    sprite->showPicture("images/none.png");
    EXPECT_FALSE(sprite->spriteFrame());
    EXPECT_EQ(sprite->pictureName(), "images/none.png");
    // The real picture returns with the size it had before, so keeping the size shown leaves the
    // scale at 0.5.
    sprite->showPicture("images/bg.png");
    EXPECT_TRUE(sprite->spriteFrame());
    EXPECT_EQ(sprite->pictureName(), "images/bg.png");
    EXPECT_EQ(sprite->contentSize(), (Size{64, 32}));
    EXPECT_EQ(sprite->scaleX(), 0.5);
}

TEST_F(ResourcesTest, SpriteFramesFromASheetDescription) {
    auto& frames = director.spriteFrameCache();
    // One entry gives rotated as a boolean and the other as the string "true"; both forms must be
    // understood.
    const qor::Value sheet = qor::Value::record(
        {{"frames",
          qor::Value::record({{"coin_1.png", qor::Value::record({{"frame", "{{0,0},{40,42}}"},
                                                                 {"offset", "{0,0}"},
                                                                 {"rotated", false},
                                                                 {"sourceSize", "{40,42}"}})},
                              {"coin_2.png", qor::Value::record({{"frame", "{{40,0},{42,40}}"},
                                                                 {"offset", "{1,-1}"},
                                                                 {"rotated", "true"},
                                                                 {"sourceSize", "{44,44}"}})}})},
         {"metadata", qor::Value::record({{"format", 2}, {"textureFileName", "coins.png"}})}});
    // The texture is null here, and the last argument is the name under which these frames can be
    // removed together later.
    frames.addSpriteFramesWithDictionary(sheet, nullptr, "images/coins.plist");
    const auto second = frames.spriteFrameByName("coin_2.png");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->rect(), (Rect{{40, 0}, {42, 40}}));
    EXPECT_TRUE(second->isRotated());
    EXPECT_EQ(second->offset(), (Vec2{1, -1}));
    EXPECT_EQ(second->originalSize(), (Size{44, 44}));
    // The sprite takes the source size of 44 x 44, not the 42 x 40 that the frame covers in the
    // sheet.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("coin_2.png")->contentSize(), (Size{44, 44}));
    EXPECT_EQ(frames.spriteFrameByName("coin_3.png"), nullptr);

    frames.removeSpriteFramesFromFile("images/coins.plist");
    EXPECT_EQ(frames.spriteFrameByName("coin_1.png"), nullptr);
    testing_support::LogCapture log;
    // An unknown frame name still gives a sprite, of size zero, so callers get an object and a log
    // line instead of null.
    auto missing = Sprite::createWithSpriteFrameName("coin_1.png");
    EXPECT_EQ(missing->contentSize(), (Size{}));
    EXPECT_TRUE(log.contains("coin_1.png"));
}

TEST_F(ResourcesTest, SheetFilesAreReadAsPropertyLists) {
    writeBytes(dir.file("images/coins.png"), pngHeader(128, 64));
    auto& frames = director.spriteFrameCache();
    {
        // Not a readable property list. The failure must not be remembered, as the same name is
        // loaded again below once its content is good.
        writeBytes(dir.file("images/coins.plist"), {'<', 'p', '>'});
        testing_support::LogCapture log;
        frames.addSpriteFramesWithFile("images/coins.plist");
        EXPECT_TRUE(log.contains("sprite sheet not readable"));
    }
    // The temporary stream replaces the old content and is closed at the end of this statement, so
    // the whole text is on disk before the sheet is read. The metadata names no texture.
    std::ofstream(dir.file("images/coins.plist")) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>c.png</key><dict>
      <key>x</key><integer>0</integer><key>y</key><integer>0</integer>
      <key>width</key><integer>8</integer><key>height</key><integer>8</integer>
    </dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>0</integer></dict>
</dict></plist>)";
    frames.addSpriteFramesWithFile("images/coins.plist");
    const auto frame = frames.spriteFrameByName("c.png");
    ASSERT_TRUE(frame);
    ASSERT_TRUE(frame->texture());
    // With no name in the metadata, the texture is found from the sheet's own: images/coins.plist
    // leads to images/coins.png, whose header says 128 x 64.
    EXPECT_EQ(frame->texture()->size(), (Size{128, 64}));
}

TEST_F(ResourcesTest, NineSliceKeepsItsPreferredSize) {
    auto panel = Scale9Sprite::create("images/bg.png");
    EXPECT_EQ(panel->contentSize(), (Size{64, 32}));
    panel->setPreferredSize({640, 1136});
    panel->setInsets({10, 10, 10, 10});
    // A new frame changes the original size to 8 x 8, while the preferred size and the insets set
    // earlier stay.
    panel->setSpriteFrame(SpriteFrame::create(nullptr, {{0, 0}, {8, 8}}));
    EXPECT_EQ(panel->preferredSize(), (Size{640, 1136}));
    EXPECT_EQ(panel->originalSize(), (Size{8, 8}));
    EXPECT_EQ(panel->insets(), (Insets{10, 10, 10, 10}));
    testing_support::LogCapture log;
    EXPECT_EQ(Scale9Sprite::create("images/none.png")->contentSize(), (Size{}));
}

TEST_F(ResourcesTest, LabelSizeIsItsDimensionsOrItsMeasuredText) {
    auto line = Label::create("ab", "Helvetica", 20);
    // The built-in measure takes half the font size for a Latin letter and 1.2 times the size for
    // a line: 2 * 10 by 24.
    EXPECT_EQ(line->contentSize(), (Size{20, 24}));
    line->setString("请稍候...");
    // The three Chinese characters count the full 20 each and the three dots 10 each.
    EXPECT_EQ(line->measuredSize(), (Size{3 * 20 + 3 * 10, 24}));
    auto box = Label::create("text", "Helvetica", 28, {380, 100}, TextHAlignment::Center,
                             TextVAlignment::Center);
    EXPECT_EQ(box->contentSize(), (Size{380, 100}));
    EXPECT_EQ(box->horizontalAlignment(), TextHAlignment::Center);
    // A height of 0 leaves the height to the text. Five letters of 10 fit into 50, so ten letters
    // take two lines.
    auto wrapped = Label::create("aaaaaaaaaa", "Helvetica", 20, {50, 0});
    EXPECT_EQ(wrapped->contentSize(), (Size{50, 2 * 24}));

    // The measurer is set for labels as a whole, not for one of them, so it is taken off again
    // below. This one gives the byte count as width: "abc" at size 9 becomes 3 x 9.
    Label::setMeasurer([](std::string_view text, const std::string&, double size, double) {
        return Size{static_cast<double>(text.size()), size};
    });
    EXPECT_EQ(Label::create("abc", "x", 9)->contentSize(), (Size{3, 9}));
    Label::setMeasurer(nullptr);
}

TEST_F(ResourcesTest, BitmapFontLabelMeasuresWithItsFont) {
    std::ofstream(dir.file("images/digits.fnt"))
        << "info face=\"digits\" size=32\n"
           "common lineHeight=36 base=30 scaleW=256 scaleH=256 pages=1\n"
           "page id=0 file=\"digits.png\"\n"
           "chars count=2\n"
           "char id=49 x=0 y=0 width=10 height=30 xoffset=0 yoffset=0 xadvance=12 page=0\n"
           "char id=43 x=10 y=0 width=20 height=30 xoffset=0 yoffset=0 xadvance=22 page=0\n";
    auto label = LabelBMFont::create("+11", "images/digits.fnt");
    // The advances add up, 22 for the plus and 12 for each 1, which makes 46; the height is the
    // font's line height.
    EXPECT_EQ(label->contentSize(), (Size{46, 36}));
    // The font file names its page without a folder, so the page is looked for beside the font.
    EXPECT_EQ(label->font()->pageFile(), "images/digits.png");
    label->setString("1\n1");
    // The widest line sets the width, 12, and two lines of 36 make 72.
    EXPECT_EQ(label->contentSize(), (Size{12, 72}));
    testing_support::LogCapture log;
    // An absent font: the text keeps the size it takes in the system font.
    const auto stand = LabelBMFont::create("+11", "images/none.fnt");
    EXPECT_TRUE(log.contains("images/none.fnt"));
    EXPECT_EQ(stand->contentSize(), Label::measure("+11", "Helvetica", 24, 0));
    EXPECT_GT(stand->contentSize().width, 0);
}

TEST_F(ResourcesTest, ExplosionEndsAndRemovesItself) {
    auto parent = Node::create();
    auto burst = ParticleSystem::create("explosion");
    burst->setAutoRemoveOnFinish(true);
    burst->settings().totalParticles = 90;
    parent->addChild(burst);
    EXPECT_TRUE(burst->isActive());
    std::weak_ptr<ParticleSystem> weak = burst;
    // The parent is now the sole owner, so the weak pointer expires as soon as the effect removes
    // itself.
    burst.reset();
    // Emission takes 0.1 s and a particle lives up to 7 s, so the effect is over at 7.1 s: still
    // there at 7.0 s, gone at 7.2 s.
    time.advance(7.0);
    EXPECT_FALSE(weak.expired());
    time.advance(0.2);
    EXPECT_TRUE(weak.expired());

    auto rain = ParticleSystem::create("rain");
    // Unlike the explosion, rain has no end of its own and stays active until stop(), which takes
    // effect at once.
    time.advance(20);
    EXPECT_TRUE(rain->isActive());
    rain->stop();
    EXPECT_FALSE(rain->isActive());
}

TEST_F(ResourcesTest, RenderTextureDrawsThroughTheRenderer) {
    // Stands in for a renderer: it counts whole frames and notes the address of each target and
    // node it is asked to draw, without owning them.
    struct Recorder : SceneRenderer {
        void drawFrame(const Director&) override { ++frames; }
        void drawInto(RenderTexture& target, Node& node) override {
            drawn.push_back({&target, &node});
        }
        int frames = 0;
        std::vector<std::pair<RenderTexture*, Node*>> drawn;
    };
    auto texture = RenderTexture::create(100, 100);
    auto mask = Sprite::create("images/bg.png");
    {
        testing_support::LogCapture log;
        texture->begin();
        // A visit between begin and end draws into the texture. With no renderer set it just logs,
        // and the visit after end() logs that it came outside such a pair.
        mask->visit();
        texture->end();
        EXPECT_TRUE(log.contains("no renderer"));
        mask->visit();
        EXPECT_TRUE(log.contains("outside"));
    }
    // The test keeps its own pointer, so the records can still be read after the director has let
    // go of the renderer.
    const auto recorder = std::make_shared<Recorder>();
    director.setRenderer(recorder);
    texture->begin();
    mask->visit();
    texture->end();
    time.frame(0.1);
    // Taken off before the checks, since a failed ASSERT leaves the test at once and would skip
    // it.
    director.setRenderer(nullptr);
    ASSERT_EQ(recorder->drawn.size(), 1u);
    EXPECT_EQ(recorder->drawn[0].first, texture.get());
    EXPECT_EQ(recorder->frames, 1);
    std::weak_ptr<RenderTexture> alive = texture;
    texture.reset();
    // Neither the director nor the finished begin and end pair may keep the texture alive; the
    // recorder holds a bare pointer.
    EXPECT_TRUE(alive.expired());
}
