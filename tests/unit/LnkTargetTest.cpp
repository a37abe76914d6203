#include "core/shortcut/LnkTarget.h"

#include "core/shortcut/LnkLinkInfo.h"
#include "core/shortcut/ShortcutItemList.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(LnkTargetTest, OnlyPlainAsciiTargetsGetALinkInfo) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Z:\\g\\JK\\jk.exe", true},
        {"Z:\\g\\J\xC3\xB6rg\\jk.exe",
         false}, // Windows-1252 could hold it, but Wine may use another code page
        {"Z:\\\xD0\x98\\jk.exe", false},
    };
    for (const auto& [target, withLinkInfo] : cases) {
        Lnk::LnkFile link;
        Lnk::setTarget(link, target, "Z:\\g");
        EXPECT_EQ(link.idList, Lnk::makeIdList(target)) << target;
        EXPECT_EQ(link.linkInfo.has_value(), withLinkInfo) << target;
        EXPECT_EQ(Lnk::targetPath(link), target);
    }
}

TEST(LnkTargetTest, TargetComesFromLinkInfoThenIdList) {
    Lnk::LnkFile link;
    EXPECT_FALSE(Lnk::targetPath(link));
    link.idList = Lnk::makeIdList("C:\\FromIdList\\a.exe");
    EXPECT_EQ(Lnk::targetPath(link), "C:\\FromIdList\\a.exe");
    link.linkInfo = Lnk::makeLinkInfo("C:\\FromLinkInfo\\a.exe");
    EXPECT_EQ(Lnk::targetPath(link), "C:\\FromLinkInfo\\a.exe");
    link.flags |= Lnk::Flag::ForceNoLinkInfo;
    EXPECT_EQ(Lnk::targetPath(link), "C:\\FromIdList\\a.exe");
}

} // namespace
