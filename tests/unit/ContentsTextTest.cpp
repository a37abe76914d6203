#include "core/ContentsText.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentsTextTest, SizesReadAsAFileManagerShowsThem) {
    struct Case {
        std::uint64_t bytes;
        const char* shown;
    };
    const Case cases[] = {
        {0, "0 bytes"},
        {1, "1 byte"},
        {1023, "1023 bytes"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {10 * 1024 - 1, "10 KB"},
        {1023 * 1024, "1023 KB"},
        {1024 * 1024 - 1, "1.0 MB"},
        {34ULL * 1024 * 1024 + 1000, "34 MB"},
        {3ULL * 1024 * 1024 * 1024 / 2, "1.5 GB"},
        {5000ULL * 1024 * 1024 * 1024 * 1024, "5000 TB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sizeText(c.bytes).toStdString(), c.shown) << c.bytes;
}

TEST(ContentsTextTest, FilesAreCountedInWords) {
    EXPECT_EQ(contentsText(12, 34ULL * 1024 * 1024).toStdString(), "12 files, 34 MB");
    EXPECT_EQ(contentsText(1, 10).toStdString(), "1 file, 10 bytes");
    EXPECT_EQ(contentsText(0, 0).toStdString(), "0 files, 0 bytes");
}

} // namespace
