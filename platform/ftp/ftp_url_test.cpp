#include "platform/ftp/ftp_url.h"

#include <gtest/gtest.h>

using Folders = std::vector<std::string>;

TEST(FtpUrl, SplitsLoginHostPortAndFolders) {
  CFtpUrl url;
  ASSERT_TRUE(ParseFtpUrl(u8"FTP://velmora:p%40ss%3Aw%2Frd@host.example:2121/pub/\u00d6rdner%20x/*.*", url));
  EXPECT_EQ(url.strUser, "velmora");
  EXPECT_EQ(url.strPassword, "p@ss:w/rd");
  EXPECT_EQ(url.strHost, "host.example");
  EXPECT_EQ(url.nPort, 2121);
  EXPECT_EQ(url.folders, (Folders{"pub", u8"\u00d6rdner x"}));

  // The host follows the last '@'; no password is an empty one.
  ASSERT_TRUE(ParseFtpUrl("ftp://a@b@host", url));
  EXPECT_EQ(url.strUser, "a@b");
  EXPECT_EQ(url.strPassword, "");
  EXPECT_EQ(url.strHost, "host");
  EXPECT_EQ(url.nPort, 21);
  EXPECT_TRUE(url.folders.empty());

  ASSERT_TRUE(ParseFtpUrl("ftp://[::1]:99/a//b/*", url));
  EXPECT_EQ(url.strHost, "[::1]");
  EXPECT_EQ(url.nPort, 99);
  EXPECT_EQ(url.folders, (Folders{"a", "b"}));
  EXPECT_TRUE(url.strUser.empty());

  // A final part that is no pattern names a folder; a lone '%' is itself.
  ASSERT_TRUE(ParseFtpUrl("ftp://host/100%/file.txt", url));
  EXPECT_EQ(url.folders, (Folders{"100%", "file.txt"}));
}

TEST(FtpUrl, RefusesWhatIsNoFtpUrl) {
  for (const char* text : {"http://host/", "ftp:/host/", "ftp://", "ftp://:21/", "ftp://user@/", "ftp://host:0/",
                           "ftp://host:65536/", "ftp://host:21x/", "ftp://[::1/", "ftp://[::1]x/", "ftp://ho st/",
                           // A line end would end the FTP command and start another.
                           "ftp://host/a%0D%0ADELE%20x/", "ftp://us%0Aer@host/", "ftp://u:p%00@host/"}) {
    CFtpUrl url;
    EXPECT_FALSE(ParseFtpUrl(text, url)) << text;
  }
}
