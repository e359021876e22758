// The game's own images: every file that the game loads is decoded through the game's PNG
// plug-in, has the size of the layout, and every rectangle that the game draws from it
// holds what it should (visible pixels; clear surroundings for sprites; full opacity for
// pictures; the right strength for the darkening sheets). The layout is the data file that
// the image generator writes from its layout table: tools/images/layout.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/intrusive_ptr.hpp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/resources.h"
#include "imaging/tarn/tarn.h"
#include "tests/support/paths.h"

namespace {

struct LayoutCell {
    int left = 0, top = 0, right = 0, bottom = 0;
    std::string check; // sprite, area, opaque or alpha:MIN:MAX
    std::string shows;
};

struct LayoutImage {
    std::string file;
    int width = 0, height = 0;
    std::vector<LayoutCell> cells;
};

struct Layout {
    int visibleCount = 0; // a drawn cell holds at least this many pixels...
    int visibleAlpha = 0; // ...of at least this alpha
    std::vector<LayoutImage> images;
};

// Reads tools/images/layout.txt; false with a reason on any line it does not understand.
bool ReadLayout(const std::string& path, Layout* layout, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot open " + path;
        return false;
    }
    std::map<std::string, size_t> index;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        bool ok = false;
        if (kind == "visible") {
            ok = static_cast<bool>(words >> layout->visibleCount >> layout->visibleAlpha);
        } else if (kind == "image") {
            LayoutImage image;
            ok = static_cast<bool>(words >> image.file >> image.width >> image.height) &&
                 index.count(image.file) == 0;
            if (ok) {
                index[image.file] = layout->images.size();
                layout->images.push_back(image);
            }
        } else if (kind == "cell") {
            std::string file, bar;
            LayoutCell cell;
            ok = static_cast<bool>(words >> file >> cell.left >> cell.top >> cell.right >>
                                   cell.bottom >> cell.check >> bar) &&
                 bar == "|" && index.count(file) == 1;
            if (ok) {
                std::getline(words, cell.shows);
                layout->images[index[file]].cells.push_back(cell);
            }
        }
        if (!ok) {
            *error = path + ":" + std::to_string(number) + ": " + line;
            return false;
        }
    }
    return true;
}

Layout LoadLayout() {
    Layout layout;
    std::string error;
    EXPECT_TRUE(ReadLayout(TestPaths::SourceDir() + "/tools/images/layout.txt", &layout, &error))
        << error;
    return layout;
}

struct Pixels {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> argb; // 0xAARRGGBB, rows top-down
    uint32_t Alpha(int x, int y) const { return argb[size_t(y) * width + x] >> 24; }
};

// Decodes one file the way the texture loader does: a Tarn file stream, the graphics
// loader and the PNG plug-in.
bool DecodeWithTarn(const std::string& path, Pixels* out) {
    Tarn::IStdFileStream* rawStream = nullptr;
    Tarn::IStdGraphicsLoader* rawLoader = nullptr;
    Tarn::IGraphicsPlugin* rawPlugin = nullptr;
    Tarn::CreateStdFileStream(&rawStream);
    Tarn::CreateStdGraphicsLoader(&rawLoader);
    Tarn::CreatePNGPlugin(&rawPlugin);
    boost::intrusive_ptr<Tarn::IStdFileStream> stream(rawStream, false);
    boost::intrusive_ptr<Tarn::IStdGraphicsLoader> loader(rawLoader, false);
    boost::intrusive_ptr<Tarn::IGraphicsPlugin> plugin(rawPlugin, false);
    if (!stream || !loader || !plugin || !stream->OpenFile(path.c_str()) ||
        !loader->Open(stream.get(), plugin.get())) {
        return false;
    }
    out->width = loader->GetWidth();
    out->height = loader->GetHeight();
    out->argb.assign(size_t(out->width) * out->height, 0);
    loader->Decode(out->argb.data(), out->width, out->height, false);
    loader->Close();
    return true;
}

std::string Where(const LayoutImage& image, const LayoutCell& cell) {
    std::ostringstream s;
    s << image.file << " (" << cell.left << ", " << cell.top << ", " << cell.right << ", "
      << cell.bottom << ")" << cell.shows;
    return s.str();
}

