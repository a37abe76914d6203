#include "core/shortcut/ShortcutItemList.h"

#include "support/LnkFixtures.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace LnkFixtures;

TEST(ShortcutItemListTest, IdListHasComputerDriveAndOneItemPerName) {
    const std::string target = "Z:\\home\\j\xC3\xB6rg\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\\jk.exe";
    const std::vector<Lnk::ItemId> items = Lnk::makeIdList(target);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].data, MyComputerItem);
    Bytes drive(23, 0);
    drive[0] = 0x2F;
    drive[1] = 'Z';
    drive[2] = ':';
    drive[3] = '\\';
    EXPECT_EQ(items[1].data, drive);
    for (std::size_t i = 2; i < 5; ++i)
        EXPECT_EQ(items[i].data[0], 0x31) << "folder item " << i;
    EXPECT_EQ(items[5].data[0], 0x32);
    // The short name field holds the ANSI name; the Cyrillic one cannot be, so only the long name
    // (in the extension) can give it back.
    EXPECT_EQ(Bytes(items[3].data.begin() + 12, items[3].data.begin() + 17), (Bytes{'j', 0xF6, 'r', 'g', 0}));
    EXPECT_EQ(Lnk::idListPath(items), target);
}

} // namespace
