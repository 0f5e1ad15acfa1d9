// res/draw_icon.py writes the ICO byte by byte. A reader that meets an image
// whose directory entry and bitmap header disagree may skip it or show another
// size in its place, so the writer's bookkeeping is checked here.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// One size serves for width and height, since the images are square.
struct Image {
    int size = 0;
    int bits = 0;

    // Comparing the sorted vectors below needs this equality.
    friend bool operator==(const Image&, const Image&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Image.
void PrintTo(const Image& image, std::ostream* out) {
    *out << image.size << " px, " << image.bits << " bpp";
}

// The order is free, as both lists are sorted before they are compared. Each image listed also
// gets its own run of the IconImage test.
constexpr std::array kExpected = {
    Image{48, 4},  Image{32, 4},  Image{24, 4},  Image{16, 4},   Image{48, 8},
    Image{32, 8},  Image{24, 8},  Image{16, 8},  Image{128, 32}, Image{48, 32},
    Image{32, 32}, Image{24, 32}, Image{16, 32},
};

constexpr std::size_t kIconDirSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::uint32_t kInfoHeaderSize = 40;

// A directory entry already decoded: a size byte of 0 has become 256, and the offset counts from
// the start of the file.
struct Entry {
    int width = 0;
    int height = 0;
    int colourCount = 0;
    int reserved = 0;
    int planes = 0;
    int bitCount = 0;
    std::uint32_t bytes = 0;
    std::uint32_t offset = 0;
};

// Read once, at the first call, and shared by the tests. A file that cannot be opened gives an
// empty vector, which the first test's size check reports.
const Bytes& IconFile() {
    static const Bytes file = [] {
        std::ifstream in(ZELQUA_ICON_PATH, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return file;
}

// at() rather than [] so that a truncated file fails the test instead of
// reading past the end.
std::uint32_t Le16(const Bytes& bytes, std::size_t at) {
    return bytes.at(at) | (bytes.at(at + 1) << 8U);
}

// The low half comes first: the bytes 00 01 02 03 give 0x03020100.
std::uint32_t Le32(const Bytes& bytes, std::size_t at) {
    return Le16(bytes, at) | (Le16(bytes, at + 2) << 16U);
}

// A width or height byte of 0 stands for 256.
int Dimension(std::uint8_t byte) { return byte == 0 ? 256 : byte; }

// The count comes from the file itself, so one that is too large makes at() throw and the test
// fail.
std::vector<Entry> Directory(const Bytes& file) {
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < Le16(file, 4); ++i) {
        const std::size_t at = kIconDirSize + i * kEntrySize;
        entries.push_back({
            .width = Dimension(file.at(at)),
            .height = Dimension(file.at(at + 1)),
            .colourCount = file.at(at + 2),
            .reserved = file.at(at + 3),
            .planes = static_cast<int>(Le16(file, at + 4)),
            .bitCount = static_cast<int>(Le16(file, at + 6)),
            .bytes = Le32(file, at + 8),
            .offset = Le32(file, at + 12),
        });
    }
    return entries;
}

// Rows are padded to whole 32-bit words: 48 pixels at 1 bit are 6 bytes of data but take 8.
std::uint32_t RowBytes(int width, int bits) {
    return static_cast<std::uint32_t>((width * bits + 31) / 32 * 4);
}

TEST(IconDirectory, HoldsEachExpectedImageOnceWithoutOverlap) {
    const Bytes& file = IconFile();
    ASSERT_GE(file.size(), kIconDirSize) << ZELQUA_ICON_PATH;
    EXPECT_EQ(Le16(file, 0), 0U);
    EXPECT_EQ(Le16(file, 2), 1U) << "type 1 is an icon, 2 a cursor";

    std::vector<Entry> entries = Directory(file);
    std::vector<Image> found;
    found.reserve(entries.size());
    for (const Entry& entry : entries) {
        found.push_back({entry.width, entry.bitCount});
    }
    std::vector<Image> expected(kExpected.begin(), kExpected.end());
    // Sorting by size, then depth, makes the directory's order irrelevant. An image held twice
    // still fails, as the lists then differ.
    const auto key = [](const Image& image) { return std::pair{image.size, image.bits}; };
    std::ranges::sort(found, {}, key);
    std::ranges::sort(expected, {}, key);
    EXPECT_EQ(found, expected);

    // In order of offset, each image need only be compared with the end of the one before. The
    // first must start after the directory, at 6 + 13 * 16 = 214 for thirteen images; gaps are
    // allowed.
    std::ranges::sort(entries, {}, &Entry::offset);
    std::size_t end = kIconDirSize + entries.size() * kEntrySize;
    for (const Entry& entry : entries) {
        EXPECT_GE(entry.offset, end) << "image at " << entry.offset << " overlaps";
        end = std::size_t{entry.offset} + entry.bytes;
    }
    EXPECT_LE(end, file.size());
}

class IconImage : public testing::TestWithParam<Image> {};

TEST_P(IconImage, EntryAgreesWithItsBitmap) {
    const Image image = GetParam();
    const Bytes& file = IconFile();
    const std::vector<Entry> entries = Directory(file);
    const auto it = std::ranges::find_if(entries, [&](const Entry& entry) {
        return entry.width == image.size && entry.bitCount == image.bits;
    });
    // ASSERT, because the iterator is dereferenced next.
    ASSERT_NE(it, entries.end()) << "no such image";
    const Entry& entry = *it;

    EXPECT_EQ(entry.height, image.size);
    // The field is a single byte, so the 256 colours of an 8-bit image do not fit and are written
    // as 0.
    EXPECT_EQ(entry.colourCount, image.bits == 4 ? 16 : 0);
    EXPECT_EQ(entry.reserved, 0);
    EXPECT_EQ(entry.planes, 1);
    ASSERT_GE(entry.bytes, kInfoHeaderSize);
    // Widened to 64 bits, the sum of two 32-bit fields cannot wrap and slip under the file size.
    ASSERT_LE(std::uint64_t{entry.offset} + entry.bytes, file.size()) << "data past end of file";

    const std::size_t at = entry.offset;
    ASSERT_EQ(Le32(file, at), kInfoHeaderSize) << "PNG or unknown bitmap header";
    EXPECT_EQ(static_cast<std::int32_t>(Le32(file, at + 4)), image.size);
    EXPECT_EQ(static_cast<std::int32_t>(Le32(file, at + 8)), 2 * image.size)
        << "height counts the XOR bitmap and the AND mask";
    EXPECT_EQ(Le16(file, at + 12), 1U);
    EXPECT_EQ(Le16(file, at + 14), static_cast<std::uint32_t>(image.bits));
    EXPECT_EQ(Le32(file, at + 16), 0U) << "only uncompressed bitmaps are read everywhere";

    // Zero colours used means a full palette, 16 or 256 entries; 32-bit images have none.
    const std::uint32_t coloursUsed = Le32(file, at + 32);
    const std::uint32_t paletteEntries =
        image.bits > 8 ? 0 : (coloursUsed != 0 ? coloursUsed : 1U << image.bits);
    const auto size = static_cast<std::uint32_t>(image.size);
    const std::uint32_t pixelBytes =
        (RowBytes(image.size, image.bits) + RowBytes(image.size, 1)) * size;
    // A palette entry takes 4 bytes. For 16 px at 4 bits: 40 + 4 * 16 + (8 + 4) * 16 = 296.
    EXPECT_EQ(entry.bytes, kInfoHeaderSize + 4 * paletteEntries + pixelBytes);
}

INSTANTIATE_TEST_SUITE_P(AllSizes, IconImage, testing::ValuesIn(kExpected),
                         [](const testing::TestParamInfo<Image>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ, hence "48px_4bpp".
                             return std::to_string(info.param.size) + "px_" +
                                    std::to_string(info.param.bits) + "bpp";
                         });

}  // namespace