// What is wrong with one cell's pixels, or "" when nothing is.
std::string CheckCell(const Layout& layout, const Pixels& pixels, const LayoutCell& cell) {
    int visible = 0;
    int lowest = 255, highest = 0;
    bool edgeClear = true, opaque = true;
    for (int y = cell.top; y < cell.bottom; ++y) {
        for (int x = cell.left; x < cell.right; ++x) {
            int a = int(pixels.Alpha(x, y));
            visible += a >= layout.visibleAlpha;
            lowest = std::min(lowest, a);
            highest = std::max(highest, a);
            opaque = opaque && a == 255;
            bool edge =
                x == cell.left || x == cell.right - 1 || y == cell.top || y == cell.bottom - 1;
            edgeClear = edgeClear && !(edge && a != 0);
        }
    }
    if (visible < layout.visibleCount) {
        return "shows nothing (" + std::to_string(visible) + " visible pixels)";
    }
    if (cell.check == "sprite" && !edgeClear) {
        return "sprite reaches the edge of its cell";
    }
    if (cell.check == "opaque" && !opaque) {
        return "picture is not opaque everywhere";
    }
    int minAlpha = 0, maxAlpha = 0;
    if (std::sscanf(cell.check.c_str(), "alpha:%d:%d", &minAlpha, &maxAlpha) == 2 &&
        (lowest < minAlpha || highest > maxAlpha)) {
        return "alpha runs " + std::to_string(lowest) + "-" + std::to_string(highest) +
               ", wanted " + std::to_string(minAlpha) + "-" + std::to_string(maxAlpha);
    }
    return "";
}

std::set<std::string> TableFiles() {
    std::set<std::string> files;
    for (const TextureSlot& slot : kTextureTable) {
        std::string path = slot.path;
        files.insert(path.substr(path.find_last_of('/') + 1));
    }
    return files;
}

} // namespace

// The layout covers exactly the 34 images that the game loads, and the image folder holds
// exactly those files.
TEST(Images, LayoutAndFolderMatchTheLoadTable) {
    Layout layout = LoadLayout();
    std::set<std::string> inLayout;
    for (const LayoutImage& image : layout.images) {
        inLayout.insert(image.file);
    }
    EXPECT_EQ(inLayout.size(), size_t(kTextureCount));
    EXPECT_EQ(inLayout, TableFiles());

    std::set<std::string> inFolder;
    for (const auto& entry :
         std::filesystem::directory_iterator(TestPaths::AssetsDir() + "/image")) {
        inFolder.insert(entry.path().filename().string());
    }
    EXPECT_EQ(inFolder, TableFiles());
}

// Every rectangle lies inside its image, and no two rectangles of an image share pixels:
// each cell is drawn for one purpose only.
TEST(Images, RectanglesLieInsideTheirImageAndApart) {
    Layout layout = LoadLayout();
    ASSERT_FALSE(layout.images.empty());
    for (const LayoutImage& image : layout.images) {
        EXPECT_FALSE(image.cells.empty()) << image.file;
        for (size_t i = 0; i < image.cells.size(); ++i) {
            const LayoutCell& a = image.cells[i];
            EXPECT_TRUE(0 <= a.left && a.left < a.right && a.right <= image.width && 0 <= a.top &&
                        a.top < a.bottom && a.bottom <= image.height)
                << Where(image, a);
            for (size_t j = i + 1; j < image.cells.size(); ++j) {
                const LayoutCell& b = image.cells[j];
                bool overlap =
                    a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
                EXPECT_FALSE(overlap) << Where(image, a) << " and" << Where(image, b);
            }
        }
    }
}

// Each image decodes through the game's own PNG plug-in at the size of the layout, and
// each of its rectangles holds what the game draws it for.
TEST(Images, EveryImageDecodesAndEveryRectangleHoldsItsPicture) {
    Layout layout = LoadLayout();
    ASSERT_GT(layout.visibleCount, 0);
    ASSERT_GT(layout.visibleAlpha, 0);
    for (const LayoutImage& image : layout.images) {
        Pixels pixels;
        std::string path = TestPaths::AssetsDir() + "/image/" + image.file;
        ASSERT_TRUE(DecodeWithTarn(path, &pixels)) << path;
        ASSERT_EQ(pixels.width, uint32_t(image.width)) << image.file;
        ASSERT_EQ(pixels.height, uint32_t(image.height)) << image.file;
        for (const LayoutCell& cell : image.cells) {
            EXPECT_EQ(CheckCell(layout, pixels, cell), "") << Where(image, cell);
        }
    }
}

