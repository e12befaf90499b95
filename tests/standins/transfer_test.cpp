// Downloads and uploads between a site copy and a local folder.
#include "tests/standins/site_fixture.h"

namespace standins_test {
namespace {

namespace tc = standins::tcpclient;

// Runs downloads and uploads against a fresh copy of the qz site and checks both the result code
// and the files left behind. SetUp lets the base class make the folders first, since UseSample
// copies into them. Most tests stage a local file, make one transfer and compare contents; those
// about failures take a Snapshot before and after, so a stray write anywhere in the folder shows
// up. Remote names are relative to the site folder, and the refused-path cases at the end run the
// same list of names through both directions.
class TransferTest : public SiteTest {
  protected:
    void SetUp() override {
        SiteTest::SetUp();
        UseSample("qz");
    }
    fs::path SysConfig(const std::string& name) const { return SitePath() / "SysConfig" / name; }
};

TEST_F(TransferTest, DownloadReplacesTheLocalFile) {
    const fs::path local = LocalPath("SysSet.Ext");
    // The final comparison covers the whole file, so leftovers of this text would be noticed as
    // well.
    WriteText(local, "an older copy that is longer than nothing");
    EXPECT_EQ(Download("SysConfig\\SysSet.Ext", local), tc::kTransferOk);
    EXPECT_EQ(ReadText(local), ReadText(SysConfig("SysSet.Ext")));
}

TEST_F(TransferTest, DownloadCreatesTheLocalFile) {
    const fs::path local = LocalPath("User.vrk");
    EXPECT_EQ(Download("User\\User.vrk", local), tc::kTransferOk);
    EXPECT_EQ(ReadText(local), ReadText(SitePath() / "User" / "User.vrk"));
}

// The server is Windows: any letter case names the same file, remote and local.
TEST_F(TransferTest, DownloadMatchesNamesWithoutLetterCase) {
    // The existing file differs from the requested local name only in letter case, so the download
    // has to find it and write into it.
    WriteText(LocalPath("tvcard.ext"), "old");
    EXPECT_EQ(Download("sysconfig\\TVCARD.EXT", LocalPath("TvCard.Ext")), tc::kTransferOk);
    EXPECT_EQ(ReadText(LocalPath("tvcard.ext")), ReadText(SysConfig("TvCard.Ext")));
    // A second file next to tvcard.ext would mean that the local name was taken literally.
    EXPECT_EQ(Snapshot(Root() / "local").size(), 1u);
}

TEST_F(TransferTest, DownloadTakesSlashesAsSeparators) {
    EXPECT_EQ(Download("SysConfig/CameraSet.Ext", LocalPath("CameraSet.Ext")), tc::kTransferOk);
    EXPECT_EQ(ReadText(LocalPath("CameraSet.Ext")), ReadText(SysConfig("CameraSet.Ext")));
}

TEST_F(TransferTest, DownloadOfAMissingFileLeavesTheLocalFileUntouched) {
    const fs::path local = LocalPath("Profile2.ext");
    WriteText(local, "staged");
    // A missing file, a missing folder and a folder in place of a file all give the same result.
    for (const char* remote :
         {"SysConfig\\Profile2.ext", "NoSuchFolder\\SysSet.Ext", "SysConfig"}) {
        EXPECT_EQ(Download(remote, local), tc::kTransferNotFound) << remote;
        EXPECT_EQ(ReadText(local), "staged") << remote;
    }
}

TEST_F(TransferTest, DownloadIntoAMissingFolderFailsAndWritesNothing) {
    const auto before = Snapshot(Root());
    // The folder "absent" is never created, and the download must not create it either.
    EXPECT_EQ(Download("SysConfig\\SysSet.Ext", LocalPath("absent") / "SysSet.Ext"),
              tc::kTransferWriteFailed);
    auto after = Snapshot(Root());
    // The call log is the one file allowed to appear or change. Erasing a name that is not in the
    // map does nothing, so this also holds when there is no log.
    after.erase("site/calls.log");
    EXPECT_EQ(after, before);
}

TEST_F(TransferTest, UploadReplacesTheRemoteFileAsAWhole) {
    // A second name for the old file: written in place, it would change too.
    fs::create_hard_link(SysConfig("AlarmSet.Ext"), Root() / "old-AlarmSet.Ext");
    const std::string old_content = ReadText(SysConfig("AlarmSet.Ext"));
    auto names = Snapshot(SitePath() / "SysConfig");
    const fs::path local = LocalPath("AlarmSet.Ext");
    WriteText(local, "[ENCODER0]\r\nAutoAlarmRecord=0\r\n");

    EXPECT_EQ(Upload("SysConfig\\AlarmSet.Ext", local), tc::kTransferOk);

    EXPECT_EQ(ReadText(SysConfig("AlarmSet.Ext")), "[ENCODER0]\r\nAutoAlarmRecord=0\r\n");
    // The hard link still leads to the old content, which shows that the upload put a new file
    // under the name instead of rewriting the old one.
    EXPECT_EQ(ReadText(Root() / "old-AlarmSet.Ext"), old_content);
    auto after = Snapshot(SitePath() / "SysConfig");
    // The uploaded file must differ; it is then taken out of both maps so that the rest of the
    // folder can be compared for equality.
    EXPECT_NE(after["AlarmSet.Ext"], names["AlarmSet.Ext"]);
    after.erase("AlarmSet.Ext");
    names.erase("AlarmSet.Ext");
    EXPECT_EQ(after, names) << "no temporary file stays behind";
}

TEST_F(TransferTest, UploadKeepsTheServersNameOfTheFile) {
    const fs::path local = LocalPath("TvCard.Ext");
    WriteText(local, "new");
    EXPECT_EQ(Upload("SysConfig\\TVCard.Ext", local), tc::kTransferOk);
    EXPECT_EQ(ReadText(SysConfig("TvCard.Ext")), "new");
    // The upload asked for TVCard.Ext, but the content belongs in the existing TvCard.Ext. This
    // check needs a file system that tells letter case apart.
    EXPECT_FALSE(fs::exists(SysConfig("TVCard.Ext")));
}

TEST_F(TransferTest, UploadCreatesAFileTheServerLacks) {
    // The sample brings this file along, so it has to go first for the upload to create it.
    fs::remove(SysConfig("SMSSet.ext"));
    const fs::path local = LocalPath("SMSSet.ext");
    WriteText(local, "[Telephone]\r\nCount=0\r\n");
    EXPECT_EQ(Upload("SysConfig\\SMSSet.ext", local), tc::kTransferOk);
    EXPECT_EQ(ReadText(SysConfig("SMSSet.ext")), "[Telephone]\r\nCount=0\r\n");
}

TEST_F(TransferTest, UploadOfAMissingLocalFileLeavesTheServerUntouched) {
    const auto before = Snapshot(SitePath());
    // No local file was written beforehand, so the source is what is missing here, although the
    // result code is the same as for a missing remote file.
    EXPECT_EQ(Upload("SysConfig\\MailSet.ext", LocalPath("MailSet.ext")), tc::kTransferNotFound);
    auto after = Snapshot(SitePath());
    after.erase("calls.log");
    EXPECT_EQ(after, before);
}

TEST_F(TransferTest, UploadOverAFolderFails) {
    const fs::path local = LocalPath("User");
    WriteText(local, "not a folder");
    // A folder as the target counts as a failed write, whereas downloading a folder gives
    // kTransferNotFound.
    EXPECT_EQ(Upload("User", local), tc::kTransferWriteFailed);
    EXPECT_TRUE(fs::is_directory(SitePath() / "User"));
    EXPECT_EQ(ReadText(SitePath() / "User" / "User.vrk"),
              ReadText(SamplePath("qz") / "User" / "User.vrk"));
}

// Remote paths that could reach outside the site, or the stand-in's own files.
class RefusedPathTest : public TransferTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedPathTest, TouchesNothing) {
    const std::string remote = GetParam();
    // Real files at the places that "..\\outside.txt" and "..\\x" lead to from the site folder.
    // Without them a download that escaped could fail merely because nothing was there.
    WriteText(Root() / "outside.txt", "outside");
    WriteText(Root() / "x", "outside");
    const fs::path local = LocalPath("staged.ext");
    WriteText(local, "staged");
    // Taken once for both calls: neither the download may change the staged file nor the upload
    // leave anything in or beside the site.
    const auto before = Snapshot(Root());

