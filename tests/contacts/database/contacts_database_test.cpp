#include "platform/data/data_fixture.h"
#include "support/folder_snapshot.h"

#include <QFile>

#include <sys/stat.h>

TEST(ContactsConnectionString, ParsesIntoNineteenPairsWithQuotedEmptyValues)
{
    const auto pairs = Connection::parseConnectionString(kContactsConnectionString);
    ASSERT_EQ(pairs.size(), 19u);
    EXPECT_EQ(pairs[0], std::make_pair(std::string("Provider"), std::string("Microsoft.Jet.OLEDB.4.0")));
    EXPECT_EQ(pairs[2], std::make_pair(std::string("Data Source"), std::string("lib\\user.mdb")));
    EXPECT_EQ(pairs[4], std::make_pair(std::string("Extended Properties"), std::string("")));
    EXPECT_EQ(pairs[16].first, "Jet OLEDB:Don't Copy Locale on Compact");
    EXPECT_EQ(pairs[18], std::make_pair(std::string("Jet OLEDB:SFP"), std::string("False")));
}

TEST(CreateContactsDatabase, RefusesToOverwriteAndStoresNoClearPassword)
{
    WorkDir dir;
    createContactsDatabase("lib/user.mdb", "admin", "s3cret-word");
    EXPECT_THROW(createContactsDatabase("lib/user.mdb", "x", "y"), Error);
    QFile f("lib/user.mdb");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains("s3cret-word"));
    EXPECT_TRUE(bytes.contains("$argon2id$"));

    ContactsBook book;
    Query& q = book.contacts;
    const std::vector<std::string> expected = {"姓名",     "性别",     "出生日期", "血型",     "ICQ",      "OICQ",
                                               "家庭地址", "家庭邮编", "家庭电话", "工作地址", "工作邮编", "工作电话",
                                               "手机",     "E-MAIL",   "主页",     "照片",     "备注"};
    ASSERT_EQ(q.fieldCount(), 17);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(q.fieldByIndex(i).fieldName(), expected[size_t(i)]);
    EXPECT_EQ(q.fieldByName("姓名").size(), 20);
    EXPECT_EQ(q.fieldByName("照片").kind(), FieldKind::Blob);
    EXPECT_EQ(q.fieldByName("出生日期").kind(), FieldKind::DateTime);
    EXPECT_EQ(q.fieldByName("备注").kind(), FieldKind::Memo);
}

TEST(CreateContactsDatabase, FileAndTheFolderItMakesAreTheUsersAlone)
{
    WorkDir dir;
    const mode_t savedMask = umask(022);
    createContactsDatabase("lib/user.mdb", "admin", "secret");
    umask(savedMask);
    EXPECT_EQ(permissionsOf("lib"), 0700);
    EXPECT_EQ(permissionsOf("lib/user.mdb"), 0600);
}