// The rectangles that the play screen, the stage select and the title take from the
// images are in the layout with the check they need; a layout that lost one would let its
// picture go unchecked.
TEST(Images, LayoutHoldsTheRectanglesTheScreensDraw) {
    Layout layout = LoadLayout();
    std::map<std::string, const LayoutImage*> byFile;
    for (const LayoutImage& image : layout.images) {
        byFile[image.file] = &image;
    }
    struct Wanted {
        const char* file;
        int left, top, right, bottom;
        const char* check;
    };
    const Wanted wanted[] = {
        {"zombie.png", 0, 0, 128, 128, "sprite"},           // zombie walking up, frame 0
        {"zombie.png", 768, 640, 896, 768, "sprite"},       // civilian walking right, frame 2
        {"zombie.png", 384, 1408, 512, 1536, "sprite"},     // hatchet zombie walking left, frame 3
        {"zombie.png", 512, 1024, 640, 1152, "sprite"},     // the shared shadow
        {"map.png", 0, 600, 800, 1200, "opaque"},           // floor type 1
        {"map5.png", 0, 0, 800, 600, "opaque"},             // floor type 3
        {"blood.png", 256, 0, 384, 128, "sprite"},          // the broken heart
        {"blood_l.png", 896, 384, 1024, 512, "sprite"},     // the last drop
        {"blood_u.png", 384, 512, 512, 640, "sprite"},      // the last smear
        {"bomb.png", 0, 768, 128, 896, "sprite"},           // smoke
        {"stageselect.png", 0, 576, 620, 640, "sprite"},    // plate 9
        {"stageselect.png", 64, 640, 344, 655, "sprite"},   // pause hint
        {"stageselect.png", 928, 224, 1024, 256, "sprite"}, // quit label
        {"stagetitle.png", 480, 640, 950, 672, "sprite"},   // stage 53's name
        {"ending.png", 0, 260, 640, 660, "opaque"},         // the ending picture
        {"bg_black.png", 0, 0, 800, 600, "alpha:128:153"},
    };
    for (const Wanted& w : wanted) {
        ASSERT_EQ(byFile.count(w.file), 1u) << w.file;
        bool found = false;
        for (const LayoutCell& c : byFile[w.file]->cells) {
            found = found || (c.left == w.left && c.top == w.top && c.right == w.right &&
                              c.bottom == w.bottom && c.check == w.check);
        }
        EXPECT_TRUE(found) << w.file << " (" << w.left << ", " << w.top << ", " << w.right << ", "
                           << w.bottom << ") " << w.check;
    }
}

// The checks themselves: a sprite touching its edge, a hole in a picture, an empty cell
// and a dark sheet of the wrong strength are each caught.
TEST(Images, CellChecksCatchFaults) {
    Layout layout;
    layout.visibleCount = 4;
    layout.visibleAlpha = 64;
    Pixels pixels;
    pixels.width = 8;
    pixels.height = 8;
    pixels.argb.assign(64, 0);
    auto set = [&](int x, int y, uint32_t a) { pixels.argb[y * 8 + x] = a << 24; };
    for (int y = 2; y < 6; ++y) {
        for (int x = 2; x < 6; ++x) {
            set(x, y, 255);
        }
    }
    LayoutCell sprite{0, 0, 8, 8, "sprite", ""};
    EXPECT_EQ(CheckCell(layout, pixels, sprite), "");
    set(7, 3, 1);
    EXPECT_NE(CheckCell(layout, pixels, sprite), "");
    LayoutCell empty{0, 0, 2, 2, "area", ""};
    EXPECT_NE(CheckCell(layout, pixels, empty), "");
    LayoutCell inner{2, 2, 6, 6, "opaque", ""};
    EXPECT_EQ(CheckCell(layout, pixels, inner), "");
    set(4, 4, 254);
    EXPECT_NE(CheckCell(layout, pixels, inner), "");
    LayoutCell sheet{2, 2, 6, 6, "alpha:128:153", ""};
    EXPECT_NE(CheckCell(layout, pixels, sheet), "");
    for (int y = 2; y < 6; ++y) {
        for (int x = 2; x < 6; ++x) {
            set(x, y, 140);
        }
    }
    EXPECT_EQ(CheckCell(layout, pixels, sheet), "");
}
