// The screenshot writer: known checksums, and a file read back chunk by chunk.
#include "windows/support/png.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Reads four bytes with the most significant first, as PNG stores its numbers: 00 00 00 B5 gives
// 181. The bytes are widened before the shift because a high byte such as 0x89 would overflow a
// signed int. The caller must make sure that four bytes exist at the offset.
std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

TEST(PngTest, ChecksumsMatchTheirReferenceValues) {
    EXPECT_EQ(png::Crc32("IEND"), 0xAE426082u);
    EXPECT_EQ(png::Crc32("123456789"), 0xCBF43926u);
    // The low half can be checked by hand: the nine letters add up to 919, and the sum starts at
    // 1, giving 920 or 0x0398.
    const std::string wiki = "Wikipedia";
    EXPECT_EQ(png::Adler32(reinterpret_cast<const std::uint8_t*>(wiki.data()), wiki.size()),
              0x11E60398u);
}

// An image bigger than one stored block, read back with the format's own rules.
TEST(PngTest, FileReadsBackAsTheImage) {
    // A row is 181 * 3 = 543 bytes plus one filter byte, so the data is 544 * 130 = 70720 bytes. A
    // stored block holds at most 65535, so one is not enough.
    const int w = 181, h = 130;  // 130 rows of 544 bytes: two stored blocks
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w * h * 3));
    // The pattern makes misplaced rows visible: 543 bytes further on the value has grown by 3801 +
    // 181 = 3982, which is 142 modulo 256, so neighbouring rows differ.
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 7 + i / 3);
    const std::vector<std::uint8_t> file = png::Encode(w, h, rgb);

    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GT(file.size(), 8u);
    ASSERT_EQ(std::memcmp(file.data(), signature, 8), 0);
    std::vector<std::string> chunks;
    std::vector<std::uint8_t> z;
    // A chunk is a length, a type, the data and a checksum, 12 bytes besides the data. An IHDR of
    // 13 bytes at offset 8 therefore leads to the next chunk at 33.
    for (std::size_t at = 8; at < file.size();) {
        const std::uint32_t length = Get32(file, at);
        ASSERT_LE(at + 12 + length, file.size());
        const std::string type(file.begin() + static_cast<long>(at + 4),
                               file.begin() + static_cast<long>(at + 8));
        // The checksum covers the type and the data but not the length, hence the start at 4 and
        // the 4 extra bytes. This overload gives the running value, so the final inversion is
        // applied here.
        EXPECT_EQ(Get32(file, at + 8 + length),
                  png::Crc32(file.data() + at + 4, length + 4) ^ 0xFFFFFFFFu)
            << type;
        if (type == "IHDR") {
            EXPECT_EQ(Get32(file, at + 8), static_cast<std::uint32_t>(w));
            EXPECT_EQ(Get32(file, at + 12), static_cast<std::uint32_t>(h));
            EXPECT_EQ(file[at + 16], 8);  // bit depth
            EXPECT_EQ(file[at + 17], 2);  // RGB
        }
        // The compressed stream is the joined data of the IDAT chunks, so it is gathered first and
        // parsed after the walk.
        if (type == "IDAT")
            z.insert(z.end(), file.begin() + static_cast<long>(at + 8),
                     file.begin() + static_cast<long>(at + 8 + length));
        chunks.push_back(type);
        at += 12 + length;
    }
    EXPECT_EQ(chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    ASSERT_GE(z.size(), 6u);
    // The first two bytes, read as one big-endian number, must be a multiple of 31: 0x7801 is
    // 30721, or 31 * 991.
    EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0);  // the zlib header's check bits
    EXPECT_EQ(z[0] & 0x0F, 8);               // deflate
    std::vector<std::uint8_t> raw;
    std::size_t at = 2;
    int blocks = 0;
    for (bool last = false; !last;) {
        ASSERT_LT(at + 5, z.size());
        last = z[at] & 1;
        EXPECT_EQ(z[at] & 6, 0);  // stored
        // Deflate stores the length with the low byte first, the reverse of the chunk fields, and
        // follows it with its complement: a full block has FF FF, then 00 00.
        const std::size_t n = z[at + 1] | (z[at + 2] << 8);
        EXPECT_EQ(n ^ 0xFFFF, std::size_t(z[at + 3] | (z[at + 4] << 8)));
        raw.insert(raw.end(), z.begin() + static_cast<long>(at + 5),
                   z.begin() + static_cast<long>(at + 5 + n));
        at += 5 + n;
        ++blocks;
    }
    EXPECT_EQ(blocks, 2);
    // After the last block exactly the four bytes of the Adler-32 remain, stored with the high
    // byte first and taken over the unpacked rows, filter bytes included.
    ASSERT_EQ(at + 4, z.size());
    EXPECT_EQ(Get32(z, at), png::Adler32(raw.data(), raw.size()));
    ASSERT_EQ(raw.size(), static_cast<std::size_t>((w * 3 + 1) * h));
    for (int y = 0; y < h; ++y) {
        const std::size_t row = static_cast<std::size_t>(y * (w * 3 + 1));
        // Each row begins with its filter type. Zero means unfiltered, so the bytes after it can
        // be compared with the source pixels directly.
        ASSERT_EQ(raw[row], 0) << y;
        ASSERT_TRUE(std::equal(raw.begin() + static_cast<long>(row + 1),
                               raw.begin() + static_cast<long>(row + 1 + w * 3),
                               rgb.begin() + static_cast<long>(y * w * 3)))
            << y;
    }
}

TEST(PngTest, WriteRefusesAnImageWithoutItsPixels) {
    // A 4 by 4 image needs 48 bytes and gets 10. In the second call the empty buffer does match a
    // width of 0, so the size itself has to be refused.
    EXPECT_FALSE(png::Write("never.png", 4, 4, std::vector<std::uint8_t>(10)));
    EXPECT_FALSE(png::Write("never.png", 0, 4, {}));
}

}  // namespace