    EXPECT_EQ(Download(remote, local), tc::kTransferRefusedPath);
    EXPECT_EQ(Upload(remote, local), tc::kTransferRefusedPath);

    auto after = Snapshot(Root());
    after.erase("site/calls.log");
    EXPECT_EQ(after, before);
    // An absolute path would land outside the root folder, where the snapshots do not look.
    EXPECT_FALSE(fs::exists("/quenmar-standin-probe"));
}

INSTANTIATE_TEST_SUITE_P(Paths, RefusedPathTest,
                         ::testing::Values("..\\x", "..\\outside.txt", "../outside.txt",
                                           "SysConfig\\..\\..\\x", "SysConfig/../../outside.txt",
                                           "User\\..\\SysConfig\\SysSet.Ext", "C:\\x", "C:x", "\\x",
                                           "\\\\server\\share\\x", "/x", "/quenmar-standin-probe",
                                           "SysConfig\\SysSet.Ext:stream", "SysConfig\\SysSet.Ext.",
                                           "SysConfig\\SysSet.Ext ", ".\\SysConfig\\SysSet.Ext",
                                           "... \\x", "SysConfig\\\\SysSet.Ext", "SysConfig\\*.Ext",
                                           "", "site.ini", "SITE.INI", "calls.log",
                                           "commands.log"));

}  // namespace
}  // namespace standins_test
